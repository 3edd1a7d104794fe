// A scratch folder per test, removed with everything below it, small helpers for writing and
// reading files in it, and a way to run a check as an unprivileged user.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "files/bFile.h"

namespace filetest {

class ScratchDir : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bfiletest.XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    std::string path(const std::string& relative) const { return root + "/" + relative; }

    void writeFile(const std::string& relative, const std::string& bytes) const {
        std::ofstream out(path(relative), std::ios::binary);
        out << bytes;
    }

    std::string readFile(const std::string& relative) const {
        std::ifstream in(path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bFile file(const std::string& relative, const char* type = "") const {
        return bFile(bPathType::eNative, bString(path(relative)), bString(type));
    }

    bFile folder() const { return bFile(bPathType::eNative, bString(root), bFile::directory); }

    // Folders chain/0 to chain/`levels`, each but the last holding two links, "a" and "b", to
    // the next, and the last one file: a walk that entered every link would make 2^levels
    // visits.
    void makeLinkChain(int levels) const {
        for (int i = 0; i <= levels; ++i) {
            std::filesystem::create_directories(path("chain/" + std::to_string(i)));
        }
        for (int i = 0; i < levels; ++i) {
            const std::string next = path("chain/" + std::to_string(i + 1));
            for (const char* link : {"/a", "/b"}) {
                std::filesystem::create_directory_symlink(
                    next, path("chain/" + std::to_string(i)) + link);
            }
        }
        writeFile("chain/" + std::to_string(levels) + "/end.txt", "");
    }

    std::string root;
};

inline std::string text(const bString& value) {
    return std::string(value.data(), value.length());
}

enum ChildUser {
    eSameUser,
    // An unprivileged user when the tests run as root, who passes every permission check.
    eUnprivileged
};

// Runs `body` in a child process with a scratch folder of its own, so that what it changes in
// the process (its user, its limits) ends with it. The body returns what went wrong, empty when
// nothing did; so does this function, with the way the child ended when it did not end well.
inline std::string runInChild(const std::function<std::string(const std::string& dir)>& body,
                              ChildUser user) {
    int report[2];
    if (pipe(report) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child < 0) {
        return "no fork";
    }
    if (child == 0) {
        close(report[0]);
        std::string result;
        // The user and group "nobody" of Debian's password database.
        const uid_t nobody = 65534;
        if (user == eUnprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            result = "cannot leave root";
        }
        std::string dir = (std::filesystem::temp_directory_path() / "bfilechild.XXXXXX");
        if (result.empty() && mkdtemp(dir.data()) == nullptr) {
            result = "no scratch folder";
        }
        if (result.empty()) {
            // The body gives back the permissions it took, so that its folder can go.
            result = body(dir);
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
        const ssize_t written = write(report[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    close(report[1]);
    std::string result;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(report[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result += " (the child ended with status " + std::to_string(status) + ")";
    }
    return result;
}

}  // namespace filetest
