// Feeds arbitrary bytes, as a peer on this host would send them, to the server's side of the
// link over a real loopback connection, once to the text form and once to the object form: the
// length field and the payload must be read strictly, a short or malformed frame failing the
// receive, and a payload that holds no whole object of the destination's class failing it too,
// never crashing or waiting past the deadline.
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bTypedContainers.h"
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

// Sends the bytes over a new connection and closes the sending side: the peer has said all.
void sendAll(const Listener& server, vfcSockConnect& client, const std::uint8_t* data,
             std::size_t size) {
    if (!connectTo(server, client)) {
        std::perror("fuzz_link_request: connect");
        std::abort();
    }
    const int peer = client.aFD();
    if (size > 0 && send(peer, data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    shutdown(peer, SHUT_WR);
}

// The peer goes with a reset before the reply, as a dropped client does: no connection is left
// waiting out its close, however many inputs run.
void dropPeer(vfcSockConnect& client) {
    const linger reset{1, 0};
    setsockopt(client.aFD(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    client.fClose();
}

// The object form, into a container whose members are objects of their own.
void objectForm(const Listener& server, const std::uint8_t* data, std::size_t size) {
    vfcSockConnect client;
    sendAll(server, client, data, size);
    vfcRPCReply exchange;
    bSlistbString received;
    const bool read = exchange.fConnect(bInt(server.listen.aFD()), received);
    if (!read && exchange.aError() != vfcRPCReply::errReceive &&
        exchange.aError() != vfcRPCReply::errClass &&
        exchange.aError() != vfcRPCReply::errNoObject) {
        std::abort();
    }
    dropPeer(client);
    exchange.fReply(received);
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
    sendAll(server, client, data, size);
    vfcRPCReply exchange;
    bString request;
    const bool received = exchange.fConnect(bInt(server.listen.aFD()), request);
    // A failed receive hands on nothing of what came.
    if (!received && !request.isNull()) {
        std::abort();
    }
    dropPeer(client);
    exchange.fReply(received ? request : bString());
    objectForm(server, data, size);
    return 0;
}
