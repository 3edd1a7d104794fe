// The channel between fmhost and its clients: the message format byte for byte, malformed
// input, and the API library's channel back end against a session served over a socket pair.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "FdkTestSupport.h"
#include "fdkChannelHost.h"
#include "fdkChannelMessage.h"
#include "fmhostCalls.h"

namespace {

// The session's end of a channel for one test: answers calls on the session, hands out the
// events given to it, one per "WAIT", and answers a "CANCEL" of an open "WAIT" with "NONE".
class ServedSession {
  public:
    // Serving starts at once on a thread of its own, so the test can make blocking API calls on
    // the other end. The session must outlive this object, and the descriptor is closed in the
    // destructor.
    ServedSession(fdkSession& session, int fd) : session(session), fd(fd) {
        thread = std::thread([this] { fServe(); });
    }
    // The shutdown wakes the thread from a blocked recv, which ends its loop. The descriptor is
    // closed only after the join, so the thread can't read from a number that has been reused.
    ~ServedSession() {
        ::shutdown(fd, SHUT_RDWR);
        thread.join();
        ::close(fd);
    }
    // Queued before the client's service step that takes them.
    std::vector<fdkEvent> events;
    // A raw frame sent instead of the next event.
    std::string rawEvent;
    std::atomic<int> dones{0};
    std::atomic<int> byes{0};

  private:
    // MSG_NOSIGNAL makes a send to a client that is gone fail instead of raising SIGPIPE, which
    // would end the test program.
    void fSend(const std::string& frame) { ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL); }
    // Runs on the serving thread until recv reports the end of the stream or an error. A failing
    // ASSERT_TRUE returns from here and so ends the serving.
    void fServe() {
        fdkFrameReader frames;
        bool waiting = false;
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
            // A stream socket keeps no message boundaries: one read may bring part of a frame or
            // several, so the bytes are collected and every whole frame is taken before the next
            // read.
            frames.fAppend(std::string_view(buffer, static_cast<std::size_t>(n)));
            std::string payload;
            while (frames.fNext(payload) == fdkFrameReader::Whole) {
                fdkMessage message;
                ASSERT_TRUE(fdkMessage::sfParse(payload, message));
                fdkMessage answer;
                if (message.aName() == "CALL") {
                    ASSERT_TRUE(fmhostAnswerCall(session, message, answer));
                    fSend(answer.fFrame());
                } else if (message.aName() == "WAIT" && !rawEvent.empty()) {
                    // Comes before the queued events and is not cleared, so each further "WAIT"
                    // gets the same raw frame.
                    fSend(rawEvent);
                } else if (message.aName() == "WAIT" && !events.empty()) {
                    fSend(fdkEventMessage(events.front()).fFrame());
                    events.erase(events.begin());
                } else if (message.aName() == "WAIT") {
                    // Nothing is sent yet: the client stays in its service step until it cancels.
                    waiting = true;
                } else if (message.aName() == "CANCEL" && waiting) {
                    // A "CANCEL" that crosses an event already sent finds no open wait and gets no
                    // answer, since the event has answered that wait. A "NONE" here would be left
                    // over for the client's next exchange.
                    waiting = false;
                    fSend(fdkMessage("NONE").fFrame());
                } else if (message.aName() == "DONE") {
                    ++dones;
                } else if (message.aName() == "BYE") {
                    ++byes;
                }
            }
        }
    }
    fdkSession& session;
    int fd;
    std::thread thread;
};

// Puts a channel between the API and the inherited session: the F_Api calls go to the channel
// host, cross the socket pair as frames and are carried out on the session by the serving thread.
class FdkChannelTest : public FdkSessionTest {
  protected:
    void SetUp() override {
        FdkSessionTest::SetUp();
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        channel = std::make_unique<fdkChannelHost>(ends[0]);
        served = std::make_unique<ServedSession>(session, ends[1]);
        // Replaces the session that the base SetUp installed as host, so that no call reaches it
        // directly.
        fdkSetHost(channel.get());
    }
    // The API lets go of the channel before it is destroyed, and the serving thread is joined
    // before the session it refers to goes away. A test may already have reset the served end; a
    // second reset does nothing.
    void TearDown() override {
        fdkSetHost(nullptr);
        channel.reset();
        served.reset();
        FdkSessionTest::TearDown();
    }
    // What a client does to a document: its variables into text, a condition hidden, a format
    // set, the open and save status printed; the bytes saved.
    std::string fEditAndSave(const std::string& doc, const std::string& saved) {
        std::vector<int> status;
        const fdkObj handle = fOpen(doc, &status);
        EXPECT_NE(handle, 0u);
        // Variables go first because this deletes objects and inserts text, which exercises
        // handles, text items and locations in both directions.
        fConvertVariables(handle);
        const fdkObj condition = F_ApiGetId(handle, handle, 124);
        F_ApiSetInt(handle, condition, 1139, 0);
        char* name = F_ApiGetString(handle, condition, 20);
        EXPECT_STREQ(name, "Comment");
        F_Free(name);
        const fdkObj format = F_ApiGetId(handle, handle, 118);
        F_ApiSetString(handle, format, 1050, "<$pagenum>\t\xe9");
        EXPECT_EQ(F_ApiUpdateXRefs(handle, 15), 0);
        EXPECT_TRUE(fSave(handle, saved));
        fdkPropVals* returned = nullptr;
        fdkPropVals settings = F_ApiGetOpenDefaultParams();
        // This open is meant to fail: it yields a status list worth printing, and the no-such-file
        // status 100 shows up negated in FA_errno.
        F_ApiOpen(fPath("missing.mif").c_str(), &settings, &returned);
        EXPECT_EQ(FA_errno, -100);
        F_ApiPrintOpenStatus(returned);
        F_ApiDeallocatePropVals(returned);
        F_Free(returned);
        F_ApiDeallocatePropVals(&settings);
        const fdkObj menu = F_ApiDefineMenu("TESTMenu", "Test");
        EXPECT_EQ(F_ApiAddCommandToMenu(menu, F_ApiDefineCommand(1, "TESTCommand", "T", "")), 0);
        // The line break checks that a control character in an argument crosses the channel
        // intact.
        EXPECT_EQ(F_ApiAlert("a\nb", 3), 0);
        EXPECT_EQ(F_ApiClose(handle, 1), 0);
        return fdkReadAll(saved);
    }

    std::unique_ptr<fdkChannelHost> channel;
    std::unique_ptr<ServedSession> served;
};

}  // namespace

TEST(FdkChannelMessageTest, FieldsAndFramesAreWrittenExactly) {
    fdkMessage call("CALL");
    // Each field is its byte count, a colon and its bytes. A value list starts with its count,
    // here "1:2"; each value then gives its number, "i" or "s" for its kind, and its content, so
    // the first one reads "1:2", "1:i", "1:1". The colon in "x:y" does no harm because the count 3
    // decides where the field ends.
    call.fAdd("Open").fAdd("/a b.mif").fAdd(fdkValues{{2, false, 1, {}}, {30, true, 0, "x:y"}});
    EXPECT_EQ(call.fPayload(), "4:CALL4:Open8:/a b.mif1:21:21:i1:12:301:s3:x:y");
    // The frame puts the payload's length, 46 bytes, right-aligned in eight characters before it.
    EXPECT_EQ(call.fFrame(), "      46" + call.fPayload());
    // The payload is 5 + 4 + 2 = 11 bytes; an empty text still takes a field, "0:".
    EXPECT_EQ(fdkMessage("RET").fAdd(-1).fAdd("").fFrame(),
              "      11"
              "3:RET2:-10:");

    fdkMessage back;
    ASSERT_TRUE(fdkMessage::sfParse(call.fPayload(), back));
    // Starts at field 2, behind "CALL" and "Open"; fEnd then confirms that the path and the values
    // used up all the rest.
    fdkMessageReader reader(back, 2);
    std::string path;
    fdkValues values;
    ASSERT_TRUE(reader.fText(path) && reader.fValues(values));
    EXPECT_TRUE(reader.fEnd());
    EXPECT_EQ(path, "/a b.mif");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].text, "x:y");
    EXPECT_TRUE(values[1].isString);
}

TEST(FdkChannelMessageTest, MalformedPayloadsAndFieldsAreRefused) {
    const char* payloads[] = {
        "",           // no field
        "4:CAL",      // a field that ends early
        "x:ab",       // a length that is no number
        "-1:",        // a negative length
        "+1:a",       // a signed one
        "4:WAIT3",    // bytes behind the last field
        "12345678:",  // a length longer than any frame
        "4:WAIT:",    // a colon where a length belongs
    };
    // A refused payload must leave no fields behind, not even those read before the fault, as
    // "WAIT" in "4:WAIT3".
    for (const char* payload : payloads) {
        fdkMessage message;
        EXPECT_FALSE(fdkMessage::sfParse(payload, message)) << payload;
        EXPECT_TRUE(message.aFields().empty()) << payload;
    }
    // Readers refuse fields of the wrong kind and counts beyond the fields present.
    const struct {
        const char* payload;
        // Lambdas without captures convert to this plain function pointer, so each row can bring
        // its own read.
        bool (*read)(fdkMessageReader&);
    } reads[] = {
        {"3:RET3:1.5",
         [](fdkMessageReader& r) {
             int n;
             return r.fInt(n);
         }},
        {"3:RET11:99999999999",
         [](fdkMessageReader& r) {
             int n;
             return r.fInt(n);
         }},
        {"3:RET2:-1",
         [](fdkMessageReader& r) {
             fdkObj o;
             return r.fObj(o);
         }},
        {"3:RET10:1000000000",
         [](fdkMessageReader& r) {
             fdkValues v;
             return r.fValues(v);
         }},
        {"3:RET1:11:21:x1:3",
         [](fdkMessageReader& r) {
             fdkValues v;
             return r.fValues(v);
         }},
        {"3:RET1:21:01:11:a1:0",
         [](fdkMessageReader& r) {
             std::vector<fdkItem> i;
             return r.fItems(i);
         }},
    };
    // Every payload here parses as a message, so the refusal comes from the reader. 99999999999 is
    // a number but too large for an int, whereas 1000000000 fits one and fails as a count with no
    // fields behind it; "x" is neither of the value kinds "i" and "s".
    for (const auto& c : reads) {
        fdkMessage message;
        ASSERT_TRUE(fdkMessage::sfParse(c.payload, message)) << c.payload;
        fdkMessageReader reader(message);
        EXPECT_FALSE(c.read(reader)) << c.payload;
    }
}

TEST(FdkChannelMessageTest, FramesAreTakenWholeAndStrictly) {
    fdkFrameReader frames;
    std::string payload;
    // These eight characters are a complete length field, but none of the 6 payload bytes has
    // arrived. The next append brings them together with a second whole frame, which must stay
    // buffered until the following fNext.
    frames.fAppend("       6");
    EXPECT_EQ(frames.fNext(payload), fdkFrameReader::Incomplete);
    frames.fAppend("4:WAIT       86:CANCEL");
    ASSERT_EQ(frames.fNext(payload), fdkFrameReader::Whole);
    EXPECT_EQ(payload, "4:WAIT");
    ASSERT_EQ(frames.fNext(payload), fdkFrameReader::Whole);
    EXPECT_EQ(payload, "6:CANCEL");
    EXPECT_EQ(frames.fNext(payload), fdkFrameReader::Incomplete);

    // Each field is eight characters long and is refused on its own, before any payload arrives.
    // 1048577 is 2^20 + 1, a well-formed number that is too large.
    for (const char* field : {"     -12", "  1 2   ", "xxxxxxxx", " 1048577", "        "}) {
        fdkFrameReader bad;
        bad.fAppend(field);
        EXPECT_EQ(bad.fNext(payload), fdkFrameReader::Malformed) << field;
    }
}

TEST(FdkChannelMessageTest, EventsReadBackAndOthersAreNone) {
    // Quit has no number in its message, so it must read back as 0.
    for (const fdkEvent event : {fdkEvent{fdkEvent::Initialize, 1}, fdkEvent{fdkEvent::Command, 7},
                                 fdkEvent{fdkEvent::Quit, 0}}) {
        fdkEvent back;
        ASSERT_TRUE(fdkEventOf(fdkEventMessage(event), back));
        EXPECT_EQ(back.kind, event.kind);
        EXPECT_EQ(back.number, event.number);
    }
    EXPECT_EQ(fdkEventMessage(fdkEvent{fdkEvent::Command, 7}).fPayload(), "7:COMMAND1:7");
    // In turn: a number missing, a number too many, a number that is none, and two messages that
    // are no events. All of them parse, so fdkEventOf has to refuse them.
    for (const char* payload : {"4:INIT", "4:QUIT1:1", "7:COMMAND1:x", "4:NONE", "3:RET1:0"}) {
        fdkMessage message;
        ASSERT_TRUE(fdkMessage::sfParse(payload, message));
        fdkEvent event;
        EXPECT_FALSE(fdkEventOf(message, event)) << payload;
    }
}

TEST_F(FdkSessionTest, ServiceRefusesDescriptorsBeyondTheMask) {
    // Sets bits 40 and 0, as the shift binds before the "|". The valid bit 0 doesn't save the
    // call: the whole step is refused, the mask cleared and no event delivered.
    long mask = 1L << 40 | 1;
    EXPECT_EQ(F_ApiService(&mask), -1);
    EXPECT_EQ(FA_errno, fdkErrBadParameter);
    EXPECT_EQ(mask, 0);
    EXPECT_TRUE(FdkCallbacks::initializations.empty());
}

TEST_F(FdkSessionTest, StartUpWithoutAChannelFindsNoSession) {
    fdkSetHost(nullptr);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // An open descriptor of the wrong kind, so that a check for a mere valid number would not be
    // enough.
    const std::string notASocket = std::to_string(pipeEnds[0]);
    for (const char* value :
         {static_cast<const char*>(nullptr), "", "12x", "-3", "999", notASocket.c_str()}) {
        // The null entry stands for an unset variable, which must give the same error as an empty
        // one.
        value == nullptr ? ::unsetenv("FMHOST_CHANNEL") : ::setenv("FMHOST_CHANNEL", value, 1);
        char* error = F_ApiStartUp();
        ASSERT_NE(error, nullptr);
        EXPECT_STREQ(error, "no FrameMaker session") << (value == nullptr ? "unset" : value);
        F_Free(error);
    }
    ::unsetenv("FMHOST_CHANNEL");
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST_F(FdkChannelTest, CallsOverTheChannelAreTheSessionsOwn) {
    // The same client work in process and over the channel: the same trace, console, alerts and
    // saved bytes.
    const std::string doc = fWrite("doc.mif", kFdkDocument);
    // Both runs save to the same path, because the path is part of what the traces compare. The
    // second run overwrites the file, so the first one's bytes are kept here.
    const std::string overChannel = fEditAndSave(doc, fPath("channel.mif"));
    const std::vector<std::string> channelTrace = session.aTrace();

    // A fresh session hands out its handles from 1 again, as the first did, so handles in the
    // traces can match.
    fdkSession inProcess;
    fdkSetHost(&inProcess);
    const std::string direct = fEditAndSave(doc, fPath("channel.mif"));
    EXPECT_EQ(overChannel, direct);
    EXPECT_EQ(channelTrace, inProcess.aTrace());
    EXPECT_EQ(session.aConsole(), inProcess.aConsole());
    EXPECT_EQ(session.aAlerts(), inProcess.aAlerts());
    // The tab is saved as \x09, the ">" is escaped, and the FrameRoman byte 0xE9 becomes the UTF-8
    // pair C3 88.
    EXPECT_NE(overChannel.find("<XRefDef `<$pagenum\\>\\x09 \xc3\x88'>"), std::string::npos);
}

TEST_F(FdkChannelTest, ServiceDeliversEventsAndReportsReadyDescriptors) {
    // One event answers one "WAIT", so these two take two service steps.
    served->events = {{fdkEvent::Initialize, 1}, {fdkEvent::Command, 4}};
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    ASSERT_LT(ready[0], 32);
    // The byte is never read, so the pipe's end stays ready through all the steps below.
    ASSERT_EQ(::write(ready[1], "x", 1), 1);
    long mask = 1L << ready[0];
    EXPECT_EQ(F_ApiService(&mask), 1);
    EXPECT_EQ(mask, 1L << ready[0]);
    // Service overwrites the mask with the ready descriptors, so it is set anew before each step.
    mask = 1L << ready[0];
    F_ApiService(&mask);
    EXPECT_EQ(FdkCallbacks::initializations, std::vector<int>{1});
    EXPECT_EQ(FdkCallbacks::commands, std::vector<int>{4});
    // With no event left, a ready descriptor cancels the wait and the session answers "NONE".
    mask = 1L << ready[0];
    EXPECT_EQ(F_ApiService(&mask), 1);
    EXPECT_EQ(FA_bailout, 0);
    EXPECT_EQ(FdkCallbacks::commands.size(), 1u);

    // The serving thread also uses this list. It can be filled here because the last wait was
    // answered with "NONE" and no other is open.
    served->events = {{fdkEvent::Quit, 0}};
    mask = 0;
    F_ApiService(&mask);
    EXPECT_EQ(FA_bailout, 1);
    F_ApiShutDown();
    served.reset();
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(FdkChannelTest, AGoneOrMalformedSessionSetsBailout) {
    // The frame itself is well formed, with a length of 2, but its payload "xx" has no field
    // length and is no message.
    served->rawEvent = "       2xx";
    long mask = 0;
    F_ApiService(&mask);
    EXPECT_EQ(FA_bailout, 1);
    EXPECT_FALSE(channel->aOpen());
    // Calls after that fail as calls without a session do.
    EXPECT_EQ(F_ApiOpen(fPath("x.mif").c_str(), nullptr, nullptr), 0u);
    EXPECT_EQ(FA_errno, fdkErrNoSession);
    // Close returns the error number itself, while the open above returns handle 0 and leaves the
    // number in FA_errno.
    EXPECT_EQ(F_ApiClose(0, 0), fdkErrNoSession);
}

TEST_F(FdkChannelTest, ASessionThatHangsUpSetsBailout) {
    served.reset();
    // An ordinary call notices the hang-up too, not just a service step: it returns 0 and sets the
    // flag that ends the client's loop.
    EXPECT_EQ(F_ApiGetId(0, 0, 51), 0u);
    EXPECT_EQ(FA_bailout, 1);
    long mask = 0;
    // With the session gone, this step must return instead of waiting for an event, and the flag
    // must stay set.
    F_ApiService(&mask);
    EXPECT_EQ(FA_bailout, 1);
}
