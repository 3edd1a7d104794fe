#include "link/vfcSockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <time.h>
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

long long nowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

vfcSockConnect::vfcSockConnect() : record_(std::make_unique<vfcpSockConnectP>()) {}
vfcSockConnect::~vfcSockConnect() = default;

bool vfcSockConnect::fConstruct(const bString& port, const bString& host) {
    return vfcpResolveAddress(port, host, record_->peer);
}

bool vfcSockConnect::fOpen() {
    fd_ = openTcpSocket();
    if (fd_ < 0) {
        return false;
    }
    int status;
    do {
        status =
            connect(fd_, reinterpret_cast<const sockaddr*>(&record_->peer), sizeof record_->peer);
    } while (status < 0 && errno == EINTR);
    return status == 0;
}

vfcSockAccept::vfcSockAccept() : record_(std::make_unique<vfcpSockAcceptP>()) {}
vfcSockAccept::~vfcSockAccept() = default;

bool vfcSockAccept::fOpen(const bInt& listenFD) {
    const int listener = listenFD.aValue();
    if (listener < 0 || listener >= FD_SETSIZE) {
        return false;
    }
    const long long deadline = nowMilliseconds() + 1000;
    for (;;) {
        const long long left = deadline - nowMilliseconds();
        if (left <= 0) {
            return false;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(listener, &readable);
        timeval wait{static_cast<time_t>(left / 1000),
                     static_cast<suseconds_t>(left % 1000 * 1000)};
        const int status = select(listener + 1, &readable, nullptr, nullptr, &wait);
        if (status < 0 && errno == EINTR) {
            continue;
        }
        if (status <= 0 || !FD_ISSET(listener, &readable)) {
            return false;
        }
        socklen_t size = sizeof record_->peer;
        const int fd =
            accept4(listener, reinterpret_cast<sockaddr*>(&record_->peer), &size, SOCK_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        // The link drives documents on this host: a peer from elsewhere is not answered.
        if (vfcpIsLocalPeer(record_->peer)) {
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
            return listen(record_->fd, 5) == 0;
        }
    }
    port = bInt(endPort);
    return false;
}

bool vfcSockListen::fConstruct(const bString& service) {
    if (!fOpenSocket()) {
        return false;
    }
    return fBind(vfcpServicePort(service)) && listen(record_->fd, 5) == 0;
}
