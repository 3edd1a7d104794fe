/*
 * Passes the link's calls on to the private part and turns a request's text into a command value
 * and two parameters. Opening a connection fills the three stored texts, which the accessors then
 * expose until the next opening, and closing it sends the result as text.
 */
#include "frameComReply.h"

#include "framePatterns.h"
#include "framepComReply.h"

frameComReply::frameComReply() : private_(std::make_unique<framepComReply>()) {}

// Defined here because the unique_ptr needs the complete framepComReply to delete it.
frameComReply::~frameComReply() = default;

bool frameComReply::fConstruct(const bString& name, bString& message) {
    return private_->fConstruct(name, message);
}

void frameComReply::fSetMask(long* mask) const {
    private_->fSetMask(mask);
}

bool frameComReply::fConnectionRequest(long mask) const {
    return private_->fConnectionRequest(mask);
}

frameMsgToks::CmdToken frameComReply::fOpenConnection() {
    framepComReply& p = *private_;
    // A request that lacks a line must not run on the previous request's path.
    p.param1 = bString();
    p.param2 = bString();
    if (!p.fOpenConnection(p.params)) {
        return frameMsgToks::eCmdError;
    }
    return frameReadRequest(p.params, p.param1, p.param2);
}

void frameComReply::fCloseConnection(frameMsgToks::ErrToken result) {
    // Other results have no text to send, but the connection must still be closed, so they go out
    // as an empty reply.
    const bool replied = result == frameMsgToks::eErrNone || result == frameMsgToks::eErrFrame ||
                         result == frameMsgToks::eErrRPC;
    private_->fCloseConnection(replied ? bString(frameMsgToks::sfText(result)) : bString());
}

// The reference is to the stored text itself, which the next fOpenConnection overwrites.
const bString& frameComReply::aParam1String() const {
    return private_->param1;
}

const bString& frameComReply::aParam2String() const {
    return private_->param2;
}

const bString& frameComReply::aParamsString() const {
    return private_->params;
}

const bString& frameComReply::aBinding() const {
    return private_->aBinding();
}

frameMsgToks::CmdToken frameReadRequest(const bString& request, bString& param1, bString& param2) {
    static constexpr frameMsgToks::CmdToken kCommands[] = {
        frameMsgToks::eCmdGenImageFile,   frameMsgToks::eCmdGenMifFile,
        frameMsgToks::eCmdViewFile,       frameMsgToks::eCmdSetConditions,
        frameMsgToks::eCmdSetXRefFormats, frameMsgToks::eCmdShutdown};
    const bRegExp& line = frameNotNormalLineEndingTemplate();
    bString lines[3];
    std::size_t start = 0;
    // For "A\n\nB\nC\nD" the matches start at 0, 3 and 5, giving A, B and C; D stays only in the
    // whole text. A missing line leaves its entry and those after it empty.
    for (bString& out : lines) {
        std::size_t length = 0;
        const std::size_t at = line.index(request, &length, start);
        if (at == RW_NPOS || length == 0) {
            break;
        }
        out = bString(request.view().substr(at, length));
        start = at + length;
    }
    param1 = lines[1];
    param2 = lines[2];
    for (const frameMsgToks::CmdToken command : kCommands) {
        // The whole line must match, so a trailing space or carriage return makes the command
        // unknown.
        if (lines[0].view() == frameMsgToks::sfText(command)) {
            return command;
        }
    }
    return frameMsgToks::eCmdUnknown;
}
