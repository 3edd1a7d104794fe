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
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        ++files;
        const passtest::ReadResult read =
            readFile(bFile(bPathType::eNative, bString(file.string()), bString()), true);
        EXPECT_TRUE(read.result) << file << ": " << read.error;
        // A good result alone does not show that the pass was closed, so its cleanup line must be
        // in the trace too.
        EXPECT_NE(std::find(read.lines.begin(), read.lines.end(), "fCleanup"), read.lines.end())
            << file;
    }
    // Without this check a corpus directory holding no MIF files would pass with nothing read.
    EXPECT_GT(files, 0);
}

}  // namespace
