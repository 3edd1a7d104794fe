// mozremote against mozfake windows on the display in DISPLAY: what it prints and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeBrowserWindow.h"
#include "ToolRun.h"

namespace {

// Runs the mozremote program by command line and compares its standard output, standard error and
// exit status with fixed text. Where a test needs a browser, a FakeBrowserWindow with a scripted
// reply stands in for it while in scope. Each run's standard error passes through one file per
// process, named in SetUp and removed in TearDown.
class MozremoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display in DISPLAY";
        }
        // The process id keeps test processes running at the same time from sharing the file.
        errors_ = (std::filesystem::temp_directory_path() /
                   ("mozremote." + std::to_string(getpid()) + ".err"))
                      .string();
    }
    void TearDown() override { std::filesystem::remove(errors_); }

    tooltest::ToolRun fRun(const std::string& arguments) {
        return tooltest::runLine("mozremote " + arguments, errors_);
    }

    std::string errors_;
};

TEST_F(MozremoteTest, FindSendRunningAndDisplayPrintWhatTheProtocolGives) {
    // These two run before the fake window exists, so they also need a display with no other
    // browser window on it.
    EXPECT_EQ(fRun("find").output, "none\n");
    EXPECT_EQ(fRun("running NETSCAPE").output, "false\n");

    const FakeBrowserWindow browser({"--respond", "200 ok"});
    char expected[64];
    std::snprintf(expected, sizeof expected, "window 0x%lx\n", browser.aWindow());
    EXPECT_EQ(fRun("find").output, expected);
    EXPECT_EQ(fRun("running IEXPLORE").output, "false\n");
    EXPECT_EQ(fRun("display NETSCAPE file:///tmp/x.html").output, "true\n");
    EXPECT_EQ(fRun("send -noraise 'openURL(a)'").output, "result 0\n");
    // Only display and send leave a command; find and running add none. The -noraise option
    // becomes a last argument inside the parentheses: openURL(a) arrives as openURL(a, noraise).
    EXPECT_EQ(browser.fCommands(),
              (std::vector<std::string>{"openURL(file:///tmp/x.html)", "openURL(a, noraise)"}));
}

TEST_F(MozremoteTest, TheProtocolsDiagnosticsGoToStandardError) {
    const FakeBrowserWindow refusing({"--respond", "500 nope"});
    const tooltest::ToolRun run = fRun("send ping");
    // The reply "500 nope" gives result 5 and its text goes to standard error, where "200 ok"
    // above gave 0.
    EXPECT_EQ(run.output, "result 5\n");
    EXPECT_EQ(run.error, "mozilla: nope\n");
}

TEST_F(MozremoteTest, TheWaitLimitIsAnOption) {
    const FakeBrowserWindow silent({"--silent"});
    const tooltest::ToolRun run = fRun("--wait 200 send ping");
    EXPECT_EQ(run.output, "result 6\n");
    EXPECT_NE(run.error.find(" did not answer; giving up.\n"), std::string::npos);
}

TEST_F(MozremoteTest, AWrongCommandLineIsAUsageError) {
    for (const char* arguments :
         {"", "send", "send --window 0xzz ping", "--wait x find", "running", "display NETSCAPE"}) {
        EXPECT_EQ(fRun(arguments).status, 2) << arguments;
    }
}

}  // namespace
