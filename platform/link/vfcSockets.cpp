/*
 * Opens IPv4 TCP sockets for both ends of a link. The client side resolves a peer first and then
 * connects to it, so fConstruct has to come before fOpen. The server side binds and listens in one
 * fConstruct call, and the accepting class takes a listening descriptor, such as aFD returns, and
 * waits on it for one peer that passes its check. Each class keeps its address in a private record
 * that lives as long as the object.
 */
#include "link/vfcSockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "link/vfcHost.h"

struct vfcpSockConnectP {
    sockaddr_in peer{};
};

struct vfcpSockAcceptP {
    sockaddr_in peer{};
};

struct vfcpSockListenP {
    sockaddr_in local{};
    int fd = -1;
    bString hostname;
};

namespace {

int openTcpSocket() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd >= 0) {
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    return fd;
}

}  // namespace

vfcSockConnect::vfcSockConnect() : record_(std::make_unique<vfcpSockConnectP>()) {}
// Defaulted here rather than in the header, because unique_ptr can only delete the record where
// its type is complete.
vfcSockConnect::~vfcSockConnect() = default;

bool vfcSockConnect::fConstruct(const bString& port, const bString& host) {
    return vfcpResolveAddress(port, host, record_->peer);
}

bool vfcSockConnect::fOpen() {
    cancelled_ = false;
    fd_ = openTcpSocket();
    if (fd_ < 0) {
        return false;
    }
    // The connect does not block: its wait is one that a cancel check can end, and one that a
    // signal does not start over (calling connect again would only say it is under way).
    const int flags = fcntl(fd_, F_GETFL);
    fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    bool connected =
        connect(fd_, reinterpret_cast<const sockaddr*>(&record_->peer), sizeof record_->peer) == 0;
    // EINPROGRESS and EINTR both leave the connection attempt running in the kernel. POLLOUT
    // reports only that it has ended, so SO_ERROR must also read 0 before it counts as connected.
    if (!connected && (errno == EINPROGRESS || errno == EINTR)) {
        int error = 0;
        socklen_t size = sizeof error;
        connected = (fAwait(POLLOUT, -1) & POLLOUT) != 0 &&
                    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    // Puts the original flags back on success and failure alike, so later I/O does not inherit
    // non-blocking mode.
    fcntl(fd_, F_SETFL, flags);
    return connected;
}

vfcSockAccept::vfcSockAccept()
    : record_(std::make_unique<vfcpSockAcceptP>()), peerCheck_(vfcpIsLocalPeer) {}
vfcSockAccept::~vfcSockAccept() = default;

void vfcSockAccept::fSetPeerCheck(PeerCheck check) {
    peerCheck_ = check != nullptr ? check : vfcpIsLocalPeer;
}

bool vfcSockAccept::fOpen(const bInt& listenFD) {
    cancelled_ = false;
    const int listener = listenFD.aValue();
    if (listener < 0) {
        return false;
    }
    // The deadline is fixed once, before the loop, so a refused peer does not extend the wait:
    // after a refusal at 300 ms, about 700 ms remain.
    const long long deadline = vfcpNowMilliseconds() + 1000;
    for (;;) {
        if ((vfcpWaitReadable(listener, deadline) & POLLIN) == 0) {
            return false;
        }
        socklen_t size = sizeof record_->peer;
        const int fd =
            accept4(listener, reinterpret_cast<sockaddr*>(&record_->peer), &size, SOCK_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        // The link drives documents on this host: a peer from elsewhere is not answered.
        if (peerCheck_(record_->peer)) {
            fd_ = fd;
            return true;
        }
        close(fd);
        std::memset(&record_->peer, 0, sizeof record_->peer);
    }
}

vfcSockListen::vfcSockListen() : record_(std::make_unique<vfcpSockListenP>()) {}

vfcSockListen::~vfcSockListen() {
    if (record_->fd >= 0) {
        // shutdown acts on the socket itself, so listening ends even if another process still
        // holds a copy of the descriptor; close drops only this one.
        shutdown(record_->fd, SHUT_RDWR);
        close(record_->fd);
    }
}

int vfcSockListen::aFD() const {
    return record_->fd;
}

const bString& vfcSockListen::aHostname() const {
    return record_->hostname;
}

bool vfcSockListen::fOpenSocket() {
    vfccGetHostname(record_->hostname);
    vfcpResolveAddress(bString(), record_->hostname, record_->local);
    // An already open descriptor is reused, so a repeated call does not leak one.
    if (record_->fd < 0) {
        record_->fd = openTcpSocket();
    }
    return record_->fd >= 0;
}

bool vfcSockListen::fBind(int port) {
    record_->local.sin_port = htons(static_cast<uint16_t>(port));
    return bind(record_->fd, reinterpret_cast<const sockaddr*>(&record_->local),
                sizeof record_->local) == 0;
}

bool vfcSockListen::fConstruct(bInt& port) {
    port = bInt(firstPort);
    if (!fOpenSocket()) {
        return false;
    }
    for (int candidate = firstPort; candidate < endPort; ++candidate) {
        port = bInt(candidate);
        if (fBind(candidate)) {
            // Once a port binds the search is over: if listen fails, the result is false and port
            // keeps this candidate, not endPort.
            return listen(record_->fd, 5) == 0;
        }
    }
    port = bInt(endPort);
    return false;
}

bool vfcSockListen::fConstruct(const bString& service) {
    // A service that names no port would bind one the system picks, which no client could know.
    const int port = vfcpServicePort(service);
    if (port <= 0 || !fOpenSocket()) {
        return false;
    }
    return fBind(port) && listen(record_->fd, 5) == 0;
}
