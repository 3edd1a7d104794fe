// What the reader reports for two files FrameMaker wrote, compared whole with their checked-in
// traces: one with structure, tables and anchored items in paragraph lines, one with footnotes,
// a table title and an imported graphic with facets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "MifReadSupport.h"

namespace {

const std::string kFixtures = PAGESMITH_SOURCE_DIR "/mif/tests/fixtures/corpus/";

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class frameMifStatementsCorpusTest : public passtest::MifRead {};

TEST_F(frameMifStatementsCorpusTest, TracesEqualTheCheckedInTraces) {
    PAGESMITH_REQUIRE_CORPUS();
    for (const char* name : {"TestParaLines.mif", "Test03.mif"}) {
        const std::string path = pagesmithCorpusFile(name);
        const passtest::ReadResult read =
            readFile(bFile(bPathType::eNative, bString(path), bString()));
        ASSERT_TRUE(read.result) << name << ": " << read.error;
        const auto begin = std::find(read.lines.begin(), read.lines.end(), "FileToScan");
        const auto end = std::find(read.lines.begin(), read.lines.end(), "fCleanup");
        ASSERT_TRUE(begin != read.lines.end() && end > begin) << name;
        const std::vector<std::string> expected = readLines(kFixtures + name + ".trace");
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(std::vector<std::string>(begin + 1, end), expected) << name;
    }
}

}  // namespace
