// Starting FrameMaker when no client is published, and the wait for its client: fake "maker"
// programs on PATH or under $FMHOME/bin, and a thread of the test that plays FrameMaker's
// client once a fake has run (publishing a listener's address, or deleting the binding).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "LinkDisplayTest.h"
#include "LinkTestSupport.h"
#include "XlibWrite.h"

namespace {

bFile startFile(const char* text) {
    return bFile(bPathType::eNative, bString(text), bString());
}

std::string startEnglish(unsigned id) {
    return frameLinkMsg::sfEnglish(id);
}

// What the client does to the binding once FrameMaker has been started.
enum class ClientAction { ePublish, eDelete };

// Once the fake has logged its first run and the link has let the GUI update at least once
// (so the change lands in the middle of the wait), publishes `value` or deletes the binding,
// through a connection of its own.
class Client {
  public:
    Client(const std::string& log, LinkTestApp& app, ClientAction action,
           const std::string& value = std::string())
        : thread_([log, &app, action, value] {
              if (!fakeprog::eventually(
                      [&] { return !fakeprog::readRuns(log).empty() && app.updates.load() > 0; })) {
                  return;
              }
              framepBinding binding;
              if (action == ClientAction::ePublish) {
                  binding.fWrite(bString(value));
              } else {
                  binding.fDelete();
              }
          }) {}
    ~Client() { thread_.join(); }

  private:
    std::thread thread_;
};

using StartFrameMaker = LinkDisplayTest;

// No binding: FrameMaker is started once, the status shown for the wait, the GUI updated
// during it, and the client that publishes meanwhile serves the request. The wait reads its
// own connection: the property change still waits on the GUI's.
TEST_F(StartFrameMaker, StartsItAndServesTheRequestThroughItsClient) {
    fFakeMaker(bin + "/maker");
    GuiConnection gui;
    ASSERT_TRUE(gui.fOpen());
    LinkFixture fixture;
    Listener listener;
    {
        const Client client(makerLog(), fixture.app, ClientAction::ePublish, listener.address());
        EXPECT_TRUE(fixture.command().fGenerateMifFile(startFile("/d/a.fm"), startFile("/t/a.mif")))
            << fixture.command().aMessage().data();
    }
    listener.fJoin();
    ASSERT_EQ(listener.requests.size(), 1u);
    EXPECT_EQ(listener.requests[0], "Gen MifFile\n/d/a.fm\n/t/a.mif\n");
    EXPECT_EQ(fakeprog::settledRuns(makerLog(), 1), fakeprog::Runs{{}});
    EXPECT_EQ(fixture.app.statuses, std::vector<std::string>{startEnglish(kMsgFrameStarting)});
    EXPECT_EQ(fixture.app.endedStatuses, 1);
    EXPECT_GT(fixture.app.updates.load(), 0);
    EXPECT_TRUE(fixture.platform().aArrived());
    EXPECT_FALSE(fixture.platform().aTimedOut());
    EXPECT_EQ(framepPlatformCmd::smPort.view(), listener.port);
    EXPECT_EQ(gui.fTakeQueuedPropertyChanges(), 1);
}

// FrameMaker outlives this program: started, it holds none of this program's output, which a
// caller may read through a pipe to its end.
TEST_F(StartFrameMaker, TheStartedFrameMakerHoldsNoneOfThisProgramsOutput) {
    const std::string streams = path("streams.log");
    // Shell built-ins only: PATH holds nothing but the fake programs.
    fakeprog::writeScript(bin + "/maker",
                          "out=kept\n"
                          "[ /proc/$$/fd/1 -ef /dev/null ] && [ /proc/$$/fd/2 -ef /dev/null ] && "
                          "out=discarded\n"
                          "printf '%s\\n' \"$out\" > '" +
                              streams + "'\n" + fakeprog::logRunText(makerLog()));
    LinkFixture fixture;
    Listener listener;
    {
        const Client client(makerLog(), fixture.app, ClientAction::ePublish, listener.address());
        EXPECT_TRUE(
            fixture.command().fGenerateMifFile(startFile("/d/a.fm"), startFile("/t/a.mif")));
    }
    listener.fJoin();
    EXPECT_EQ(fakeprog::readFile(streams), "discarded\n");
}

// "maker" along PATH comes first; without it "$FMHOME/bin/maker", run as one program path
// whatever blanks and shell characters FMHOME holds.
TEST_F(StartFrameMaker, StartCommandsInOrder) {
    const std::string home = path("Frame Maker's $HOME; x");
    std::filesystem::create_directories(home + "/bin");
    const std::string homeLog = path("home.log");
    fakeprog::writeScript(home + "/bin/maker", fakeprog::logRunText(homeLog));
    setenv("FMHOME", home.c_str(), 1);
    for (const bool onPath : {true, false}) {
        SCOPED_TRACE(onPath ? "maker on PATH" : "maker under FMHOME");
        std::filesystem::remove(makerLog());
        std::filesystem::remove(homeLog);
        std::filesystem::remove(bin + "/maker");
        if (onPath) {
            fFakeMaker(bin + "/maker");
        }
        publisher_.fDelete();
        const std::string ranLog = onPath ? makerLog() : homeLog;
        LinkFixture fixture;
        Listener listener;
        {
            const Client client(ranLog, fixture.app, ClientAction::ePublish, listener.address());
            EXPECT_TRUE(
                fixture.command().fGenerateMifFile(startFile("/d/a.fm"), startFile("/t/a.mif")));
        }
        listener.fJoin();
        EXPECT_EQ(listener.requests.size(), 1u);
        EXPECT_EQ(fakeprog::settledRuns(ranLog, 1).size(), 1u);
        EXPECT_TRUE(fakeprog::readRuns(onPath ? homeLog : makerLog()).empty());
    }
}

// Neither start command names a program: the last one is tried anyway and fails, on the first
// attempt and on the retry: result 3.
TEST_F(StartFrameMaker, NoProgramToStart) {
    if (access("/bin/maker", F_OK) == 0) {
        GTEST_SKIP() << "/bin/maker exists: with FMHOME unset it would be started";
    }
    LinkFixture fixture;
    EXPECT_FALSE(fixture.command().fGenerateMifFile(startFile("/d/a.fm"), startFile("/t/a.mif")));
    EXPECT_EQ(fixture.command().aMessage().view(),
              startEnglish(kMsgFrameLaunchFailed) + startEnglish(kMsgFrameMifFailed));
    EXPECT_EQ(fixture.app.statuses, std::vector<std::string>(2, startEnglish(kMsgFrameStarting)));
    EXPECT_EQ(fixture.app.endedStatuses, 2);
    EXPECT_EQ(fixture.app.updates.load(), 0);
}

// A FrameMaker whose client never publishes: the wait times out, the retry starts it again
// and times out too: result 4.
TEST_F(StartFrameMaker, ClientNeverComes) {
    fFakeMaker(bin + "/maker");
    LinkFixture fixture;
    fixture.clock->fSetStartWaitMs(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fixture.command().fGenerateMifFile(startFile("/d/a.fm"), startFile("/t/a.mif")));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
    EXPECT_EQ(fixture.command().aMessage().view(),
              startEnglish(kMsgFrameClientMissing) + startEnglish(kMsgFrameMifFailed));
    EXPECT_EQ(fakeprog::settledRuns(makerLog(), 2).size(), 2u);
    EXPECT_TRUE(fixture.platform().aTimedOut());
    EXPECT_FALSE(fixture.platform().aArrived());
    EXPECT_EQ(fixture.app.endedStatuses, 2);
}

// A cancel during the wait for the client ends it at the next update: the operation fails with
// the cancel text alone, and FrameMaker is not started a second time.
TEST_F(StartFrameMaker, ACancelEndsTheWaitForTheClient) {
    fFakeMaker(bin + "/maker");
    LinkFixture fixture;
    std::thread canceller([&] {
        fakeprog::eventually([&] { return fixture.app.updates.load() > 0; });
        fixture.app.fSetAbort(true);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fixture.command().fGenerateMifFile(file("/d/a.fm"), file("/t/a.mif")));
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(fixture.command().aMessage().view(), "User cancelled last operation.");
    EXPECT_TRUE(fixture.platform().aCancelled());
    EXPECT_FALSE(fixture.platform().aTimedOut());
    EXPECT_EQ(fakeprog::settledRuns(makerLog(), 1).size(), 1u);
    EXPECT_EQ(fixture.app.endedStatuses, 1);
}

// A binding of another type is no binding: FrameMaker is started. Its deletion during the
// wait is a change like any other and ends the wait at once; the binding read afresh is
// absent: result 4, long before the start wait is over.
TEST_F(StartFrameMaker, BindingDeletedDuringTheWait) {
    fFakeMaker(bin + "/maker");
    ASSERT_TRUE(writeAsInteger("127.0.0.1:1"));
    LinkFixture fixture;
    frameMsgToks::ErrToken result = frameMsgToks::eErrNone;
    const auto start = std::chrono::steady_clock::now();
    {
        const Client client(makerLog(), fixture.app, ClientAction::eDelete);
        EXPECT_FALSE(fixture.platform().fInitSocket(result));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(result, frameMsgToks::eErrBadClient);
    EXPECT_TRUE(fixture.platform().aArrived());
    EXPECT_FALSE(fixture.platform().aTimedOut());
    EXPECT_EQ(fakeprog::settledRuns(makerLog(), 1).size(), 1u);
}

}  // namespace
