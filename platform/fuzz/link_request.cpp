// Feeds arbitrary bytes, as a peer on this host would send them, to the server's side of the
// link over a real loopback connection: the length field and the payload must be read strictly,
// a short or malformed frame failing the receive, never crashing or waiting past the deadline.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/vfcHost.h"
#include "link/vfcRPC.h"

namespace {

// More than the loopback connection takes unread would block the write: the frames that matter
// are far shorter.
constexpr std::size_t largestInput = 32 * 1024;

struct Listener {
    vfcSockListen listen;
    bInt port;
    bool ready = false;
    Listener() { ready = listen.fConstruct(port); }
};

int connectTo(const Listener& server) {
    sockaddr_in address{};
    bString text;
    vfcpResolveAddress(server.port.fAsString(text), bString(), address);
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Listener server;
    if (!server.ready) {
        std::abort();
    }
    if (size > largestInput) {
        return 0;
    }
    const int peer = connectTo(server);
    if (peer < 0) {
        std::abort();
    }
    if (size > 0 && send(peer, data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    shutdown(peer, SHUT_WR);
    vfcRPCReply exchange;
    bString request;
    const bool received = exchange.fConnect(bInt(server.listen.aFD()), request);
    // A failed receive hands on nothing of what came.
    if (!received && !request.isNull()) {
        std::abort();
    }
    // The peer goes with a reset before the reply, as a dropped client does: no connection is
    // left waiting out its close, however many inputs run.
    const linger reset{1, 0};
    setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(peer);
    exchange.fReply(received ? request : bString());
    return 0;
}
