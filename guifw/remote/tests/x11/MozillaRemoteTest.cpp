// The remote-control protocol against mozfake windows on the display in DISPLAY.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FakeBrowserWindow.h"
#include "MozillaRemote.h"
#include "bzBrowserRemote.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Each test talks to its fakes through a connection of the fixture's own, while the fBrowser
// functions open theirs separately. The searches expect no other browser on the display, since a
// foreign window with a version could be found instead.
class MozillaRemoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) {
            GTEST_SKIP() << "no X display in DISPLAY";
        }
        // The limit is not tied to a connection, so it is set anew for each test; otherwise the
        // 300 chosen by some tests would carry over to the next.
        mozilla_remote_set_wait_limit(10000);
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when there is no connection to close.
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }

    // Runs the entries on the window (0: the one found), with standard error in `errors`.
    int fRun(Window window, std::vector<const char*> entries, std::string& errors) {
        // The command list ends at a null pointer. The vector is taken by value, so the caller's
        // entries stay as they were.
        entries.push_back(nullptr);
        testing::internal::CaptureStderr();
        const int result = mozilla_remote_commands(display_, window, entries.data());
        errors = testing::internal::GetCapturedStderr();
        return result;
    }
    // Only presence counts, so a lock with empty text is still a lock.
    bool fLocked(Window window) {
        bool present = false;
        windowText(display_, window, "_MOZILLA_LOCK", &present);
        return present;
    }

    Display* display_ = nullptr;
};

TEST_F(MozillaRemoteTest, WindowsWithoutAVersionAreNoBrowsers) {
    const FakeBrowserWindow other({"--no-version"});
    EXPECT_EQ(mozilla_remote_find_window(display_), None);
    EXPECT_FALSE(fBrowserRunning("NETSCAPE"));
    std::string errors;
    EXPECT_EQ(fRun(None, {"openURL(a)"}, errors), 6);
    EXPECT_TRUE(other.fCommands().empty());
    EXPECT_FALSE(fLocked(other.aWindow())) << "nothing is written to a window that is no browser";
}

TEST_F(MozillaRemoteTest, SearchTakesTheFirstCurrentVersionOrTheWindowAfterAnOlderOne) {
    struct Case {
        // Versions from the bottom of the stacking order up; "" for none.
        std::vector<std::string> versions;
        // Index into versions of the window expected. A "1.1" wins even with another version above
        // it, as in {"1.1", "1.0"}. Without one the topmost window of another version is taken, so
        // {"1.0", "1.0"} gives 1, and a window with no version never displaces it, so {"2.0", ""}
        // gives 0.
        int found;
    };
    const Case cases[] = {
        {{"1.0", "2.0"}, 1}, {{"1.0"}, 0},     {{"1.1", "1.0"}, 0},
        {{"1.0", "1.0"}, 1}, {{"", "1.1"}, 1}, {{"2.0", ""}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<FakeBrowserWindow>> fakes;
        // Each constructor returns only once its window exists, and X puts a new window on top of
        // its siblings, so the order of creation is the stacking order.
        for (const std::string& version : c.versions) {
            fakes.push_back(std::make_unique<FakeBrowserWindow>(
                version.empty() ? std::vector<std::string>{"--no-version"}
                                : std::vector<std::string>{"--version", version}));
        }
        EXPECT_EQ(mozilla_remote_find_window(display_), fakes[c.found]->aWindow())
            << testing::PrintToString(c.versions);
    }
}

TEST_F(MozillaRemoteTest, DisplayOpensTheURLAndGivesTheLockBack) {
    const FakeBrowserWindow browser({"--version", "1.1", "--respond", "200 ok"});
    EXPECT_TRUE(fBrowserRunning("NETSCAPE"));
    EXPECT_FALSE(fBrowserRunning("IEXPLORE"));
    EXPECT_TRUE(fBrowserDisplay("NETSCAPE", "file:///tmp/x.html"));
    // mozfake writes out a command before it answers, so once the call has returned with success
    // the list is complete and needs no waiting.
    EXPECT_EQ(browser.fCommands(), std::vector<std::string>{"openURL(file:///tmp/x.html)"});
    EXPECT_FALSE(fLocked(browser.aWindow()));
}

TEST_F(MozillaRemoteTest, AURLOfAnyLengthIsSentWhole) {
    const FakeBrowserWindow browser({});
    // The command comes to 300026 bytes, more than the 262140 that one X request holds without the
    // big-requests extension.
    const std::string url = "file:///tmp/" + std::string(300000, 'u') + ".html";
    EXPECT_TRUE(fBrowserDisplay("NETSCAPE", url));
    EXPECT_EQ(browser.fCommands(), std::vector<std::string>{"openURL(" + url + ")"});
}

TEST_F(MozillaRemoteTest, RaiseAndNoraiseApplyToTheCommandsThatFollow) {
    const FakeBrowserWindow browser({});
    std::string errors;
    // The two switches are not sent themselves: five entries make three commands. A switch stays
    // in force until the next one, so "ping" is changed as well.
    EXPECT_EQ(fRun(None, {"-noraise", "openURL(a)", "ping", "-raise", "openURL(b)"}, errors), 0);
    EXPECT_EQ(browser.fCommands(),
              (std::vector<std::string>{"openURL(a, noraise)", "ping(noraise)", "openURL(b)"}));
    EXPECT_EQ(errors, "");
}

TEST_F(MozillaRemoteTest, TheBrowsersAnswerDecidesAndAFailureEndsTheList) {
    struct Case {
        std::vector<std::string> responses;
        int result;
        const char* written;
        // One means the second command was held back after the failure. In the "101 busy" row the
        // first command uses up both responses and the second gets "200 ok" again, the last
        // response being repeated, so two arrive.
        std::size_t commandsReceived;
    };
    const Case cases[] = {
        {{"500 nope"}, 5, "mozilla: nope\n", 1},
        {{"101 busy", "200 ok"}, 0, "mozilla: busy\n", 2},
        {{"404 gone"}, 4, "mozilla: gone\n", 1},
        {{"junk"}, 6, "unrecognised _MOZILLA_RESPONSE", 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options;
        for (const std::string& response : c.responses) {
            options.insert(options.end(), {"--respond", response});
        }
        const FakeBrowserWindow browser(options);
        std::string errors;
        EXPECT_EQ(fRun(None, {"openURL(a)", "openURL(b)"}, errors), c.result) << c.responses[0];
        // Only a part is compared because the diagnostic for "junk" also holds the window's id,
        // which differs from run to run.
        EXPECT_THAT(errors, HasSubstr(c.written));
        EXPECT_EQ(browser.fCommands().size(), c.commandsReceived) << c.responses[0];
        EXPECT_FALSE(fLocked(browser.aWindow())) << c.responses[0];
    }
}

TEST_F(MozillaRemoteTest, AWindowThatVanishesEndsTheCommand) {
    const FakeBrowserWindow browser({"--die-on-command"});
    std::string errors;
    // The fake ends at the first command, so the result must come from noticing the lost window,
    // not from an answer.
    EXPECT_EQ(fRun(None, {"openURL(a)", "openURL(b)"}, errors), 6);
    EXPECT_THAT(errors, HasSubstr("window 0x"));
    EXPECT_THAT(errors, HasSubstr(" unexpectedly destroyed.\n"));
    EXPECT_THAT(errors, Not(HasSubstr("_MOZILLA_LOCK"))) << "a vanished window has no lock";
}

TEST_F(MozillaRemoteTest, ASilentBrowserIsGivenUpAtTheWaitLimit) {
    const FakeBrowserWindow browser({"--silent"});
    mozilla_remote_set_wait_limit(300);
    std::string errors;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fRun(None, {"openURL(a)"}, errors), 6);
    // Five seconds leave room for a slow machine yet stay below the fixture's limit of 10000 ms,
    // so passing shows that the shorter limit was applied.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_THAT(errors, HasSubstr(" did not answer; giving up.\n"));
    EXPECT_FALSE(fLocked(browser.aWindow())) << "the lock is given back after a failure too";
}

TEST_F(MozillaRemoteTest, ALockHeldByAnotherClientIsAwaited) {
    const FakeBrowserWindow browser(
        {"--hold-lock", "pid1@elsewhere", "--release-after", "500", "--respond", "200 ok"});
    std::string errors;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fRun(None, {"openURL(a)"}, errors), 0);
    // The fake starts its 500 ms when it has printed its id, slightly before start is taken here;
    // the bound of 400 allows for that gap.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    EXPECT_THAT(errors, HasSubstr(" is locked by pid1@elsewhere; waiting...\n"));
    EXPECT_THAT(errors, HasSubstr("mozilla: obtained lock.\n"));
    EXPECT_EQ(browser.fCommands(), std::vector<std::string>{"openURL(a)"});
}

TEST_F(MozillaRemoteTest, ALockNeverReleasedIsGivenUpAndLeftToItsHolder) {
    const FakeBrowserWindow browser({"--hold-lock", "pid1@elsewhere"});
    // Without --release-after the fake keeps the lock for good, so only this limit ends the wait.
    mozilla_remote_set_wait_limit(300);
    std::string errors;
    EXPECT_EQ(fRun(None, {"openURL(a)"}, errors), 6);
    EXPECT_THAT(errors, HasSubstr(" did not answer; giving up.\n"));
    EXPECT_TRUE(browser.fCommands().empty());
    // Compares the text and not just presence, since a client that had overwritten the lock with
    // its own would also leave one there.
    EXPECT_EQ(windowText(display_, browser.aWindow(), "_MOZILLA_LOCK"), "pid1@elsewhere");
}

TEST_F(MozillaRemoteTest, AGivenWindowIsCheckedFirst) {
    const FakeBrowserWindow plain({"--no-version"});
    const FakeBrowserWindow newer({"--version", "2.0"});
    std::string errors;
    // A given window is not swapped for a better one: the call fails although newer is on the
    // display and a search could find it.
    EXPECT_EQ(fRun(plain.aWindow(), {"ping"}, errors), 6);
    EXPECT_THAT(errors, HasSubstr(" is not a Netscape window.\n"));
    // A window id that names no window at all.
    EXPECT_EQ(fRun(0x1fffff0, {"ping"}, errors), 6);
    // Xlib's default handler ends the process on a BadWindow error, so asking about such an id
    // must not reach that handler.
    EXPECT_THAT(errors, HasSubstr("window 0x1fffff0 is not a Netscape window.\n"));

    // Another version on a given window brings only a warning; the command is still sent and its
    // answer decides the result.
    EXPECT_EQ(fRun(newer.aWindow(), {"ping"}, errors), 0);
    EXPECT_THAT(errors, HasSubstr(" is Netscape version 2.0;\n\texpected version 1.1.\n"));
    EXPECT_EQ(newer.fCommands(), std::vector<std::string>{"ping"});
}

}  // namespace
