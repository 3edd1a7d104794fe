// What the tests of MIF creation share: a scratch folder with small files in it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "files/bFile.h"

namespace mifmaketest {

// Owns one uniquely named folder and removes it with all its contents when destroyed. It can't be
// copied, since the first copy destroyed would delete the folder under the other.
class Scratch {
  public:
    Scratch() {
        std::string pattern = std::filesystem::temp_directory_path() / "mifmake.XXXXXX";
        // mkdtemp puts the real name into `pattern` in place. If it fails, `root` stays empty and
        // the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) {
            root = pattern;
        }
    }
    ~Scratch() {
        if (!root.empty()) {
            std::filesystem::remove_all(root);
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // The path below the root, its folders made.
    std::string fPath(const std::string& relative) const {
        const std::string path = root + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return path;
    }
    std::string fWrite(const std::string& relative, const std::string& bytes) const {
        const std::string path = fPath(relative);
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the caller gets the path. An existing file is replaced.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    std::string fFolder(const std::string& relative) const {
        const std::string path = root + "/" + relative;
        std::filesystem::create_directories(path);
        return path;
    }

    std::string root;
};

// A file that can't be opened reads as empty text.
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bFile file(const std::string& path) {
    return bFile(bPathType::eNative, bString(path), bString());
}

inline bFile folder(const std::string& path) {
    return bFile(bPathType::eNative, bString(path), bFile::directory);
}

// The names in a folder.
inline std::set<std::string> namesIn(const std::string& path) {
    // The set sorts the names, as directory iteration has no fixed order.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The permission bits with setuid, setgid and sticky, or -1 when lstat fails. A symbolic link
// gives its own mode, not its target's.
inline int modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// A path in MIF-string notation, as the relocation writes it: "<r\>" and "<c\>" per name.
inline std::string mifPath(const std::string& absolute) {
    std::string out = "<r\\>";
    // relative_path drops the leading slash, which the root mark already stands for: /a/b.mif
    // becomes <r\><c\>a<c\>b.mif.
    for (const auto& part : std::filesystem::path(absolute).relative_path()) {
        out += "<c\\>" + part.string();
    }
    return out;
}

}  // namespace mifmaketest
