// The binding look-up against the X display in DISPLAY (test.sh runs these under Xvfb): the
// property, the address cache and the retry. Each test writes the display's one binding
// property, so they hold the x11_binding lock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LinkTestSupport.h"
#include "link/framepBinding.h"

// Writes the binding with type INTEGER, as a program other than the client might
// (XlibWrite.cpp: Xlib's macros and GoogleTest's names do not mix).
bool writeAsInteger(const std::string& value);

namespace {

bFile path(const char* text) {
    return bFile(bPathType::eNative, bString(text), bString());
}

std::string english(unsigned id) {
    return frameLinkMsg::sfEnglish(id);
}

// Writes the property through a connection of its own, as the client program does, and removes
// it when the test ends.
class Published : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!publisher_.fOpen()) {
            GTEST_SKIP() << "no X display in DISPLAY";
        }
        publisher_.fDelete();
    }
    void TearDown() override { publisher_.fDelete(); }
    void fPublish(const std::string& value) { ASSERT_TRUE(publisher_.fWrite(bString(value))); }

    framepBinding publisher_;
};

TEST_F(Published, ReadsWhatWasWritten) {
    framepBinding reader;
    bString value;
    EXPECT_FALSE(reader.fRead(value));
    fPublish("box:1050");
    EXPECT_TRUE(reader.fRead(value));
    EXPECT_EQ(value.view(), "box:1050");
    // Reading never deletes it.
    EXPECT_TRUE(reader.fRead(value));
}

// A published listener is found without a cached address, and its address is cached.
TEST_F(Published, PublishedListenerIsFoundAndCached) {
    LinkFixture fixture;
    Listener listener;
    fPublish(listener.address());
    EXPECT_TRUE(fixture.command().fGenerateMifFile(path("/d/a.fm"), path("/t/a.mif")));
    listener.fJoin();
    ASSERT_EQ(listener.requests.size(), 1u);
    EXPECT_EQ(listener.requests[0], "Gen MifFile\n/d/a.fm\n/t/a.mif\n");
    EXPECT_EQ(framepPlatformCmd::smHost.view(), listener.host);
    EXPECT_EQ(framepPlatformCmd::smPort.view(), listener.port);
}

// A cached listener that has gone costs one failed exchange; the retry reads the property
// afresh and reaches the live listener once.
TEST_F(Published, StaleCacheFallsBackToTheProperty) {
    LinkFixture fixture;
    // The stale listener takes its port first, so that the live one gets another.
    auto stale = std::make_unique<Listener>();
    Listener live("None", 2);
    framepPlatformCmd::smHost = bString(stale->host);
    framepPlatformCmd::smPort = bString(stale->port);
    stale.reset();
    fPublish(live.address());
    EXPECT_TRUE(fixture.command().fShutdown());
    live.fStop();
    ASSERT_EQ(live.requests.size(), 1u);
    EXPECT_EQ(live.requests[0], "Shutdown\n\n\n");
    EXPECT_EQ(framepPlatformCmd::smPort.view(), live.port);
}

// Bindings that cannot be used: result 2 when one is published but leads nowhere (a stale
// one, one off this host, one without a port), result 4 when none is published (until
// FrameMaker is started here). Nothing is started in any case.
TEST_F(Published, UnusableBindings) {
    // The address of a listener that has gone.
    std::string goneHost;
    std::string goneAddress;
    {
        Listener gone;
        gone.fStop();
        goneHost = gone.host;
        goneAddress = gone.address();
    }
    struct Case {
        const char* name;
        std::string value;
        bool publish;
        bool asString;
        frameMsgToks::ErrToken result;
        unsigned message;
    } cases[] = {
        {"stale", goneAddress, true, true, frameMsgToks::eErrRPC, kMsgFrameNoLink},
        {"off this host", "192.0.2.1:5000", true, true, frameMsgToks::eErrRPC, kMsgFrameNoLink},
        {"no port", goneHost, true, true, frameMsgToks::eErrRPC, kMsgFrameNoLink},
        {"unresolvable", "no-such-host.invalid:5000", true, true, frameMsgToks::eErrRPC,
         kMsgFrameNoLink},
        {"none", "", false, true, frameMsgToks::eErrBadClient, kMsgFrameClientMissing},
        {"not a string", "box:1050", true, false, frameMsgToks::eErrBadClient,
         kMsgFrameClientMissing},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        publisher_.fDelete();
        if (one.publish && one.asString) {
            fPublish(one.value);
        } else if (one.publish) {
            ASSERT_TRUE(writeAsInteger(one.value));
        }
        LinkFixture fixture;
        frameMsgToks::ErrToken result = frameMsgToks::eErrNone;
        bString message;
        EXPECT_FALSE(fixture.platform().fConnect(frameMsgToks::eCmdGenMifFile,
                                                 bString("/d/a.fm\n/t/a.mif\n"), message, result));
        EXPECT_EQ(result, one.result);
        EXPECT_EQ(message.view(), english(one.message));
        EXPECT_FALSE(fixture.command().fGenerateMifFile(path("/d/a.fm"), path("/t/a.mif")));
        EXPECT_EQ(fixture.command().aMessage().view(),
                  english(one.message) + english(kMsgFrameMifFailed));
    }
}

}  // namespace
