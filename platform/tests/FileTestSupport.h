// A scratch folder per test, removed with everything below it, and small helpers for writing
// and reading files in it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    std::string root;
};

inline std::string text(const bString& value) {
    return std::string(value.data(), value.length());
}

}  // namespace filetest
