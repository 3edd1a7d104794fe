/*
 * Drives a FrameMaker session over one stream socket. A host call builds a "CALL" message, fCall
 * sends it and blocks for the "RET", and an Answer then reads the result fields in the order the
 * session sent them. Events take another path: fService asks with "WAIT" and returns at most one
 * event, and fEventDone reports it handled. Turn-taking is strict, since a message of the wrong
 * kind closes the channel. Closing leaves fd at -1, so later calls already fail in fSend.
 * fdkConnectChannel creates the instance from an environment variable and installs it as the host.
 */
#include "fdkChannelHost.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <memory>

#include "link/vfcSockStream.h"

namespace {

// The error number of a call that could not reach the session.
constexpr int kNoSession = -1;
// How long a service step waits for an event.
constexpr int kServiceWait = 1000;
// How long the session may take to answer a "CANCEL" or to finish an event it began to send: it
// does either at once, so a session silent this long is gone.
constexpr int kAnswerWait = 10000;

// The descriptors of a mask: bits 0 to 31.
std::vector<pollfd> maskDescriptors(long mask) {
    std::vector<pollfd> polled;
    for (int fd = 0; fd < 32; ++fd) {
        // The shift is done on a long, because shifting an int to bit 31 would reach its sign bit.
        // A mask of 0x28 yields descriptors 3 and 5.
        if ((mask & (1L << fd)) != 0) {
            polled.push_back(pollfd{fd, POLLIN, 0});
        }
    }
    return polled;
}

// Polls the descriptors and folds the ready ones back into a mask: of 3 and 5 with only 5
// readable, the result is 0x20. A hang-up or error counts as ready too, so that the client reads
// the descriptor and learns of it. An empty list gives 0 without polling.
long readyDescriptors(std::vector<pollfd>& polled, int milliseconds) {
    long ready = 0;
    int n;
    do {
        n = polled.empty() ? 0 : ::poll(polled.data(), polled.size(), milliseconds);
    } while (n < 0 && errno == EINTR);
    for (const pollfd& one : polled) {
        if (n > 0 && (one.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            ready |= 1L << one.fd;
        }
    }
    return ready;
}

}  // namespace

fdkChannelHost::fdkChannelHost(int fd) : fd(fd) {}

fdkChannelHost::~fdkChannelHost() {
    if (fd >= 0) {
        ::close(fd);
    }
    // Uninstalls itself only while it is the current host, so a host installed later stays in
    // place.
    if (fdkCurrentHost() == this) {
        fdkSetHost(nullptr);
    }
}

// Ends the channel after a failure. Calling it again is harmless, as fd is already -1 and is not
// closed twice.
void fdkChannelHost::fCloseChannel() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    lastErrno = kNoSession;
    FA_bailout = 1;
}

bool fdkChannelHost::fSend(const fdkMessage& message) {
    if (fd < 0) {
        return false;
    }
    std::string frame = message.fFrame();
    std::string_view rest(frame);
    // A stream socket may accept only part of the frame, so the rest is sent until nothing
    // remains.
    while (!rest.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the process.
        const ssize_t n = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            fCloseChannel();
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool fdkChannelHost::fReceive(fdkMessage& message, int milliseconds) {
    // The deadline is fixed once, so a message that trickles in cannot extend the wait with each
    // piece.
    const long long deadline = milliseconds < 0 ? -1 : vfcpNowMilliseconds() + milliseconds;
    std::string payload;
    while (fd >= 0) {
        // Bytes already buffered are tried before the socket: one recv may have brought more than
        // one frame, and waiting for new data could then block.
        switch (frames.fNext(payload)) {
            case fdkFrameReader::Whole:
                if (fdkMessage::sfParse(payload, message)) {
                    return true;
                }
                fCloseChannel();
                return false;
            case fdkFrameReader::Malformed:
                fCloseChannel();
                return false;
            case fdkFrameReader::Incomplete:
                break;
        }
        // Without a deadline this wait is skipped and the recv below blocks by itself.
        if (deadline >= 0 && (vfcpWaitReadable(fd, deadline) & (POLLIN | POLLHUP | POLLERR)) == 0) {
            fCloseChannel();
            return false;
        }
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A count of 0 means the peer has closed its end, which is treated like an error.
        if (n <= 0) {
            fCloseChannel();
            return false;
        }
        frames.fAppend(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    return false;
}

// An answer begins with "RET" and the call's error number, which goes to lastErrno; the result
// fields stay in the reader for the caller. The wait has no limit. Another message arriving here,
// an event included, closes the channel.
bool fdkChannelHost::fCall(const fdkMessage& call, Answer& answer) {
    int number = 0;
    if (!fSend(call) || !fReceive(answer.message, -1)) {
        return false;
    }
    if (answer.message.aName() != "RET" || !answer.reader.fInt(number)) {
        fCloseChannel();
        return false;
    }
    lastErrno = number;
    answer.arrived = true;
    return true;
}

// Judges one read of a field. A failed read of an answer that did arrive closes the channel and
// clears arrived, so the reads that follow give their defaults. An answer that never arrived just
// reports false.
bool fdkChannelHost::Answer::fCheck(bool read) {
    if (arrived && !read) {
        arrived = false;
        host.fCloseChannel();
    }
    return arrived;
}

int fdkChannelHost::Answer::fInt() {
    int number = 0;
    return fCheck(arrived && reader.fInt(number)) ? number : kNoSession;
}

fdkObj fdkChannelHost::Answer::fObj() {
    fdkObj object = 0;
    return fCheck(arrived && reader.fObj(object)) ? object : 0;
}

std::string fdkChannelHost::Answer::fText() {
    std::string text;
    return fCheck(arrived && reader.fText(text)) ? text : std::string();
}

fdkValues fdkChannelHost::Answer::fValues() {
    fdkValues values;
    return fCheck(arrived && reader.fValues(values)) ? values : fdkValues();
}

fdkTextLoc fdkChannelHost::Answer::fLoc() {
    fdkTextLoc loc{0, 0};
    return fCheck(arrived && reader.fLoc(loc)) ? loc : fdkTextLoc{0, 0};
}

fdkTextRange fdkChannelHost::Answer::fRange() {
    fdkTextRange range{};
    return fCheck(arrived && reader.fRange(range)) ? range : fdkTextRange{};
}

std::vector<fdkItem> fdkChannelHost::Answer::fItems() {
    std::vector<fdkItem> items;
    return fCheck(arrived && reader.fItems(items)) ? items : std::vector<fdkItem>();
}

// The text comes from the session's answer; when none arrived, a fixed error text takes its place.
std::string fdkChannelHost::fStartUp() {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("StartUp"), answer);
    return answer.aArrived() ? answer.fText() : "no FrameMaker session";
}

// Says "BYE" and closes without waiting for a reply. Unlike fCloseChannel it does not set
// FA_bailout itself, as this end is requested.
void fdkChannelHost::fShutDown() {
    fSend(fdkMessage("BYE"));
    // A failed send has already closed the descriptor.
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    lastErrno = kNoSession;
}

void fdkChannelHost::fConsole(std::string_view text) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Console").fAdd(text), answer);
}

// Waits for an event, a ready client descriptor or the end of kServiceWait, whichever comes first.
// A lost channel yields a Quit event with ready at 0; a withdrawn wait yields an empty list.
std::vector<fdkEvent> fdkChannelHost::fService(long mask, long& ready) {
    std::vector<fdkEvent> events;
    std::vector<pollfd> polled = maskDescriptors(mask);
    ready = 0;
    if (!fSend(fdkMessage("WAIT"))) {
        return {fdkEvent{fdkEvent::Quit, 0}};
    }
    // The channel's own descriptor may lie above the mask's 32 bits: it is polled last.
    polled.push_back(pollfd{fd, POLLIN, 0});
    int n;
    do {
        n = ::poll(polled.data(), polled.size(), kServiceWait);
    } while (n < 0 && errno == EINTR);
    const bool channelReady = n > 0 && (polled.back().revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    // The channel's entry must go before readyDescriptors, which shifts by the descriptor number
    // and could exceed the width of a long.
    polled.pop_back();
    fdkMessage message;
    // Nothing came from the session in time, so the open "WAIT" is withdrawn.
    if (!channelReady && !fSend(fdkMessage("CANCEL"))) {
        return {fdkEvent{fdkEvent::Quit, 0}};
    }
    // After a "CANCEL" exactly one message comes: "NONE", or the event that crossed it. The
    // session sends either at once and whole, so one that keeps it waiting is gone.
    if (!fReceive(message, kAnswerWait)) {
        return {fdkEvent{fdkEvent::Quit, 0}};
    }
    fdkEvent event;
    if (fdkEventOf(message, event)) {
        events.push_back(event);
    } else if (channelReady || message.aName() != "NONE" || message.aFields().size() != 1) {
        fCloseChannel();
        return {fdkEvent{fdkEvent::Quit, 0}};
    }
    // Polled afresh without waiting, because the first results may be outdated once the message
    // has been received.
    ready = readyDescriptors(polled, 0) & mask;
    return events;
}

void fdkChannelHost::fEventDone(const fdkEvent& event) {
    // Quit gets no "DONE": fService also makes that event up itself when the channel is gone.
    if (event.kind != fdkEvent::Quit) {
        fSend(fdkMessage("DONE"));
    }
}

void fdkChannelHost::fControl(bool taking) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Control").fAdd(taking ? 1 : 0), answer);
}

fdkValues fdkChannelHost::fOpenDefaults() {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("OpenDefaults"), answer);
    return answer.fValues();
}

fdkValues fdkChannelHost::fSaveDefaults() {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("SaveDefaults"), answer);
    return answer.fValues();
}

int fdkChannelHost::fPathKind(std::string_view path) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("PathKind").fAdd(path), answer);
    const int kind = answer.fInt();
    // A failed call gives -1, which is reported as kind 0.
    return kind < 0 ? 0 : kind;
}

// The handle is read before the status list, matching the field order of the answer. A malformed
// list clears arrived, so the handle already read is dropped and 0 returned. On failure status is
// overwritten with an empty list.
fdkObj fdkChannelHost::fOpen(std::string_view path, const fdkValues& settings, fdkValues& status) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Open").fAdd(path).fAdd(settings), answer);
    const fdkObj doc = answer.fObj();
    status = answer.fValues();
    return answer.aArrived() ? doc : 0;
}

// Reads its answer as fOpen does, and likewise returns 0 if either field is malformed.
fdkObj fdkChannelHost::fSave(fdkObj doc, std::string_view path, const fdkValues& settings,
                             fdkValues& status) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Save").fAdd(doc).fAdd(path).fAdd(settings), answer);
    const fdkObj saved = answer.fObj();
    status = answer.fValues();
    return answer.aArrived() ? saved : 0;
}

std::string fdkChannelHost::fStatusText(bool save, const fdkValues& status) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("StatusText").fAdd(save ? 1 : 0).fAdd(status), answer);
    return answer.fText();
}

int fdkChannelHost::fClose(fdkObj doc, int flags) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Close").fAdd(doc).fAdd(flags), answer);
    return answer.fInt();
}

int fdkChannelHost::fPrint(fdkObj doc) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Print").fAdd(doc), answer);
    return answer.fInt();
}

// The property travels as a list of one value. No result is read; a failure shows only in
// lastErrno.
void fdkChannelHost::fSet(fdkObj doc, fdkObj obj, const fdkValue& value, std::string_view call) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Set").fAdd(doc).fAdd(obj).fAdd(fdkValues{value}).fAdd(call),
          answer);
}

int fdkChannelHost::fGetInt(fdkObj doc, fdkObj obj, int property) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("GetInt").fAdd(doc).fAdd(obj).fAdd(property), answer);
    // When no answer arrived the result is 0, not the -1 of fInt, which could pass for a property
    // value.
    return answer.aArrived() ? answer.fInt() : 0;
}

fdkObj fdkChannelHost::fGetId(fdkObj doc, fdkObj obj, int property) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("GetId").fAdd(doc).fAdd(obj).fAdd(property), answer);
    return answer.fObj();
}

// The answer holds a flag, 1 when the property exists, and then a text. The text field must be
// there even when the flag is not 1, since failing to read it closes the channel.
bool fdkChannelHost::fGetString(fdkObj doc, fdkObj obj, int property, std::string& value) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("GetString").fAdd(doc).fAdd(obj).fAdd(property), answer);
    const bool found = answer.fInt() == 1;
    value = answer.fText();
    return found && answer.aArrived();
}

fdkTextRange fdkChannelHost::fGetTextRange(fdkObj doc, fdkObj obj, int property) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("GetTextRange").fAdd(doc).fAdd(obj).fAdd(property), answer);
    return answer.fRange();
}

std::vector<fdkItem> fdkChannelHost::fGetText(fdkObj doc, fdkObj obj, int flags) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("GetText").fAdd(doc).fAdd(obj).fAdd(flags), answer);
    return answer.fItems();
}

fdkTextLoc fdkChannelHost::fAddText(fdkObj doc, fdkTextLoc loc, std::string_view text) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("AddText").fAdd(doc).fAdd(loc).fAdd(text), answer);
    // Without an answer the caller gets its own location back, as if nothing had been inserted.
    return answer.aArrived() ? answer.fLoc() : loc;
}

fdkValues fdkChannelHost::fGetTextProps(fdkObj doc, fdkTextLoc loc) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("GetTextProps").fAdd(doc).fAdd(loc), answer);
    return answer.fValues();
}

void fdkChannelHost::fSetTextProps(fdkObj doc, fdkTextRange range, const fdkValues& props) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("SetTextProps").fAdd(doc).fAdd(range).fAdd(props), answer);
}

int fdkChannelHost::fDelete(fdkObj doc, fdkObj obj) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Delete").fAdd(doc).fAdd(obj), answer);
    return answer.fInt();
}

int fdkChannelHost::fUpdateXRefs(fdkObj doc, int flags) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("UpdateXRefs").fAdd(doc).fAdd(flags), answer);
    return answer.fInt();
}

std::string fdkChannelHost::fClientName() {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("ClientName"), answer);
    return answer.fText();
}

int fdkChannelHost::fNotification(int notification, int state) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Notification").fAdd(notification).fAdd(state), answer);
    return answer.fInt();
}

fdkObj fdkChannelHost::fNamedObject(fdkObj doc, int type, std::string_view name) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("NamedObject").fAdd(doc).fAdd(type).fAdd(name), answer);
    return answer.fObj();
}

fdkObj fdkChannelHost::fDefineMenu(std::string_view tag, std::string_view label) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("DefineMenu").fAdd(tag).fAdd(label), answer);
    return answer.fObj();
}

fdkObj fdkChannelHost::fDefineCommand(int command, std::string_view tag, std::string_view label,
                                      std::string_view shortcut) {
    Answer answer(*this);
    fCall(
        fdkMessage("CALL").fAdd("DefineCommand").fAdd(command).fAdd(tag).fAdd(label).fAdd(shortcut),
        answer);
    return answer.fObj();
}

// The last field tells the session whether item is a menu (1) or a command (0).
int fdkChannelHost::fAddToMenu(fdkObj menu, fdkObj item, bool isMenu) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("AddToMenu").fAdd(menu).fAdd(item).fAdd(isMenu ? 1 : 0), answer);
    return answer.fInt();
}

int fdkChannelHost::fAlert(std::string_view message, int type) {
    Answer answer(*this);
    fCall(fdkMessage("CALL").fAdd("Alert").fAdd(message).fAdd(type), answer);
    return answer.fInt();
}

// A repeated call installs the kept channel again, but returns null once that channel has closed.
// A failed first attempt keeps nothing, so the next call reads the variable anew.
fdkHost* fdkConnectChannel() {
    // The one channel of this process, kept until it ends.
    static std::unique_ptr<fdkChannelHost> channel;
    if (channel != nullptr) {
        fdkSetHost(channel.get());
        return channel->aOpen() ? channel.get() : nullptr;
    }
    const char* text = std::getenv("FMHOST_CHANNEL");
    int fd = -1;
    if (text == nullptr) {
        return nullptr;
    }
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), fd);
    struct stat info {};
    // The whole text must be a number: "7" passes, "7x" leaves a rest and "-1" is negative. The
    // number must also name an open socket, because the host takes ownership and will close it.
    if (error != std::errc() || end != view.data() + view.size() || fd < 0 ||
        ::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return nullptr;
    }
    channel = std::make_unique<fdkChannelHost>(fd);
    fdkSetHost(channel.get());
    return channel.get();
}
