// The mifread tool, run as a separate program: its trace with the catalogs and the state, the
// project it makes and removes, and its exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

using tooltest::runTool;

class MifreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tooltest::built("mifread")) {
            GTEST_SKIP() << "mifread is not built";
        }
    }
    void TearDown() override { std::filesystem::remove(mInput); }

    void fInput(const std::string& bytes) { std::ofstream(mInput, std::ios::binary) << bytes; }

    const std::string mInput =
        ::testing::TempDir() + "mifread_" + std::to_string(::getpid()) + ".mif";
};

TEST_F(MifreadTest, TracesWithTheCatalogs) {
    fInput(
        "<MIFFile 7.00>\n<ColorCatalog <Color <ColorTag `Sky'> <ColorCyan 12,5>>>\n"
        "<Page <PageType BodyPage> <TextRect <ID 11>> <TextRect <ID 4>>>\n");
    const tooltest::ToolRun run = runTool("mifread", {"trace", "--catalogs", mInput});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "fSetup\nFileToScan\nfCleanup\ncolor\tSky\t#dfffff\nencoding\t\n"
              "version\t7.000000\tutf8=0\nbodyrects\t4 11\notherrects\t\nresult\t1\nerror\t\n");
}

TEST_F(MifreadTest, TracesTheState) {
    // The language preference "system" under the C locale: the display has no curly quote.
    fInput("<Book 8.00>\n<BookComponent <FileName `ch\\xd2 .fm'>>\n");
    const tooltest::ToolRun run = runTool("mifread", {"trace", "--state", mInput});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "fSetup\nFileToScan\nBookComponent_FileName\tch\".fm\n"
              "  ctx=147\tu=0\ttbl=0\tttag=\tframe=0\ttr=0\tfn=0\tbody=0\tftext=0\tnotes=0"
              "\tintable=0\tpgf=\tscope=\tchar=\telem=\tmtype=\tutf8=1\n"
              "fCleanup\nresult\t1\nerror\t\n");
}

TEST_F(MifreadTest, FailsAndKeepsTheProjectOnRequest) {
    fInput("<MIFFile 7.00>\n>\n");
    const std::string errors = mInput + ".err";
    const tooltest::ToolRun run = tooltest::runLine(
        "mifread trace --keep --langpref en " + tooltest::shellWord(mInput), errors);
    std::filesystem::remove(errors);
    EXPECT_EQ(run.status, 1);
    const std::string absolute = std::filesystem::absolute(mInput).string();
    EXPECT_NE(run.output.find("result\t0\nerror\tThe MIF file " + absolute +
                              " is damaged: the '>' at line 2, column 1 closes no statement.\n"),
              std::string::npos)
        << run.output;
    // The kept project and its folders.
    ASSERT_FALSE(run.error.empty());
    const std::string kept = tooltest::splitLines(run.error).front();
    EXPECT_TRUE(std::filesystem::is_directory(kept + "/out/images"));
    EXPECT_TRUE(std::filesystem::is_directory(kept + "/tmp"));
    std::filesystem::remove_all(kept);
}

TEST_F(MifreadTest, UsageErrors) {
    fInput("<MIFFile 7.00>\n");
    const std::vector<std::vector<std::string>> cases = {
        {"trace"}, {"trace", mInput, mInput}, {"trace", "--abort-at", "x", mInput}, {"scan"}};
    for (const auto& arguments : cases) {
        EXPECT_EQ(runTool("mifread", arguments).status, 2) << ::testing::PrintToString(arguments);
    }
}

}  // namespace
