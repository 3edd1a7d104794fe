// helpprobe against fake browsers in a folder that is its whole PATH.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FakePrograms.h"
#include "ToolRun.h"

namespace {

using fakeprog::Runs;

const std::string kBase = "file:///i/helpdocs/en/vmhelp.htm";
// The address that "help user_guide preferences" must open; nav builds the same kind of query
// without single=true. It has to follow kBase, since constants of one file are initialised in
// order.
const std::string kPage = kBase + "?context=user_guide&topic=preferences&single=true";

class HelpprobeTest : public fakeprog::FakeProgramTest {
  protected:
    // Puts a fake browser into bin, with one exit status for -version and one for -remote, and
    // returns the path of the log its runs are read from.
    std::string browser(const std::string& name, int versionStatus, int remoteStatus) const {
        const std::string log = path(name + ".log");
        fakeprog::writeFakeBrowser(bin + "/" + name, log, versionStatus, remoteStatus);
        return log;
    }

    tooltest::ToolRun probe(const std::vector<std::string>& arguments) const {
        return tooltest::runTool("helpprobe", arguments, "PATH=" + tooltest::shellWord(bin));
    }
};

}  // namespace

TEST_F(HelpprobeTest, AHelpPageGoesToTheRunningBrowserOrANewOne) {
    for (const int remoteStatus : {1, 0}) {
        SCOPED_TRACE(remoteStatus);
        const std::string log = browser("netscape", 0, remoteStatus);
        // Both rounds use the same log, so the runs of the first would otherwise be counted in the
        // second.
        std::filesystem::remove(log);
        const tooltest::ToolRun run = probe({"start", kBase, "help", "user_guide", "preferences"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "start 0\nhelp 0\n");
        // A remote call that exits with 0 has passed the page on; after a 1 the browser is started
        // once more with the page as its argument.
        Runs expected = {{"-version"}, {"-raise", "-remote", "openURL(" + kPage + ")"}};
        if (remoteStatus != 0) {
            expected.push_back({kPage});
        }
        EXPECT_EQ(fakeprog::settledRuns(log, expected.size()), expected);
    }
}

TEST_F(HelpprobeTest, EachCallPrintsItsResultInOrder) {
    const std::string log = browser("netscape", 0, 1);
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
        Runs runs;
    };
    // The cases hold the rules of the calls: before start and after stop they return -1 and run
    // nothing, a second start returns -1 and leaves A in place, and an empty topic is refused.
    // default tests the browser again, hence the second -version in the last case.
    const Case cases[] = {
        {{"start", "B", "help", "user_guide", ""}, "start 0\nhelp -1\n", {}},
        {{"entry"}, "entry -1\n", {}},
        {{"start", "A", "start", "B", "entry"},
         "start 0\nstart -1\nentry 0\n",
         {{"-version"}, {"-raise", "-remote", "openURL(A)"}, {"A"}}},
        {{"start", "A", "nav", "c", "t", "stop", "stop", "nav", "c", "t"},
         "start 0\nnav 0\nstop 0\nstop -1\nnav -1\n",
         {{"-version"},
          {"-raise", "-remote", "openURL(A?context=c&topic=t)"},
          {"A?context=c&topic=t"}}},
        {{"url", "file:///u"}, "url -1\n", {}},
        {{"start", "A", "url", "file:///a b", "default"},
         "start 0\nurl 0\ndefault 0 netscape 1\n",
         {{"-version"},
          {"-raise", "-remote", "openURL(file:///a b)"},
          {"file:///a b"},
          {"-version"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        std::filesystem::remove(log);
        const tooltest::ToolRun run = probe(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, c.output);
        Runs runs = fakeprog::settledRuns(log, c.runs.size());
        // The launch is not waited for and may log after the next probe.
        std::sort(runs.begin(), runs.end());
        Runs expected = c.runs;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(runs, expected);
    }
}

TEST_F(HelpprobeTest, ABrowserWithoutRemoteControlIsStartedOnTheURL) {
    // This browser would accept -remote with status 0, yet no such run may appear in the log.
    // default ends with 0 here where netscape gives 1.
    const std::string log = browser("iexplorer", 0, 0);
    const tooltest::ToolRun run =
        probe({"start", kBase, "help", "user_guide", "preferences", "default"});
    EXPECT_EQ(run.output, "start 0\nhelp 0\ndefault 0 iexplorer 0\n");
    Runs runs = fakeprog::settledRuns(log, 3);
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs, (Runs{{"-version"}, {"-version"}, {kPage}}));
}

TEST_F(HelpprobeTest, NoBrowserFails) {
    if (fakeprog::absoluteBrowserInstalled()) {
        GTEST_SKIP() << "a browser the client looks for by absolute path is installed";
    }
    // start returns 0 even with no browser to be found. The calls after it fail one by one without
    // stopping the rest, and the exit status stays 0.
    const tooltest::ToolRun run = probe({"start", kBase, "help", "c", "t", "default", "url", "x"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "start 0\nhelp -1\ndefault -1\nurl -1\n");
}

TEST_F(HelpprobeTest, ABadCommandLineRunsNothing) {
    const std::string log = browser("netscape", 0, 1);
    // In the second list start and entry are valid and the unknown word comes last, so the empty
    // output shows that the whole line is checked before the first call is made.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"start", kBase, "entry", "show"}, {"start", kBase, "help", "c"}, {"start"}}) {
        const tooltest::ToolRun run = probe(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
    }
    // A browser is launched without waiting for it, so a wrong launch could log after the tool has
    // ended; the pause gives it time to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(fakeprog::readRuns(log), Runs{});
}
