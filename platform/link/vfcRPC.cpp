#include "link/vfcRPC.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "RWpstream.h"
#include "RWxmsg.h"
#include "files/bOfstream.h"
#include "files/bPstream.h"
#include "files/bcFileOperations.h"
#include "files/bpStatusCache.h"

namespace {

// Sends one frame over a connection.
bool sendFrame(vfcpSockStream& socket, const bString& data) {
    // The peer (FrameMaker) may write files for what it is asked, or has been asked before.
    const bpFilesChanging changing;
    if (data.length() > vfcpFrame::maxSent) {
        return false;
    }
    bString frame = vfcpFrame::fField(data.length());
    frame.append(data.view());
    return socket.fSafeSend(frame);
}

// Receives the length field of a frame: false for a malformed one, or one past the limit.
bool receiveField(vfcpSockStream& socket, std::size_t& length) {
    bString field;
    return socket.fSafeRecv(field, bInt(static_cast<int>(vfcpFrame::fieldSize))) &&
           vfcpFrame::fParseField(field, length) && length <= vfcpFrame::maxReceived;
}

// Receives one frame over a connection.
bool receiveFrame(vfcpSockStream& socket, bString& data) {
    // A reply comes once the peer has done the work, which may have written files.
    const bpFilesChanging changing;
    data = bString();
    std::size_t length = 0;
    // fSafeRecv leaves `data` empty when the payload falls short.
    return receiveField(socket, length) && socket.fSafeRecv(data, bInt(static_cast<int>(length)));
}

// One object record in the portable object stream, as a frame's payload.
bString objectPayload(const RWCollectable& object) {
    bPstream stream;
    object.recursiveSaveOn(*stream.mpOStream);
    stream.flush();
    return bString(stream.view());
}

// Both ends number the failures of an object's receipt alike.
static_assert(static_cast<int>(vfcRPC::errClass) == vfcRPCReply::errClass &&
              static_cast<int>(vfcRPC::errNoObject) == vfcRPCReply::errNoObject);

// Reads the payload's object record, then copies its contents into `destination` through a
// second stream when its class is the destination's: 0, or the error code errClass or
// errNoObject. The bytes come from a peer: the stream's reader bounds every count and nesting,
// and a record it cannot read whole is no object.
int readObject(const bString& payload, RWCollectable& destination) {
    std::unique_ptr<RWCollectable> received;
    try {
        std::istringstream bytes{payload.str()};
        RWpistream in(bytes);
        RWCollectable* object = nullptr;
        RWCollectable::tryRecursiveRestore(in, object);
        if (object == RWCollectable::nilObject()) {
            object = nullptr;
        }
        received.reset(object);
        if (in.fail() || object == nullptr) {
            return vfcRPC::errNoObject;
        }
    } catch (const RWxmsg&) {
        return vfcRPC::errNoObject;
    }
    if (received->isA() != destination.isA()) {
        return vfcRPC::errClass;
    }
    bPstream copy;
    received->saveGuts(*copy.mpOStream);
    copy.flush();
    destination.restoreGuts(*copy.mpIStream);
    return vfcRPC::errNone;
}

// Receives a frame whose payload is a file's bytes into `target` (see vfcRPC::fConnect).
bool receiveFileFrame(vfcpSockStream& socket, const bFile& target, bInt& received) {
    const bpFilesChanging changing;
    received = bInt(0);
    std::size_t length = 0;
    if (!receiveField(socket, length)) {
        return false;
    }
    const bFile folder(bPathType::eNative, target.absolutePath(), bFile::directory);
    bFile named;
    if (!bcMakeTemp(folder, target.basename(), bString("part"), named)) {
        return false;
    }
    // Made for this receive alone: an existing file (or a link) of that name is not written.
    const bFile work(bPathType::eNative, named.aAbsPath(), bString());
    bOfstream out;
    if (!out.fOpen(work, bpFileStreambuf::eOut | bpFileStreambuf::eNoReplace)) {
        return false;
    }
    const bool whole = socket.fRecv(out, bInt(static_cast<int>(length)), received);
    const bool closed = out.fClose();
    if (whole && closed && std::rename(work.aAbsPath().data(), target.aAbsPath().data()) == 0) {
        return true;
    }
    std::remove(work.aAbsPath().data());
    return false;
}

}  // namespace

bool vfcRPC::fConstruct(const bString& port, const bString& host) {
    return socket_.fConstruct(port, host);
}

bool vfcRPC::fSend(const bString& data) {
    if (!sendFrame(socket_, data)) {
        error_ = errSend;
        return false;
    }
    return true;
}

bool vfcRPC::fRecv(bString& data) {
    if (!receiveFrame(socket_, data)) {
        error_ = errReceive;
        return false;
    }
    return true;
}

bool vfcRPC::fOpenAndSend(const bString& request) {
    error_ = errNone;
    if (!socket_.fOpen()) {
        error_ = errConnect;
        return false;
    }
    return fSend(request);
}

bool vfcRPC::fConnect(const bString& request, bString& reply) {
    const bool received = fOpenAndSend(request) && fRecv(reply);
    if (!received && socket_.aCancelled()) {
        error_ = errCancelled;
    }
    socket_.fClose();
    return received;
}

bool vfcRPC::fConnect(const RWCollectable& request, RWCollectable& reply) {
    bString payload;
    if (!fConnect(objectPayload(request), payload)) {
        return false;
    }
    error_ = readObject(payload, reply);
    return error_ == errNone;
}

bool vfcRPC::fConnect(const bString& request, const bFile& target, bInt& received) {
    received = bInt(0);
    bool whole = fOpenAndSend(request);
    if (whole && !receiveFileFrame(socket_, target, received)) {
        error_ = socket_.aCancelled() ? errCancelled : errReceive;
        whole = false;
    } else if (!whole && socket_.aCancelled()) {
        error_ = errCancelled;
    }
    socket_.fClose();
    return whole;
}

bool vfcRPCReply::fConnect(const bInt& listenFD, bString& request) {
    error_ = errNone;
    request = bString();
    if (!socket_.fOpen(listenFD)) {
        error_ = errAccept;
        return false;
    }
    socket_.fSetReceiveDeadline(receiveTimeout_);
    if (!receiveFrame(socket_, request)) {
        error_ = errReceive;
        return false;
    }
    return true;
}

bool vfcRPCReply::fConnect(const bInt& listenFD, RWCollectable& obj) {
    bString payload;
    if (!fConnect(listenFD, payload)) {
        return false;
    }
    error_ = readObject(payload, obj);
    return error_ == errNone;
}

bool vfcRPCReply::fReply(const RWCollectable& obj) {
    return fReply(objectPayload(obj));
}

bool vfcRPCReply::fReply(const bString& reply) {
    if (!sendFrame(socket_, reply)) {
        error_ = errSend;
        socket_.fClose();
        return false;
    }
    if (!socket_.fClose()) {
        error_ = errClose;
        return false;
    }
    return true;
}
