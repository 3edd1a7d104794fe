// The miftokens tool, run as a separate program: its listing, its count and its exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ToolRun.h"

namespace {

using namespace std::string_literals;
using tooltest::runTool;

class MiftokensTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove(mInput); }

    void fInput(const std::string& bytes) { std::ofstream(mInput, std::ios::binary) << bytes; }

    const std::string mInput =
        ::testing::TempDir() + "miftokens_" + std::to_string(::getpid()) + ".mif";
};

TEST_F(MiftokensTest, ListsEachTokenWithItsTextWhole) {
    fInput("<MIFFile 7.00>\n<MIFEncoding `a\0b\n'>\n<AFrames >"s);
    tooltest::ToolRun run = runTool("miftokens", {mInput});
    ASSERT_EQ(run.status, 0);
    // No closing quote on the line: no string. The end of input comes with an empty text.
    EXPECT_EQ(run.output, std::string("7\t<MIFFile \n2\t7.00\n8\t<MIFEncoding \n95\t<AFrames \n"
                                      "4\t>\n0\t\n"));
    // A string that holds a NUL byte comes out whole.
    fInput("<MIFFile 7.00>\n<MIFEncoding `a\0b'>"s);
    run = runTool("miftokens", {mInput});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "7\t<MIFFile \n2\t7.00\n8\t<MIFEncoding \n3\ta\0b'\n0\t\n"s);
}

TEST_F(MiftokensTest, CountsTokensAndBytes) {
    fInput("<MIFFile 7.00>\n<AFrames >\n");
    tooltest::ToolRun run = runTool("miftokens", {"--count", mInput});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "5 tokens\n26 bytes\n");
}

TEST_F(MiftokensTest, ExitCodes) {
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{}, 2},
        {{"--count"}, 2},
        {{"--count", "a", "b"}, 2},
        {{"--lines", mInput}, 2},
        {{mInput + ".missing"}, 1},
    };
    for (const auto& [arguments, status] : cases) {
        tooltest::ToolRun run = runTool("miftokens", arguments);
        EXPECT_EQ(run.status, status) << ::testing::PrintToString(arguments);
        EXPECT_EQ(run.output, "") << ::testing::PrintToString(arguments);
    }
}

}  // namespace
