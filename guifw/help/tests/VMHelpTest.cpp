// The help client against fake browsers: each is a script in a folder that is the test's whole
// PATH, logging its runs and answering "-version" and "-remote" with chosen statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakePrograms.h"
#include "VMHelp.h"
#include "VMHelpComm.h"
#include "VMHelpPlatform.h"

// Declared by hand because the C file has no header; the signature must be kept equal to the
// definition there, since the linker does not compare parameter types of C functions.
extern "C" int vmhelpFromC(const char* base, const char* url, char* path, size_t size);

namespace {

using fakeprog::Runs;
using Args = std::vector<std::string>;

const char* const kBase = "file:///i/helpdocs/en/vmhelp.htm";

// Gives each test a PATH holding only its fake browsers, and a stopped client at the end. Tests
// start the client themselves, so that they can also look at calls made before the start.
class VMHelpTest : public fakeprog::FakeProgramTest {
  protected:
    void SetUp() override {
        FakeProgramTest::SetUp();
        path_.emplace(bin);
    }
    void TearDown() override {
        // The client is one per process, so a test that left it running would make the next test's
        // start fail. The result is ignored: tests that never started it, or already stopped it,
        // get -1 here.
        VMHelp_Shutdown();
        // Undone in the reverse order of SetUp: the PATH scope goes before the base fixture it was
        // built on.
        path_.reset();
        FakeProgramTest::TearDown();
    }

    // A fake browser NAME in the PATH folder, logging to NAME.log.
    std::string browser(const std::string& name, int versionStatus, int remoteStatus) {
        const std::string log = path(name + ".log");
        // The two statuses steer the client: a non-zero version status makes the search pass this
        // browser over, and a non-zero remote status makes the client fall back to a launch.
        fakeprog::writeFakeBrowser(bin + "/" + name, log, versionStatus, remoteStatus);
        return log;
    }

    std::optional<fakeprog::PathScope> path_;
};

// The arguments one remote command should log, without the browser's own name. The URL stands
// inside a single argument, so spaces or quotes in it must not split it.
Args remoteRun(const std::string& url) {
    return {"-raise", "-remote", "openURL(" + url + ")"};
}

}  // namespace

TEST_F(VMHelpTest, HelpURLsAreBuiltFromTheBaseContextAndTopic) {
    // The remote command is taken, so the URL is seen in the second run, waited for.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        int (*show)();
        std::string url;
    };
    const Case cases[] = {
        {"single page", [] { return VMHelp_DisplayHelp("user_guide", "preferences"); },
         std::string(kBase) + "?context=user_guide&topic=preferences&single=true"},
        {"with navigation", [] { return VMHelp_DisplayHelpWithNav("user_guide", "launcher"); },
         std::string(kBase) + "?context=user_guide&topic=launcher"},
        {"entry page", [] { return VMHelp_DisplayHelpNavigation(); }, kBase},
        {"unescaped", [] { return VMHelp_DisplayHelp("a b", "c&d=\"$e\"#f"); },
         std::string(kBase) + "?context=a b&topic=c&d=\"$e\"#f&single=true"},
        {"single without topic", [] { return private_VMHelp_DisplayHelp("ctx", "", 1); },
         std::string(kBase) + "?single=true"},
        {"single without either", [] { return private_VMHelp_DisplayHelp(nullptr, nullptr, 1); },
         std::string(kBase) + "?single=true"},
        {"navigation without topic", [] { return private_VMHelp_DisplayHelp(nullptr, "t", 0); },
         kBase},
    };
    const std::string log = browser("netscape", 0, 0);
    ASSERT_EQ(VMHelp_Startup(kBase), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows from run to run, so it is removed to let each case be compared with
        // exactly its own two runs.
        std::filesystem::remove(log);
        EXPECT_EQ(c.show(), 0);
        // Exactly a probe and a remote command: a further run would mean that the browser was also
        // launched although it had taken the URL.
        EXPECT_EQ(fakeprog::settledRuns(log, 2), (Runs{{"-version"}, remoteRun(c.url)}));
    }
}

TEST_F(VMHelpTest, ABrowserThatRefusesTheRemoteCommandIsStartedOnTheURL) {
    const std::string url =
        std::string(kBase) + "?context=user_guide&topic=preferences&single=true";
    // Answers the probe with 0 but the remote command with 1, which sends the client on to the
    // launch.
    const std::string log = browser("netscape", 0, 1);
    ASSERT_EQ(VMHelp_Startup(kBase), 0);
    EXPECT_EQ(VMHelp_DisplayHelp("user_guide", "preferences"), 0);
    // The URL reaches the browser twice: wrapped in openURL(...) for the refused command, then
    // bare as the only argument of the launch.
    EXPECT_EQ(fakeprog::settledRuns(log, 3), (Runs{{"-version"}, remoteRun(url), {url}}));
}

TEST_F(VMHelpTest, ABrowserWithoutRemoteControlIsAlwaysStarted) {
    // The table gives iexplorer no remote control, so its remote status of 0 is never asked for:
    // two displays make two probes and two launches, four runs in all.
    const std::string log = browser("iexplorer", 0, 0);
    ASSERT_EQ(VMHelp_Startup(kBase), 0);
    EXPECT_EQ(VMHelp_DisplayHelpNavigation(), 0);
    EXPECT_EQ(VMHelp_DisplayHelpWithNav("c", "t"), 0);
    const std::string second = std::string(kBase) + "?context=c&topic=t";
    const Runs runs = fakeprog::settledRuns(log, 4);
    // The launches are not waited for: each follows its own probe, but may log after the next.
    ASSERT_EQ(runs.size(), 4u);
    // Only the first place is certain: the first probe has ended before anything else is started.
    // The other runs are counted instead.
    EXPECT_EQ(runs[0], Args{"-version"});
    EXPECT_TRUE(std::count(runs.begin(), runs.end(), Args{kBase}) == 1);
    EXPECT_TRUE(std::count(runs.begin(), runs.end(), Args{second}) == 1);
    EXPECT_TRUE(std::count(runs.begin(), runs.end(), Args{"-version"}) == 2);
}

TEST_F(VMHelpTest, TheFirstCandidateThatAnswersIsTaken) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> browsers;  // name and "-version" status
        std::string path;
        int remote;
    };
    // The rows list their browsers in another order than the client's table, to show that the
    // table decides. In the first row iexplorer is written first and netscape is still taken; in
    // the second netscape exits with 3, so mozilla, next in the table, is taken.
    const Case cases[] = {
        {"netscape first", {{"iexplorer", 0}, {"mozilla", 0}, {"netscape", 0}}, "netscape", 1},
        {"a failing netscape", {{"iexplorer", 0}, {"mozilla", 0}, {"netscape", 3}}, "mozilla", 1},
        {"iexplorer alone", {{"iexplorer", 0}}, "iexplorer", 0},
        {"after a killed probe", {{"netscape", -9}, {"iexplorer", 0}}, "iexplorer", 0},
    };
    ASSERT_EQ(VMHelp_Startup(kBase), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The client stays started while the folder is replaced, so each case also shows that the
        // search is made afresh and remembers no earlier browser.
        std::filesystem::remove_all(bin);
        std::filesystem::create_directory(bin);
        for (const auto& [name, status] : c.browsers) {
            if (status < 0) {
                fakeprog::writeScript(bin + "/" + name,
                                      "kill " + std::to_string(-status) + " $$\n");
            } else {
                browser(name, status, 0);
            }
        }
        VMHelpBrowserInfo info;
        // Set to a wrong value beforehand, so that the check for 0 below proves the search wrote
        // the field.
        info.smartURL = 1;
        EXPECT_EQ(VMHelp_Comm_SetDefaultBrowserInfo(&info), 0);
        EXPECT_EQ(std::string(info.browserPath), c.path);
        EXPECT_EQ(info.remoteControl, c.remote);
        EXPECT_EQ(info.smartURL, 0);
    }
}

TEST_F(VMHelpTest, NoBrowserMeansEveryDisplayFails) {
    // The narrowed PATH hides only commands without a slash. A browser at one of the table's
    // absolute paths would still be found, and the failures expected below would not come.
    if (fakeprog::absoluteBrowserInstalled()) {
        GTEST_SKIP() << "a browser the client looks for by absolute path is installed";
    }
    ASSERT_EQ(VMHelp_Startup(kBase), 0);
    EXPECT_EQ(VMHelp_DisplayHelp("user_guide", "preferences"), -1);
    EXPECT_EQ(VMHelp_DisplayHelpNavigation(), -1);
    VMHelpBrowserInfo info;
    // Filled as if by an earlier search: a failed one must wipe the old command and flag, or a
    // caller that ignored the -1 would go on using them.
    std::strcpy(info.browserPath, "stale");
    info.remoteControl = 1;
    EXPECT_EQ(VMHelp_Comm_SetDefaultBrowserInfo(&info), -1);
    EXPECT_EQ(std::string(info.browserPath), "");
    EXPECT_EQ(info.remoteControl, 0);
}

TEST_F(VMHelpTest, MissingArgumentsAndTheClientsStateFailWithoutRunningAnything) {
    // A browser that would answer everything is present, so the failures below come from the
    // arguments or the state and not from a missing browser.
    const std::string log = browser("netscape", 0, 0);
    EXPECT_EQ(VMHelp_DisplayHelpNavigation(), -1);
    EXPECT_EQ(VMHelp_DisplayHelp("user_guide", "preferences"), -1);
    EXPECT_EQ(VMHelp_Shutdown(), -1);
    // A refused start must leave the client stopped; the successful start on "A" further down
    // depends on it.
    EXPECT_EQ(VMHelp_Startup(nullptr), -1);
    EXPECT_EQ(VMHelp_Startup(""), -1);

    ASSERT_EQ(VMHelp_Startup("A"), 0);
    EXPECT_EQ(VMHelp_Startup("B"), -1);
    // Each pair lacks one half, as an empty string or as null, on either side. The public calls
    // refuse them, unlike the common body, which drops the query and shows the base URL.
    for (const auto& [context, topic] : std::vector<std::pair<const char*, const char*>>{
             {"user_guide", ""}, {"", "t"}, {nullptr, "t"}, {"c", nullptr}}) {
        EXPECT_EQ(VMHelp_DisplayHelp(context, topic), -1);
        EXPECT_EQ(VMHelp_DisplayHelpWithNav(context, topic), -1);
    }
    // Not even a probe was run: the arguments are checked before a browser is looked for.
    EXPECT_EQ(fakeprog::readRuns(log), Runs{});
    // The first base stays in force.
    EXPECT_EQ(VMHelp_DisplayHelpNavigation(), 0);
    // The URL shown is "A", so the refused start on "B" did not replace the base.
    EXPECT_EQ(fakeprog::settledRuns(log, 2), (Runs{{"-version"}, remoteRun("A")}));

    EXPECT_EQ(VMHelp_Shutdown(), 0);
    EXPECT_EQ(VMHelp_Shutdown(), -1);
    EXPECT_EQ(VMHelp_DisplayHelpNavigation(), -1);
    // Started again on another base.
    ASSERT_EQ(VMHelp_Startup("C"), 0);
    // Drops the runs made on base "A", so that the two expected runs belong to the new start.
    std::filesystem::remove(log);
    EXPECT_EQ(VMHelp_DisplayHelpNavigation(), 0);
    EXPECT_EQ(fakeprog::settledRuns(log, 2), (Runs{{"-version"}, remoteRun("C")}));
}

TEST_F(VMHelpTest, TheCommLayerRefusesWhatItCannotUse) {
    // With a remote status of 1, a URL that wrongly got through would log both a remote command
    // and a launch.
    const std::string log = browser("netscape", 0, 1);
    VMHelpBrowserInfo info;
    const char url[] = "file:///a.html";
    // Not started.
    EXPECT_EQ(VMHelp_Comm_NewBrowserInfo(&info), -1);
    // The record is still uninitialised here, which is harmless because the started flag is tested
    // before the record is touched.
    EXPECT_EQ(VMHelp_Comm_ClearBrowserInfo(&info), -1);
    EXPECT_EQ(VMHelp_Comm_DeleteBrowserInfo(&info), -1);
    EXPECT_EQ(VMHelp_Comm_SetDefaultBrowserInfo(&info), -1);
    EXPECT_EQ(VMHelp_Comm_DisplayURL(&info, url, std::strlen(url)), -1);
    EXPECT_EQ(VMHelp_Comm_DisplayHelpURL(&info, url, std::strlen(url)), -1);
    EXPECT_EQ(private_VMHelp_Comm_SendURLOrLaunchWithURL(&info, 0, url, std::strlen(url)), -1);
    EXPECT_EQ(VMHelp_Comm_Shutdown(), -1);

    // Starting the client starts the Comm layer too: the same record that was refused above is
    // accepted below.
    ASSERT_EQ(VMHelp_Startup(kBase), 0);
    EXPECT_EQ(VMHelp_Comm_NewBrowserInfo(nullptr), -1);
    EXPECT_EQ(VMHelp_Comm_SetDefaultBrowserInfo(nullptr), -1);
    EXPECT_EQ(VMHelp_Comm_DisplayURL(nullptr, url, std::strlen(url)), -1);
    ASSERT_EQ(VMHelp_Comm_SetDefaultBrowserInfo(&info), 0);
    EXPECT_EQ(VMHelp_Comm_DisplayURL(&info, nullptr, 4), -1);
    EXPECT_EQ(VMHelp_Comm_DisplayURL(&info, url, 0), -1);
    // A URL holding a NUL byte cannot be one argument.
    EXPECT_EQ(VMHelp_Comm_DisplayURL(&info, "a\0b", 3), -1);
    // The one run is the probe of the successful search; none of the refused displays started a
    // child.
    EXPECT_EQ(fakeprog::readRuns(log), (Runs{{"-version"}}));

    // Each of the three record operations clears the record.
    for (int (*clear)(VMHelpBrowserInfo*) :
         {VMHelp_Comm_NewBrowserInfo, VMHelp_Comm_ClearBrowserInfo,
          VMHelp_Comm_DeleteBrowserInfo}) {
        // Every field is made non-zero or non-empty again on each pass, since the previous
        // operation has just cleared them.
        info.smartURL = 1;
        info.remoteControl = 1;
        std::strcpy(info.browserPath, "netscape");
        EXPECT_EQ(clear(&info), 0);
        EXPECT_EQ(info.smartURL, 0);
        EXPECT_EQ(info.remoteControl, 0);
        EXPECT_EQ(std::string(info.browserPath), "");
    }
    // A cleared record names no browser to start.
    EXPECT_EQ(VMHelp_Comm_DisplayURL(&info, url, std::strlen(url)), -1);
}

TEST_F(VMHelpTest, TheURLIsItsBytesAndLengthOfAnySize) {
    const std::string log = browser("netscape", 0, 1);
    ASSERT_EQ(VMHelp_Startup(kBase), 0);
    VMHelpBrowserInfo info;
    ASSERT_EQ(VMHelp_Comm_NewBrowserInfo(&info), 0);
    ASSERT_EQ(VMHelp_Comm_SetDefaultBrowserInfo(&info), 0);
    // Only `length` bytes count: the buffer runs on past them with no NUL.
    const char bytes[] = {'f', 'i', 'l', 'e', ':', '/', '/', '/', 'a', 'X', 'Y'};
    EXPECT_EQ(VMHelp_Comm_DisplayURL(&info, bytes, 9), 0);
    // Longer than the record's path and any buffer the client might have had.
    const std::string longURL = "file:///" + std::string(20000, 'x') + " $y '\"";
    // Some 20000 bytes, well over the 4096 of a record's path. The space, dollar sign and quotes
    // at the end would be changed or split by a shell, so their arrival intact shows that none is
    // involved.
    EXPECT_EQ(VMHelp_Comm_DisplayURL(&info, longURL.data(), longURL.size()), 0);
    // Five runs: one probe, because both displays reuse the same record, then a refused remote
    // command and a launch for each of the two URLs.
    const Runs runs = fakeprog::settledRuns(log, 5);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1], remoteRun("file:///a"));
    EXPECT_EQ(runs[3], remoteRun(longURL));
    // The launches are counted rather than looked up by place, as they are not waited for to their
    // end.
    EXPECT_EQ(std::count(runs.begin(), runs.end(), Args{"file:///a"}), 1);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), Args{longURL}), 1);
}

TEST_F(VMHelpTest, AStartedBrowserLeavesNoZombieOnceItEnds) {
    const std::string log = browser("netscape", 0, 1);
    ASSERT_EQ(VMHelp_Startup(kBase), 0);
    // The remote command is refused each time, so every round leaves a launched child behind.
    // Three rounds of probe, remote command and launch give the nine runs awaited below.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(VMHelp_DisplayHelpNavigation(), 0);
    }
    fakeprog::settledRuns(log, 9);
    // A run is logged while its script is still going, so the last children get a moment to end
    // and be collected before zombies are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(fakeprog::zombieChildren(), std::vector<int>{});
}

TEST_F(VMHelpTest, TheInterfaceServesACProgram) {
    const std::string log = browser("netscape", 0, 0);
    // Larger than the expected command needs; the C function cuts a longer one to 63 characters
    // and a NUL.
    char path[64] = "";
    EXPECT_EQ(vmhelpFromC(kBase, "file:///c.html", path, sizeof path), 0);
    EXPECT_EQ(std::string(path), "netscape");
    // The browser is probed twice: once when the C code fills its own record, and again by the
    // entry page, which does its own search and does not use that record.
    EXPECT_EQ(fakeprog::settledRuns(log, 4),
              (Runs{{"-version"}, remoteRun("file:///c.html"), {"-version"}, remoteRun(kBase)}));
}
