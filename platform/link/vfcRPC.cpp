#include "link/vfcRPC.h"

#include <cstdio>

namespace {

// Sends one frame over a connection.
bool sendFrame(vfcpSockStream& socket, const bString& data) {
    if (data.length() > vfcpFrame::maxSent) {
        return false;
    }
    bString frame = vfcpFrame::fField(data.length());
    frame.append(data.view());
    return socket.fSafeSend(frame);
}

// Receives one frame over a connection.
bool receiveFrame(vfcpSockStream& socket, bString& data) {
    data = bString();
    bString field;
    std::size_t length = 0;
    if (!socket.fSafeRecv(field, bInt(static_cast<int>(vfcpFrame::fieldSize))) ||
        !vfcpFrame::fParseField(field, length) || length > vfcpFrame::maxReceived) {
        return false;
    }
    // fSafeRecv leaves `data` empty when the payload falls short.
    return socket.fSafeRecv(data, bInt(static_cast<int>(length)));
}

}  // namespace

bString vfcpFrame::fField(std::size_t length) {
    char field[fieldSize + 1];
    std::snprintf(field, sizeof field, "%8zu", length);
    return bString(field, fieldSize);
}

bool vfcpFrame::fParseField(const bString& field, std::size_t& length) {
    if (field.length() != fieldSize) {
        return false;
    }
    std::size_t at = 0;
    while (at < fieldSize && field[at] == ' ') {
        ++at;
    }
    if (at == fieldSize) {
        return false;
    }
    std::size_t value = 0;
    for (; at < fieldSize; ++at) {
        const char c = field[at];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    length = value;
    return true;
}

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

bool vfcRPC::fConnect(const bString& request, bString& reply) {
    error_ = errNone;
    bool received = false;
    if (!socket_.fOpen()) {
        error_ = errConnect;
    } else if (fSend(request)) {
        received = fRecv(reply);
    }
    if (!received && socket_.aCancelled()) {
        error_ = errCancelled;
    }
    socket_.fClose();
    return received;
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
