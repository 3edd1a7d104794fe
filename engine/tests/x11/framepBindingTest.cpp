// The binding look-up against the X display in DISPLAY (test.sh runs these under Xvfb): the
// property, the address cache and the retry. Each test writes the display's one binding
// property, so they hold the x11_binding lock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LinkDisplayTest.h"
#include "LinkTestSupport.h"
#include "link/framepBinding.h"

namespace {

bFile file(const char* text) {
    return bFile(bPathType::eNative, bString(text), bString());
}

std::string english(unsigned id) {
    return frameLinkMsg::sfEnglish(id);
}

using Published = LinkDisplayTest;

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
    EXPECT_TRUE(fixture.command().fGenerateMifFile(file("/d/a.fm"), file("/t/a.mif")));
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

// Published bindings that cannot be used: one that leads nowhere (a stale one, one off this
// host, one without a port, one that does not resolve) is result 2, and FrameMaker is not
// started for it: a property exists.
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
    fFakeMaker(bin + "/maker");
    struct Case {
        const char* name;
        std::string value;
    } cases[] = {
        {"stale", goneAddress},
        {"off this host", "192.0.2.1:5000"},
        {"no port", goneHost},
        {"unresolvable", "no-such-host.invalid:5000"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        fPublish(one.value);
        LinkFixture fixture;
        frameMsgToks::ErrToken result = frameMsgToks::eErrNone;
        bString message;
        EXPECT_FALSE(fixture.platform().fConnect(frameMsgToks::eCmdGenMifFile,
                                                 bString("/d/a.fm\n/t/a.mif\n"), message, result));
        EXPECT_EQ(result, frameMsgToks::eErrRPC);
        EXPECT_EQ(message.view(), english(kMsgFrameNoLink));
        EXPECT_FALSE(fixture.command().fGenerateMifFile(file("/d/a.fm"), file("/t/a.mif")));
        EXPECT_EQ(fixture.command().aMessage().view(),
                  english(kMsgFrameNoLink) + english(kMsgFrameMifFailed));
        EXPECT_TRUE(fixture.app.statuses.empty());
    }
    EXPECT_TRUE(fakeprog::readRuns(makerLog()).empty());
}

}  // namespace
