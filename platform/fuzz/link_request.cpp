// Feeds arbitrary bytes, as a peer on this host would send them, to the server's side of the
// link over a real loopback connection: the length field and the payload must be read strictly,
// a short or malformed frame failing the receive, never crashing or waiting past the deadline.
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// A client of the link's own kind, whose connect outlasts the fuzzer's timer signal.
bool connectTo(const Listener& server, vfcSockConnect& peer) {
    bString text;
    return peer.fConstruct(server.port.fAsString(text), bString()) && peer.fOpen();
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
    vfcSockConnect client;
    if (!connectTo(server, client)) {
        std::perror("fuzz_link_request: connect");
        std::abort();
    }
    const int peer = client.aFD();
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
    client.fClose();
    exchange.fReply(received ? request : bString());
    return 0;
}
