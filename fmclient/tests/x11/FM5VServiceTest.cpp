// The client's start-up, service loop and end, in process over the stand-in's session: the
// binding it publishes and takes back, when it takes requests, and what it answers.
#include <fcntl.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "ClientDisplayTest.h"
#include "frameComReply.h"

namespace {

class FM5VServiceTest : public ClientDisplayTest {};

// The buffer starts zeroed and gethostname gets one byte less than its size, so the name stays
// terminated even when it is cut off.
std::string hostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

}  // namespace

TEST_F(FM5VServiceTest, RequestsWaitForTheFirstInitialisationAndShutdownEndsTheRun) {
    std::unique_ptr<RawPeer> peer;
    std::string published;
    std::vector<int> answeredEarly;
    // DrivenSession keeps back the Initialize event while steps are 1 to 6 and delivers it in step
    // 7, which leaves steps 2 to 6 to catch a request served too soon.
    session.heldSteps = 6;
    session.onStep = [&](int step) {
        // By the first service step the binding must already be published. The peer can connect
        // from this same thread because the kernel completes the connection on the listening
        // socket before the client accepts it.
        if (step == 1) {
            published = fBinding();
            peer = std::make_unique<RawPeer>(published, framed("Shutdown\n\n\n"));
        } else if (step <= session.heldSteps && (gbInitialized || peer->fAnswered())) {
            // Both signs are taken at the start of a step, before its events are delivered: the
            // flag must still be unset and no reply byte may be waiting.
            answeredEarly.push_back(step);
        }
    };
    EXPECT_EQ(FM5V_Main(), 0);
    ASSERT_TRUE(peer != nullptr && peer->aConnected()) << published;
    EXPECT_TRUE(answeredEarly.empty());
    // Without this, a run that ended during the hold would also leave answeredEarly empty and pass
    // for the wrong reason.
    EXPECT_GT(session.steps, session.heldSteps);
    // A reply is framed like a request: the payload length right-aligned in eight columns, then
    // the payload, here 4 for "None".
    EXPECT_EQ(peer->fReply(), "       4None");

    const std::string prefix = hostName() + ":";
    ASSERT_EQ(published.compare(0, prefix.size(), prefix), 0) << published;
    const int port = std::atoi(published.c_str() + prefix.size());
    EXPECT_GE(port, 1050);
    EXPECT_LT(port, 6000);
    // atoi stops at the first character that is no digit, so rebuilding the text from the number
    // rules out leading zeros and anything after the port.
    EXPECT_EQ(published, prefix + std::to_string(port));

    EXPECT_EQ(session.aConsole(), "Velmora Publisher fa.pagelink 7.0\n");
    EXPECT_TRUE(session.aEnded());
    bString left;
    EXPECT_FALSE(property.fRead(left)) << left.data();
}

TEST_F(FM5VServiceTest, RequestsThatAreNoCommandAreAnsweredRPC) {
    struct Case {
        const char* what;
        std::string bytes;
        bool closeWriting;
        const char* reply;
    };
    // The one valid Shutdown stands last because it ends the run. The cut-short frame announces 20
    // bytes, sends 9 and closes its writing side, so the client sees the end of input instead of
    // waiting for the other 11.
    const Case cases[] = {
        {"another letter case", framed("shutdown\n\n\n"), false, "       3RPC"},
        {"a trailing blank", framed("Shutdown \n\n\n"), false, "       3RPC"},
        {"a frame cut short", "      20Shutdown\n", true, "       3RPC"},
        {"a length that is no number", "    x  2\n\n", false, "       3RPC"},
        {"empty lines first", framed("\n\nShutdown\n\n\n"), false, "       4None"},
    };
    std::vector<std::unique_ptr<RawPeer>> peers;
    session.onStep = [&](int step) {
        if (step == 1) {
            for (const Case& c : cases) {
                peers.push_back(std::make_unique<RawPeer>(fBinding(), c.bytes, c.closeWriting));
            }
        }
    };
    EXPECT_EQ(FM5V_Main(), 0);
    // The loop below indexes cases by the peers' positions, so both must have the same count.
    ASSERT_EQ(peers.size(), std::size(cases));
    for (std::size_t i = 0; i < peers.size(); ++i) {
        EXPECT_EQ(peers[i]->fReply(), cases[i].reply) << cases[i].what;
    }
}

TEST_F(FM5VServiceTest, AFailedCommandIsAnsweredFrame) {
    std::unique_ptr<RawPeer> view;
    std::unique_ptr<RawPeer> shutdown;
    // The session refuses to close when asked, and ends once the refusal was answered.
    session.fSetRefuseQuit(true);
    // fAnswered only polls and takes no bytes, so fReply can still read the whole answer after the
    // run. With quitting refused, fEndSession is what lets FM5V_Main return.
    session.onStep = [&](int step) {
        if (step == 1) {
            view = std::make_unique<RawPeer>(fBinding(),
                                             framed("View File\n" + path("none.fm") + "\n\n"));
            shutdown = std::make_unique<RawPeer>(fBinding(), framed("Shutdown\n\n\n"));
        } else if (shutdown->fAnswered()) {
            session.fEndSession();
        }
    };
    EXPECT_EQ(FM5V_Main(), 0);
    EXPECT_EQ(view->fReply(), "       5Frame");
    EXPECT_EQ(shutdown->fReply(), "       5Frame");
}

TEST_F(FM5VServiceTest, TheEndTakesBackOnlyItsOwnBinding) {
    // Held by pointer so that each instance can be destroyed at a chosen point; its destructor is
    // the step under test.
    auto first = std::make_unique<frameComReply>();
    auto second = std::make_unique<frameComReply>();
    bString message;
    ASSERT_TRUE(first->fConstruct(kFM5VBindingProperty, message)) << message.data();
    EXPECT_EQ(fBinding(), first->aBinding().data());
    // The property holds a single binding, so the second construction replaces the first one's,
    // although the first instance still exists.
    ASSERT_TRUE(second->fConstruct(kFM5VBindingProperty, message)) << message.data();
    EXPECT_NE(first->aBinding(), second->aBinding());
    EXPECT_EQ(fBinding(), second->aBinding().data());

    // The instance that wrote first ends first: the other stays reachable.
    first.reset();
    EXPECT_EQ(fBinding(), second->aBinding().data());
    // A binding somebody else wrote stays too.
    auto third = std::make_unique<frameComReply>();
    ASSERT_TRUE(third->fConstruct(kFM5VBindingProperty, message));
    property.fWrite("elsewhere:1050");
    third.reset();
    EXPECT_EQ(fBinding(), "elsewhere:1050");
    // This time the test writes the value, not the instance, and it must still be removed: what
    // counts is that the property equals the instance's own binding.
    property.fWrite(second->aBinding());
    second.reset();
    bString left;
    EXPECT_FALSE(property.fRead(left)) << left.data();
}

TEST_F(FM5VServiceTest, StartUpFailsBeforePublishingWithoutADisplayOrWithADescriptorBeyondTheMask) {
    {
        // A copy is kept because the pointer from getenv may not outlive the unsetenv below.
        std::optional<std::string> display;
        if (const char* value = std::getenv("DISPLAY")) {
            display = value;
        }
        ::unsetenv("DISPLAY");
        testing::internal::CaptureStderr();
        const int status = FM5V_Main();
        const std::string error = testing::internal::GetCapturedStderr();
        ::setenv("DISPLAY", display.value_or("").c_str(), 1);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(error, "fa.pagelink cannot open the X display.\n");
    }
    {
        // Every descriptor up to 40 taken: the listening socket lands beyond the mask.
        std::vector<int> taken;
        for (;;) {
            // open returns the lowest free descriptor, so the loop fills every gap on its way up.
            // It also stops when the process may open no more.
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                break;
            }
            taken.push_back(fd);
            if (fd >= 40) {
                break;
            }
        }
        testing::internal::CaptureStderr();
        const int status = FM5V_Main();
        const std::string error = testing::internal::GetCapturedStderr();
        // The descriptors are given back before the checks, so that the property read below and
        // later tests do not run short of them.
        for (const int fd : taken) {
            ::close(fd);
        }
        EXPECT_EQ(status, -1);
        EXPECT_NE(error.find("beyond the service mask"), std::string::npos) << error;
    }
    bString left;
    EXPECT_FALSE(property.fRead(left)) << left.data();
    // Neither run may have reached the service loop, so the count from DrivenSession is still
    // zero.
    EXPECT_EQ(session.steps, 0);
}
