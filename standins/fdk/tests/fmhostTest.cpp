// The fmhost program as the end-to-end runs start it.
#include <gtest/gtest.h>

#include <filesystem>

#include "CorpusDir.h"
#include "FdkTestSupport.h"
#include "ToolRun.h"

using tooltest::runCommand;
using tooltest::shellWord;
using tooltest::toolPath;

// Status 2 marks a bad command line and 1 an input that cannot be read. The second run sends the
// error stream into the captured output, so that the usage line is found there.
TEST(FmhostTest, UnknownCommandsGetTheUsageLine) {
    EXPECT_EQ(runCommand(shellWord(toolPath("fmhost")) + " 2>/dev/null").status, 2);
    const tooltest::ToolRun run = runCommand(shellWord(toolPath("fmhost")) + " nosuch 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("usage: fmhost"), std::string::npos);
    EXPECT_EQ(
        runCommand(shellWord(toolPath("fmhost")) + " roundtrip /no/such/file 2>/dev/null").status,
        1);
}

TEST(FmhostTest, PrintTakesAFileAnOutputAndAPaper) {
    const std::string fmhost = shellWord(toolPath("fmhost"));
    const std::string imp =
        shellWord(std::string(PAGESMITH_SOURCE_DIR) + "/standins/fdk/tests/fixtures/imp.mif");
    // The process id in the name keeps test processes running at the same time from writing over
    // each other's output.
    const std::string out = std::filesystem::temp_directory_path() /
                            ("fmhost-print-" + std::to_string(::getpid()) + ".ps");
    const struct {
        std::string arguments;
        int status;
        std::string output;
    } cases[] = {
        {"print " + imp, 2, "usage: fmhost print FILE OUT [--paper W H]"},
        {"print " + imp + " " + shellWord(out) + " --paper 0 3", 2, "usage:"},
        {"print " + imp + " " + shellWord(out) + " --paper 4 x", 2, "usage:"},
        {"print /no/such/file " + shellWord(out), 1, "/no/such/file: cannot read"},
        {"print " + imp + " /no/such/folder/x.ps", 1, "/no/such/folder/x.ps: "},
        {"print " + imp + " " + shellWord(out) + " --paper 4 3", 0, ""},
    };
    // The one case that succeeds stands last in the table, so the output that is checked after the
    // loop comes from a complete print.
    for (const auto& c : cases) {
        const tooltest::ToolRun run = runCommand(fmhost + " " + c.arguments + " 2>&1");
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << c.arguments << run.output;
    }
    // Paper of 4 by 3 inches at 72 points to the inch gives the box 288 by 216.
    EXPECT_NE(fdkReadAll(out).find("\n%%BoundingBox: 0 0 288 216\n"), std::string::npos);
    std::filesystem::remove(out);
}

TEST(FmhostCorpusTest, RoundtripGivesEveryFileBack) {
    PAGESMITH_REQUIRE_CORPUS();
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        const tooltest::ToolRun run =
            runCommand(shellWord(toolPath("fmhost")) + " roundtrip " + shellWord(file.string()));
        EXPECT_EQ(run.status, 0) << file;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole files; the message
        // names the file alone.
        EXPECT_TRUE(run.output == fdkReadAll(file.string())) << file;
    }
}
