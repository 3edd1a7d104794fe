// The main program's end of the FrameMaker link against listeners on this host, with the
// address cache filled as the tools' --address fills it. No X display is used here: each test
// that reaches the binding look-up runs without DISPLAY.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "LinkTestSupport.h"
#include "frameMsgToks.h"
#include "link/frameDocumentFailure.h"
#include "link/framepBinding.h"

namespace {

bFile path(const char* text) {
    return bFile(bPathType::eNative, bString(text), bString());
}

bSlistbString list(std::initializer_list<const char*> texts) {
    bSlistbString out;
    for (const char* text : texts) {
        out.fInsert(bString(text));
    }
    return out;
}

void useAddress(const Listener& listener) {
    framepPlatformCmd::smHost = bString(listener.host);
    framepPlatformCmd::smPort = bString(listener.port);
}

std::string english(unsigned id) {
    return frameLinkMsg::sfEnglish(id);
}

// Listens on the first free port of this host, and points the address cache at the listener.
void listenAndUse(vfcSockListen& listen) {
    bInt port;
    ASSERT_TRUE(listen.fConstruct(port));
    bString portText;
    framepPlatformCmd::smHost = listen.aHostname();
    framepPlatformCmd::smPort = port.fAsString(portText);
}

struct NoDisplay {
    NoDisplay() { unsetenv("DISPLAY"); }
};

struct Operation {
    const char* name;
    bool (*run)(frameCommand& command);
    const char* request;
    unsigned message;
    // Success is followed by the wait for a file that never comes here.
    bool waitsForFile = false;
};

const Operation operations[] = {
    {"mif", [](frameCommand& c) { return c.fGenerateMifFile(path("/d/a.fm"), path("/t/a.mif")); },
     "Gen MifFile\n/d/a.fm\n/t/a.mif\n", kMsgFrameMifFailed},
    {"image",
     [](frameCommand& c) { return c.fGenerateImageFile(path("/t/one.mif"), path("/t/one.ps")); },
     "Gen PSFile\n/t/one.mif\n/t/one.ps\n", kMsgFrameImageFailed, true},
    {"conditions none",
     [](frameCommand& c) { return c.fSetConditions(path("/t/a.mif"), list({})); },
     "Set Conditions\n/t/a.mif\n\n", kMsgFrameConditionsFailed},
    {"conditions",
     [](frameCommand& c) {
         return c.fSetConditions(path("/t/a.mif"), list({"Draft", "Print"}));
     },
     "Set Conditions\n/t/a.mif\nDraft\nPrint\n\n", kMsgFrameConditionsFailed},
    {"xrefs",
     [](frameCommand& c) {
         return c.fSetXREFs(path("/t/a.mif"), list({"A", "B", ""}), list({"x", "", "y"}));
     },
     "Set XRefFormats\n/t/a.mif\nA\nx\nB\n \n \ny\n\n", kMsgFrameXRefFormatsFailed},
    {"shutdown", [](frameCommand& c) { return c.fShutdown(); }, "Shutdown\n\n\n",
     kMsgFrameShutdownFailed},
};

// Each operation's request as the client receives it, and its result and error text for each
// reply: only "None" is success, every other reply text (the empty one too) is result 1. The
// image request answered "None" then waits for its PostScript file, which never appears here:
// the operation's message alone.
TEST(framepPlatformCmdTest, RequestsAndReplies) {
    const NoDisplay noDisplay;
    for (const Operation& operation : operations) {
        for (const char* reply : {"None", "Frame", "RPC", ""}) {
            SCOPED_TRACE(std::string(operation.name) + " answered \"" + reply + "\"");
            LinkFixture fixture;
            Listener listener(reply);
            useAddress(listener);
            const bool done = operation.run(fixture.command());
            listener.fJoin();
            ASSERT_EQ(listener.requests.size(), 1u);
            EXPECT_EQ(listener.requests[0], operation.request);
            const bool none = std::string(reply) == "None";
            EXPECT_EQ(done, none && !operation.waitsForFile);
            EXPECT_EQ(fixture.command().aMessage().view(),
                      !none ? english(kMsgFrameError) + english(operation.message)
                      : operation.waitsForFile ? english(operation.message)
                                               : "");
        }
    }
}

// A client that takes the request and never answers (stopped, as by SIGSTOP): the exchange waits
// without a time-out, but a cancel ends it within a slice or two, whether it comes from the
// progress dialog (the abort flag) or from a stop signal the program maps to it. The operation
// fails with the cancel text alone, and the stopped client is not asked again.
TEST(framepPlatformCmdTest, ACancelEndsTheWaitForAStoppedClient) {
    const NoDisplay noDisplay;
    struct Case {
        const char* name;
        std::function<void(LinkTestApp&)> cancel;
    } cases[] = {
        {"the progress dialog's Cancel", [](LinkTestApp& app) { app.fSetAbort(true); }},
        {"SIGTERM", [](LinkTestApp&) { ::kill(::getpid(), SIGTERM); }},
        {"SIGINT", [](LinkTestApp&) { ::kill(::getpid(), SIGINT); }},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        LinkFixture fixture;
        // Listening, never accepting: the connection waits in the backlog, unanswered.
        vfcSockListen stopped;
        listenAndUse(stopped);
        std::chrono::steady_clock::time_point cancelled;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            cancelled = std::chrono::steady_clock::now();
            one.cancel(fixture.app);
        });
        EXPECT_FALSE(fixture.command().fGenerateMifFile(path("/d/a.fm"), path("/t/a.mif")));
        const auto ended = std::chrono::steady_clock::now();
        canceller.join();
        EXPECT_LT(ended - cancelled, std::chrono::milliseconds(1000));
        EXPECT_EQ(fixture.command().aMessage().view(), "User cancelled last operation.");
        EXPECT_TRUE(fixture.platform().aCancelled());
        // One connection came, and no retry.
        int connections = 0;
        pollfd waiting{stopped.aFD(), POLLIN, 0};
        while (::poll(&waiting, 1, 0) == 1) {
            ::close(::accept(stopped.aFD(), nullptr, nullptr));
            ++connections;
        }
        EXPECT_EQ(connections, 1);
    }
}

// "View File" answered with anything but "None" counts as done: FrameMaker shows its own
// alert. The failure is logged as a warning, and the error text stays empty.
TEST(framepPlatformCmdTest, ViewAnsweredFrameIsDoneAndLogged) {
    const NoDisplay noDisplay;
    LinkFixture fixture;
    Listener listener("Frame");
    useAddress(listener);
    EXPECT_TRUE(fixture.command().fViewFile(path("/d/a.fm")));
    listener.fJoin();
    ASSERT_EQ(listener.requests.size(), 1u);
    EXPECT_EQ(listener.requests[0], "View File\n/d/a.fm\n\n");
    EXPECT_EQ(fixture.command().aMessage().view(), "");
    ASSERT_EQ(fixture.app.logged.size(), 1u);
    EXPECT_EQ(fixture.app.logged[0].first, 1);
    EXPECT_EQ(fixture.app.logged[0].second, english(kMsgFrameError) + english(kMsgFrameViewFailed));
}

// The frame on the wire, byte for byte, read by a plain socket.
TEST(framepPlatformCmdTest, FramedRequestBytes) {
    const NoDisplay noDisplay;
    struct Case {
        bool (*run)(frameCommand& command);
        std::string bytes;
    } cases[] = {
        {operations[0].run, std::string("      29Gen MifFile\n/d/a.fm\n/t/a.mif\n")},
        {operations[5].run, std::string("      11Shutdown\n\n\n")},
    };
    for (const Case& one : cases) {
        LinkFixture fixture;
        vfcSockListen listen;
        listenAndUse(listen);
        std::string received;
        std::thread server([&] {
            const int fd = accept(listen.aFD(), nullptr, nullptr);
            char buffer[256];
            while (received.size() < one.bytes.size()) {
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                received.append(buffer, static_cast<std::size_t>(n));
            }
            const char reply[] = "       4None";
            EXPECT_EQ(write(fd, reply, sizeof reply - 1), static_cast<ssize_t>(sizeof reply - 1));
            close(fd);
        });
        EXPECT_TRUE(one.run(fixture.command()));
        server.join();
        EXPECT_EQ(received, one.bytes);
    }
}

// A text that would shift the request's lines is never sent: the operation fails with its own
// message alone, and nothing reaches the client.
TEST(framepPlatformCmdTest, LineBreakingTextsAreRefused) {
    const NoDisplay noDisplay;
    struct Case {
        const char* name;
        bool (*run)(frameCommand& command);
        unsigned message;
    } cases[] = {
        {"line feed in a document path",
         [](frameCommand& c) { return c.fGenerateMifFile(path("/d/a\n.fm"), path("/t/a.mif")); },
         kMsgFrameMifFailed},
        {"carriage return in a condition name",
         [](frameCommand& c) {
             return c.fSetConditions(path("/t/a.mif"), list({"A", "Dr\raft"}));
         },
         kMsgFrameConditionsFailed},
        {"NUL in a definition",
         [](frameCommand& c) {
             bSlistbString definitions;
             definitions.fInsert(bString(std::string_view("x\0y", 3)));
             return c.fSetXREFs(path("/t/a.mif"), list({"A"}), definitions);
         },
         kMsgFrameXRefFormatsFailed},
        {"line feed in a format name",
         [](frameCommand& c) { return c.fSetXREFs(path("/t/a.mif"), list({"A\n"}), list({"x"})); },
         kMsgFrameXRefFormatsFailed},
        {"line feed in the viewed path",
         [](frameCommand& c) { return c.fViewFile(path("/d/\na.fm")); }, kMsgFrameViewFailed},
        {"line feed in the PostScript path",
         [](frameCommand& c) { return c.fGenerateImageFile(path("/t/a.mif"), path("/t/a\n.ps")); },
         kMsgFrameImageFailed},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        LinkFixture fixture;
        Listener listener;
        useAddress(listener);
        EXPECT_FALSE(one.run(fixture.command()));
        listener.fStop();
        EXPECT_TRUE(listener.requests.empty());
        EXPECT_EQ(fixture.command().aMessage().view(), english(one.message));
    }
}

// A path is the file system's bytes, in the locale's encoding (UTF-8 in the tests' C locale):
// it travels in FrameRoman, character for character. One that FrameRoman cannot spell, or whose
// bytes the locale does not read, names no file FrameMaker could open: it is refused, and
// nothing is sent.
TEST(framepPlatformCmdTest, PathsTravelInFrameRoman) {
    const NoDisplay noDisplay;
    {
        LinkFixture fixture;
        Listener listener;
        useAddress(listener);
        EXPECT_TRUE(fixture.command().fGenerateMifFile(path("/d/B\xc3\xbc"
                                                            "cher/caf\xc3\xa9.fm"),
                                                       path("/t/a.mif")));
        listener.fJoin();
        ASSERT_EQ(listener.requests.size(), 1u);
        EXPECT_EQ(listener.requests[0],
                  "Gen MifFile\n/d/B\x9f"
                  "cher/caf\x8e.fm\n/t/a.mif\n");
    }
    for (const char* unspellable : {"/d/\xe6\xa6\x82\xe8\xa6\x81.fm",
                                    "/d/B\xfc"
                                    "cher.fm"}) {
        SCOPED_TRACE(unspellable);
        LinkFixture fixture;
        Listener listener;
        useAddress(listener);
        EXPECT_FALSE(fixture.command().fGenerateMifFile(path(unspellable), path("/t/a.mif")));
        listener.fStop();
        EXPECT_TRUE(listener.requests.empty());
        EXPECT_EQ(fixture.command().aMessage().view(), english(kMsgFrameMifFailed));
    }
}

// Without a display and with no usable cached address the client cannot be found: result 2,
// at once, and nothing is started.
TEST(framepPlatformCmdTest, NoDisplayNoAddress) {
    const NoDisplay noDisplay;
    struct Case {
        const char* name;
        const char* host;
        const char* port;
    } cases[] = {
        {"empty cache", "", ""},
        {"a listener gone", "127.0.0.1", "1"},
        {"an address off this host", "192.0.2.1", "5000"},
        {"a host that does not resolve", "no-such-host.invalid", "5000"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        LinkFixture fixture;
        framepPlatformCmd::smHost = bString(one.host);
        framepPlatformCmd::smPort = bString(one.port);
        frameMsgToks::ErrToken result = frameMsgToks::eErrNone;
        bString message;
        EXPECT_FALSE(fixture.platform().fConnect(frameMsgToks::eCmdShutdown, bString("\n\n"),
                                                 message, result));
        EXPECT_EQ(result, frameMsgToks::eErrRPC);
        EXPECT_EQ(message.view(), english(kMsgFrameNoLink));
        EXPECT_FALSE(fixture.command().fGenerateMifFile(path("/d/a.fm"), path("/t/a.mif")));
        EXPECT_EQ(fixture.command().aMessage().view(),
                  english(kMsgFrameNoLink) + english(kMsgFrameMifFailed));
        EXPECT_TRUE(framepPlatformCmd::smPort.isNull());
    }
}

// A command object without a platform part (no factory installed, or not the main program)
// cannot reach FrameMaker; a copy carries the error text and never a platform part.
TEST(framepPlatformCmdTest, CommandWithoutPlatformAndCopies) {
    LinkTestApp app;
    frameCommand::sfSetPlatformFactory(nullptr);
    frameApp engine(vdtApp::eMainProgram);
    frameCommand& command = engine.aCommand();
    ASSERT_EQ(command.aPlatform(), nullptr);
    EXPECT_FALSE(command.fSetConditions(path("/t/a.mif"), list({"A"})));
    EXPECT_EQ(command.aMessage().view(),
              english(kMsgFrameNoLink) + english(kMsgFrameConditionsFailed));

    LinkFixture fixture;
    ASSERT_NE(fixture.command().aPlatform(), nullptr);
    EXPECT_FALSE(fixture.command().fViewFile(path("/d/\n")));
    const frameCommand copy(fixture.command());
    EXPECT_EQ(copy.aPlatform(), nullptr);
    EXPECT_EQ(copy.aMessage().view(), english(kMsgFrameViewFailed));
    frameCommand assigned;
    assigned = fixture.command();
    EXPECT_EQ(assigned.aPlatform(), nullptr);
    EXPECT_EQ(assigned.aMessage().view(), english(kMsgFrameViewFailed));
}

// A failure through the link, as the log and the generation's error show it: the document's
// name first, the link's message on its own line when it begins with one; a cancel alone.
TEST(framepPlatformCmdTest, AFailureNamesItsDocument) {
    struct Case {
        const char* document;
        const char* message;
        const char* text;
    } cases[] = {
        {"/d/B\xc3\xbc"
         "cher/notes.fm",
         "FrameMaker encountered an error.", "notes.fm: FrameMaker encountered an error."},
        {"/d/frame.fm", "\nFrameMaker was unable to generate\nthe specified image file.",
         "frame.fm:\nFrameMaker was unable to generate\nthe specified image file."},
        {"/d/a.fm", "User cancelled last operation.", "User cancelled last operation."},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(frameDocumentFailure(path(one.document), bString(one.message)).view(), one.text);
    }
}

TEST(framepPlatformCmdTest, TokenTexts) {
    const char* commands[] = {
        "Gen PSFile", "Gen MifFile", "View File", "Set Conditions", "Set XRefFormats", "Shutdown",
        "",           "Unknown",     "Error"};
    for (int value = 0; value < 9; ++value) {
        EXPECT_STREQ(frameMsgToks::sfText(static_cast<frameMsgToks::CmdToken>(value)),
                     commands[value]);
    }
    const char* results[] = {
        "None", "Frame", "RPC", "Failed Client Exec", "Bad Client", "Bad Print Driver", ""};
    for (int value = 0; value < 7; ++value) {
        EXPECT_STREQ(frameMsgToks::sfText(static_cast<frameMsgToks::ErrToken>(value)),
                     results[value]);
    }
    EXPECT_STREQ(frameMsgToks::sfText(static_cast<frameMsgToks::CmdToken>(9)), "");
    EXPECT_STREQ(frameMsgToks::sfText(static_cast<frameMsgToks::ErrToken>(-1)), "");
}

// The host is the first and the port the second run without colons; what is missing is empty.
TEST(framepPlatformCmdTest, SplitBinding) {
    struct Case {
        const char* value;
        const char* host;
        const char* port;
    } cases[] = {
        {"box:1050", "box", "1050"},
        {"box:1050:extra", "box", "1050"},
        {"::box::1050", "box", "1050"},
        {"box", "box", ""},
        {"", "", ""},
        {":::", "", ""},
    };
    for (const Case& one : cases) {
        bString host;
        bString port;
        framepSplitBinding(bString(one.value), host, port);
        EXPECT_EQ(host.view(), one.host) << one.value;
        EXPECT_EQ(port.view(), one.port) << one.value;
    }
}

}  // namespace
