// The scanners' file layer: a file read ahead in large blocks hands out the bytes the scanner
// asks for, in order and whole, whatever the sizes of its blocks, up to the end it read first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scan/frameScanFile.h"

TEST(ScanFileTest, ReadingAheadHandsOutTheFileInOrder) {
    std::string text;
    for (std::size_t i = 0; text.size() < 3 * kScanAheadSize + 1000; ++i) {
        text += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
    }
    const std::string path =
        ::testing::TempDir() + "scanfile_" + std::to_string(::getpid()) + ".txt";
    std::ofstream(path, std::ios::binary) << text;
    // The scanner's own blocks, a block as large as the read-ahead (read directly once the
    // read-ahead is used up) and odd sizes.
    const std::vector<std::size_t> blocks = {8192, 4096, 1, 8192, kScanAheadSize, 3000, 8192};
    int file = frameScanOpen(path.c_str());
    ASSERT_GE(file, 0);
    frameScanAhead ahead{};
    std::string read;
    std::vector<char> buffer(2 * kScanAheadSize);
    for (std::size_t i = 0;; ++i) {
        long got = frameScanReadAhead(ahead, file, buffer.data(), blocks[i % blocks.size()]);
        ASSERT_GE(got, 0);
        ASSERT_LE(static_cast<std::size_t>(got), blocks[i % blocks.size()]);
        if (got == 0) {
            break;
        }
        read.append(buffer.data(), static_cast<std::size_t>(got));
    }
    EXPECT_EQ(read, text);
    EXPECT_EQ(frameScanReadAhead(ahead, file, buffer.data(), 8192), 0);
    // The file is read as it stood when its end was read: what is written to it later is not.
    std::ofstream(path, std::ios::binary | std::ios::app) << "later";
    EXPECT_EQ(frameScanReadAhead(ahead, file, buffer.data(), 8192), 0);
    EXPECT_EQ(frameScanReadAhead(ahead, file, buffer.data(), kScanAheadSize), 0);
    frameScanDropAhead(ahead);
    EXPECT_EQ(ahead.data, nullptr);
    frameScanClose(file);
    std::filesystem::remove(path);

    // A file that could not be opened reads as empty.
    EXPECT_EQ(frameScanReadAhead(ahead, -1, buffer.data(), 8192), 0);
    frameScanDropAhead(ahead);
}
