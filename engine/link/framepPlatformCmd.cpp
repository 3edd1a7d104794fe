#include "link/framepPlatformCmd.h"

#include <netinet/in.h>

#include <string_view>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "frameApp.h"
#include "frameLinkMessages.h"
#include "link/vfcHost.h"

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
    void fAddPath(const bFile& file) {
        bString path;
        fAdd(file.fDisplayAbsoluteName(path), false);
    }
    // With `blankWhenEmpty` an empty converted text is sent as one blank, so that the client
    // still pairs each name with its definition.
    void fAdd(const bString& text, bool blankWhenEmpty) {
        bString converted;
        frameAppInfo().fConvertDisplayToFDKInput(text, converted);
        refused_ = refused_ || breaksLines(text) || breaksLines(converted);
        if (blankWhenEmpty && converted.isNull()) {
            converted = " ";
        }
        text_.append(converted.view());
        text_.append("\n");
    }
    // The empty line that closes a list.
    void fEnd() { text_.append("\n"); }

    const bString& aText() const { return text_; }
    bool aRefused() const { return refused_; }

  private:
    bString text_;
    bool refused_ = false;
};

const bString& loadString(unsigned id) {
    return bAppInfo().fLoadString(id);
}

}  // namespace

framepPlatformCmd::framepPlatformCmd() = default;
framepPlatformCmd::~framepPlatformCmd() = default;

bool framepPlatformCmd::fPointAt(const bString& host, const bString& port) {
    sockaddr_in address{};
    return vfcpResolveAddress(port, host, address) && vfcpIsLocalPeer(address) &&
           rpc_.fConstruct(port, host);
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
    if (!binding_.fRead(value)) {
        result = frameMsgToks::eErrBadClient;
        return false;
    }
    bString host;
    bString port;
    framepSplitBinding(value, host, port);
    if (!fPointAt(host, port)) {
        result = frameMsgToks::eErrRPC;
        return false;
    }
    smHost = host;
    smPort = port;
    result = frameMsgToks::eErrNone;
    return true;
}

bool framepPlatformCmd::fConnect(const frameMsgToks::CmdToken command, const bString& parameters,
                                 bString& message, frameMsgToks::ErrToken& result) {
    bString request(frameMsgToks::sfText(command));
    request.append("\n");
    request.append(parameters.view());
    bString reply;
    bool exchanged = fInitSocket(result) && rpc_.fConnect(request, reply);
    if (!exchanged) {
        // The client may have moved (restarted on another port): look it up afresh once.
        smHost = bString();
        smPort = bString();
        if (fInitSocket(result)) {
            exchanged = rpc_.fConnect(request, reply);
            if (!exchanged) {
                result = frameMsgToks::eErrRPC;
            }
        }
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
    message.append(loadString(operationMessage).view());
    return false;
}

bool framepPlatformCmd::fGenerateImageFile(const bFile& source, const bFile& postScript,
                                           bString& message) {
    RequestLines lines;
    lines.fAddPath(source);
    lines.fAddPath(postScript);
    return fRequest(frameMsgToks::eCmdGenImageFile, lines.aText(), lines.aRefused(),
                    kMsgFrameImageFailed, message);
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
