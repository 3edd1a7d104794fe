// Every MIF file FrameMaker wrote reads through the reader without failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "CorpusDir.h"
#include "MifReadSupport.h"

namespace {

class frameMifReadCorpusTest : public passtest::MifRead {};

TEST_F(frameMifReadCorpusTest, EveryFileReads) {
    PAGESMITH_REQUIRE_CORPUS();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pagesmithCorpusDir())) {
        if (entry.path().extension() != ".mif") {
            continue;
        }
        ++files;
        const passtest::ReadResult read =
            readFile(bFile(bPathType::eNative, bString(entry.path().string()), bString()), true);
        EXPECT_TRUE(read.result) << entry.path() << ": " << read.error;
        EXPECT_NE(std::find(read.lines.begin(), read.lines.end(), "fCleanup"), read.lines.end())
            << entry.path();
    }
    EXPECT_GT(files, 0);
}

}  // namespace
