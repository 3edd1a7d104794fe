// The file dialogs' tests' own tree: a temporary folder T that holds the folder p and the file
// p/a.vdt, removed with everything below it after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/bFile.h"

class DialogTree : public testing::Test {
  protected:
    void SetUp() override {
        std::string made = (std::filesystem::temp_directory_path() / "bzdialogs.XXXXXX").string();
        ASSERT_NE(mkdtemp(made.data()), nullptr);
        top_ = made;
        std::filesystem::create_directory(top_ / "p");
        std::ofstream(top_ / "p" / "a.vdt") << "x";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(top_, ignored);
    }

    // The path of `relative` in T; T itself for the empty text.
    std::string at(const char* relative = "") const {
        return *relative == '\0' ? top_.string() : (top_ / relative).string();
    }
    // A file value of `path`, untyped.
    static bFile native(const std::string& path) {
        return bFile(bPathType::eNative, bString(path), bString());
    }

    std::filesystem::path top_;
};
