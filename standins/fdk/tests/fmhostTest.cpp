// The fmhost program as the end-to-end runs start it.
#include <gtest/gtest.h>

#include <filesystem>

#include "CorpusDir.h"
#include "FdkTestSupport.h"
#include "ToolRun.h"

using tooltest::runCommand;
using tooltest::shellWord;
using tooltest::toolPath;

TEST(FmhostTest, UnknownCommandsGetTheUsageLine) {
    EXPECT_EQ(runCommand(shellWord(toolPath("fmhost")) + " 2>/dev/null").status, 2);
    const tooltest::ToolRun run = runCommand(shellWord(toolPath("fmhost")) + " nosuch 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("usage: fmhost"), std::string::npos);
    EXPECT_EQ(
        runCommand(shellWord(toolPath("fmhost")) + " roundtrip /no/such/file 2>/dev/null").status,
        1);
}

TEST(FmhostCorpusTest, RoundtripGivesEveryFileBack) {
    PAGESMITH_REQUIRE_CORPUS();
    for (const auto& entry : std::filesystem::directory_iterator(pagesmithCorpusDir())) {
        if (entry.path().extension() != ".mif") {
            continue;
        }
        const tooltest::ToolRun run = runCommand(shellWord(toolPath("fmhost")) + " roundtrip " +
                                                 shellWord(entry.path().string()));
        EXPECT_EQ(run.status, 0) << entry.path();
        EXPECT_TRUE(run.output == fdkReadAll(entry.path().string())) << entry.path();
    }
}
