#include "link/framepPlatformCmd.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bProcess.h"
#include "app/bpcEnvironment.h"
#include "files/bpStatusCache.h"
#include "frameApp.h"
#include "frameLinkMessages.h"
#include "link/vfcHost.h"
#include "read/frameMifReadMessages.h"

bString framepPlatformCmd::smHost;
bString framepPlatformCmd::smPort;

namespace {

// The link's message of each result, replacing the error text; 0 for none.
constexpr unsigned resultMessages[] = {0, kMsgFrameError, kMsgFrameNoLink, kMsgFrameLaunchFailed,
                                       kMsgFrameClientMissing};

// A byte that would end a parameter line early, or end the text where the encoding
// conversion stops reading.
bool breaksLines(const bString& text) {
    return text.view().find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos;
}

// A request's parameter text, one line per path, name or definition, each in the encoding
// FrameMaker expects. A text that would break the lines marks the whole request refused.
class RequestLines {
  public:
    // A path is the file system's bytes: it converts from the locale's encoding, or it cannot be
    // sent at all.
    void fAddPath(const bFile& file) {
        bString path;
        file.fDisplayAbsoluteName(path);
        bString converted;
        const bool named = frameAppInfo().fConvertLocaleToFDKInput(path, converted);
        fAppend(path, converted, !named, false);
    }
    // With `blankWhenEmpty` an empty converted text is sent as one blank, so that the client
    // still pairs each name with its definition.
    void fAdd(const bString& text, bool blankWhenEmpty) {
        bString converted;
        frameAppInfo().fConvertDisplayToFDKInput(text, converted);
        fAppend(text, converted, false, blankWhenEmpty);
    }
    // The empty line that closes a list.
    void fEnd() { text_.append("\n"); }

    const bString& aText() const { return text_; }
    bool aRefused() const { return refused_; }

  private:
    void fAppend(const bString& text, bString converted, bool refused, bool blankWhenEmpty) {
        refused_ = refused_ || refused || breaksLines(text) || breaksLines(converted);
        if (blankWhenEmpty && converted.isNull()) {
            converted = " ";
        }
        text_.append(converted.view());
        text_.append("\n");
    }

    bString text_;
    bool refused_ = false;
};

const bString& loadString(unsigned id) {
    return bAppInfo().fLoadString(id);
}

// Whether the file ends its PostScript: "%%EOF" anywhere in its last 30 bytes, or in the whole
// file when it is shorter. A file that cannot be read, or holds fewer bytes than the mark, is
// not complete yet.
bool endsItsPostScript(const bString& path) {
    constexpr std::string_view mark = "%%EOF";
    constexpr off_t tail = 30;
    const int fd = open(path.data(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool complete = false;
    struct stat info {};
    if (fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(mark.size())) {
        const off_t length = std::min(info.st_size, tail);
        char bytes[tail];
        const ssize_t got =
            pread(fd, bytes, static_cast<std::size_t>(length), info.st_size - length);
        complete = got > 0 && std::string_view(bytes, static_cast<std::size_t>(got)).find(mark) !=
                                  std::string_view::npos;
    }
    close(fd);
    return complete;
}

}  // namespace

framepPlatformCmd::framepPlatformCmd() {
    rpc_.fSetCancelCheck(sfCancelRequested);
}
framepPlatformCmd::~framepPlatformCmd() = default;

bool framepPlatformCmd::sfCancelRequested() {
    return bAppExists() && bAppInfo().fUpdateAbort();
}

bool framepPlatformCmd::fPointAt(const bString& host, const bString& port) {
    sockaddr_in address{};
    return vfcpResolveAddress(port, host, address) && vfcpIsLocalPeer(address) &&
           rpc_.fConstruct(port, host);
}

frameMsgToks::ErrToken framepPlatformCmd::fUseBinding(const bString& value) {
    bString host;
    bString port;
    framepSplitBinding(value, host, port);
    if (!fPointAt(host, port)) {
        return frameMsgToks::eErrRPC;
    }
    smHost = host;
    smPort = port;
    return frameMsgToks::eErrNone;
}

bool framepPlatformCmd::fInitSocket(frameMsgToks::ErrToken& result) {
    if (!smPort.isNull()) {
        if (fPointAt(smHost, smPort)) {
            result = frameMsgToks::eErrNone;
            return true;
        }
    }
    // Without a display no client could ever publish its binding: nothing is started.
    if (!binding_.fOpen()) {
        result = frameMsgToks::eErrRPC;
        return false;
    }
    bString value;
    if (binding_.fRead(value)) {
        result = fUseBinding(value);
        return result == frameMsgToks::eErrNone;
    }
    bAppInfo().fStartStatus(loadString(kMsgFrameStarting));
    // Watching starts before FrameMaker does, so that a client quicker than this program
    // cannot publish unseen.
    binding_.fWatch();
    result = sfStartFrameMaker() ? fAwaitClient() : frameMsgToks::eErrFailedClientExec;
    binding_.fUnwatch();
    bAppInfo().fEndStatus();
    return result == frameMsgToks::eErrNone;
}

bool framepPlatformCmd::sfStartFrameMaker() {
    bString program;
    for (const char* command : sStartCommands) {
        bString expanded(command);
        bpcUserEnvExpand(expanded);
        // What the look-up accepted is what runs, found along PATH or not.
        if (bProcess::IsExecutable(expanded, program)) {
            break;
        }
        program = expanded;
    }
    bSlistbString words;
    words.fInsert(program);
    bProcess process;
    // FrameMaker outlives this program: it holds none of this program's output, which a caller
    // may read through a pipe to its end (and whose reader may go before FrameMaker does).
    return process.fExecuteArgs(words, false, bProcess::eDiscardOutput);
}

frameMsgToks::ErrToken framepPlatformCmd::fAwaitClient() {
    arrived_ = false;
    timedOut_ = false;
    const std::int64_t deadline = clock_->fNowMs() + clock_->aStartWaitMs();
    for (;;) {
        unsigned long atom = 0;
        while (!arrived_ && binding_.fNextChange(atom)) {
            propertyEvent(atom);
        }
        if (arrived_) {
            break;
        }
        const std::int64_t left = deadline - clock_->fNowMs();
        if (left <= 0) {
            timerEvent();
            break;
        }
        binding_.fAwaitInput(static_cast<int>(std::min<std::int64_t>(left, sGuiUpdateMs)));
        if (sfCancelRequested()) {
            cancelled_ = true;
            return frameMsgToks::eErrBadClient;
        }
    }
    bString value;
    if (timedOut_ || !binding_.fRead(value)) {
        return frameMsgToks::eErrBadClient;
    }
    return fUseBinding(value);
}

void framepPlatformCmd::propertyEvent(unsigned long atom) {
    if (atom == binding_.aAtom()) {
        arrived_ = true;
    }
}

void framepPlatformCmd::timerEvent() {
    timedOut_ = true;
}

bool framepPlatformCmd::fExchange(const bString& request, bString& reply,
                                  frameMsgToks::ErrToken& result) {
    if (!fInitSocket(result)) {
        return false;
    }
    if (rpc_.fConnect(request, reply)) {
        return true;
    }
    cancelled_ = rpc_.aError() == vfcRPC::errCancelled;
    return false;
}

bool framepPlatformCmd::fConnect(const frameMsgToks::CmdToken command, const bString& parameters,
                                 bString& message, frameMsgToks::ErrToken& result) {
    bString request(frameMsgToks::sfText(command));
    request.append("\n");
    request.append(parameters.view());
    bString reply;
    cancelled_ = false;
    bool exchanged = fExchange(request, reply, result);
    if (!exchanged && !cancelled_) {
        // The client may have moved (restarted on another port): look it up afresh once.
        smHost = bString();
        smPort = bString();
        exchanged = fExchange(request, reply, result);
        if (!exchanged && result == frameMsgToks::eErrNone) {
            result = frameMsgToks::eErrRPC;
        }
    }
    if (cancelled_) {
        // The user's cancel, not a failure of the link: nothing is tried again, and the cancel
        // text stands alone.
        result = frameMsgToks::eErrRPC;
        message = bString(kMifCancelledText);
        return false;
    }
    if (exchanged) {
        result = reply.view() == frameMsgToks::sErrNone ? frameMsgToks::eErrNone
                                                        : frameMsgToks::eErrFrame;
    }
    const unsigned id = static_cast<std::size_t>(result) < std::size(resultMessages)
                            ? resultMessages[result]
                            : kMsgFrameNoLink;
    message = id == 0 ? bString() : loadString(id);
    return result == frameMsgToks::eErrNone;
}

bool framepPlatformCmd::fRequest(const frameMsgToks::CmdToken command, const bString& parameters,
                                 bool refused, unsigned operationMessage, bString& message) {
    if (refused) {
        message = loadString(operationMessage);
        return false;
    }
    frameMsgToks::ErrToken result = frameMsgToks::eErrNone;
    if (fConnect(command, parameters, message, result)) {
        return true;
    }
    if (!cancelled_) {
        message.append(loadString(operationMessage).view());
    }
    return false;
}

// Both paths travel absolute, and the wait watches that same absolute file: FrameMaker works
// in a folder of its own, against which a relative path would name another file.
bool framepPlatformCmd::fGenerateImageFile(const bFile& source, const bFile& postScript,
                                           bString& message) {
    RequestLines lines;
    lines.fAddPath(source);
    lines.fAddPath(postScript);
    if (!fRequest(frameMsgToks::eCmdGenImageFile, lines.aText(), lines.aRefused(),
                  kMsgFrameImageFailed, message)) {
        return false;
    }
    // The reply does not say that the file is complete: the wait does.
    message = bString();
    if (fWaitForPSFile(postScript)) {
        return true;
    }
    message = cancelled_ ? bString(kMifCancelledText) : loadString(kMsgFrameImageFailed);
    return false;
}

// A pause of the wait, then the cancel question; false when the user cancelled.
bool framepPlatformCmd::fPauseUncancelled() const {
    clock_->fPause();
    // FrameMaker goes on writing while the road waits: a status read before the pause (the
    // file it prints into) says nothing of the file after it.
    bcFilesChanged();
    cancelled_ = sfCancelRequested();
    return !cancelled_;
}

bool framepPlatformCmd::fWaitForPSFile(const bFile& postScript) const {
    cancelled_ = false;
    bFile file(postScript);
    // The caller may make the file, empty, before FrameMaker prints into it: until its first
    // bytes come it is as good as missing, and the 100 pauses for the print to appear apply.
    const auto missing = [&file] { return file.aNotFound() || file.aSize() == 0; };
    for (int pause = 0; missing() && pause < clock_->aAppearPauses(); ++pause) {
        if (!fPauseUncancelled()) {
            return false;
        }
        file.QueryStat();
    }
    if (missing()) {
        return false;
    }
    // Only polls without growth count: a file still being written is waited for as long as
    // it grows.
    std::int64_t lastSize = 0;
    int stalls = 0;
    bool complete = false;
    while (!complete && stalls < clock_->aStallPolls()) {
        complete = endsItsPostScript(file.aAbsPath());
        if (!complete) {
            if (!fPauseUncancelled()) {
                return false;
            }
            file.QueryStat();
            if (file.aSize() > lastSize) {
                lastSize = file.aSize();
            } else {
                ++stalls;
            }
        }
    }
    return complete;
}

bool framepPlatformCmd::fGenerateMifFile(const bFile& document, const bFile& mif,
                                         bString& message) {
    RequestLines lines;
    lines.fAddPath(document);
    lines.fAddPath(mif);
    return fRequest(frameMsgToks::eCmdGenMifFile, lines.aText(), lines.aRefused(),
                    kMsgFrameMifFailed, message);
}

bool framepPlatformCmd::fViewFile(const bFile& document, bString& message) {
    RequestLines lines;
    lines.fAddPath(document);
    lines.fEnd();
    if (lines.aRefused()) {
        message = loadString(kMsgFrameViewFailed);
        return false;
    }
    frameMsgToks::ErrToken result = frameMsgToks::eErrNone;
    if (fConnect(frameMsgToks::eCmdViewFile, lines.aText(), message, result)) {
        return true;
    }
    if (cancelled_) {
        return false;
    }
    if (result == frameMsgToks::eErrFrame) {
        // FrameMaker answered: it shows its own alert, so the caller shows no box; the log
        // keeps the failure from passing unnoticed.
        bString line(message);
        line.append(loadString(kMsgFrameViewFailed).view());
        bAppInfo().fLogMsg(line, bInt(1));
        message = bString();
        return true;
    }
    message.append(loadString(kMsgFrameViewFailed).view());
    return false;
}

bool framepPlatformCmd::fSetConditions(const bFile& mif, const bSlistbString& names,
                                       bString& message) {
    RequestLines lines;
    lines.fAddPath(mif);
    for (std::size_t i = 0; i < names.entries(); ++i) {
        names.fAt(bInt(static_cast<int>(i)));
        lines.fAdd(names.aKey(), false);
    }
    lines.fEnd();
    return fRequest(frameMsgToks::eCmdSetConditions, lines.aText(), lines.aRefused(),
                    kMsgFrameConditionsFailed, message);
}

bool framepPlatformCmd::fSetXREFs(const bFile& mif, const bSlistbString& names,
                                  const bSlistbString& definitions, bString& message) {
    RequestLines lines;
    lines.fAddPath(mif);
    for (std::size_t i = 0; i < names.entries(); ++i) {
        const bInt position(static_cast<int>(i));
        names.fAt(position);
        lines.fAdd(names.aKey(), true);
        lines.fAdd(definitions.fAt(position) ? definitions.aKey() : bString(), true);
    }
    lines.fEnd();
    return fRequest(frameMsgToks::eCmdSetXRefFormats, lines.aText(), lines.aRefused(),
                    kMsgFrameXRefFormatsFailed, message);
}

bool framepPlatformCmd::fShutdown(bString& message) {
    return fRequest(frameMsgToks::eCmdShutdown, bString("\n\n"), false, kMsgFrameShutdownFailed,
                    message);
}
