// The scanner tests' fixture: MIF text written to temporary files and scanned to the end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "scan/frameMifscan.h"

using Tokens = std::vector<std::pair<int, std::string>>;

class MifscanTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const std::string& path : mFiles) {
            std::filesystem::remove(path);
        }
    }

    std::string fWrite(const std::string& text) {
        std::string path = ::testing::TempDir() + "mifscan_" + std::to_string(::getpid()) + "_" +
                           std::to_string(mFiles.size()) + ".mif";
        std::ofstream(path, std::ios::binary) << text;
        mFiles.push_back(path);
        return path;
    }

    // Every token up to and including the end of input.
    static Tokens sfScan(frameMifscan& scanner) {
        Tokens tokens;
        int token;
        do {
            token = scanner.GetToken();
            tokens.emplace_back(token, std::string(scanner.rere()));
        } while (token != frameMifscan::tkEndOfInput ||
                 (scanner.aOpenFiles() > 0 && !scanner.aFailed()));
        return tokens;
    }

    // The next `count` tokens.
    static Tokens sfTake(frameMifscan& scanner, int count) {
        Tokens tokens;
        for (int i = 0; i < count; ++i) {
            int token = scanner.GetToken();
            tokens.emplace_back(token, std::string(scanner.rere()));
        }
        return tokens;
    }

    Tokens fScan(const std::string& text) {
        frameMifscan scanner;
        EXPECT_TRUE(scanner.BeginFile(fWrite(text).c_str()));
        Tokens tokens = sfScan(scanner);
        EXPECT_FALSE(scanner.aFailed()) << scanner.aError();
        return tokens;
    }

    std::vector<std::string> mFiles;
};

// The first line of a document: the tests' texts follow it.
inline const std::string kDoc = "<MIFFile 7.00>\n";
