// The request layer over real sockets on this host: client and server in one process, the
// server on a thread of its own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "link/vfcHost.h"
#include "link/vfcRPC.h"

namespace {

// A listener for the tests, with its port as text for the clients.
struct Server {
    vfcSockListen listen;
    bInt port;
    bString portText;
    Server() {
        EXPECT_TRUE(listen.fConstruct(port));
        bString text;
        portText = port.fAsString(text);
    }
};

// A plain socket connected to the server, to put exact bytes on the wire.
int rawConnect(const Server& server) {
    sockaddr_in address{};
    vfcpResolveAddress(server.portText, bString(), address);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// Serves one exchange: receives the request, answers with `reply`.
std::thread serveOnce(Server& server, bString& request, bool& received, const bString& reply,
                      int* error = nullptr, int timeout = -1) {
    return std::thread([&server, &request, &received, reply, error, timeout] {
        vfcRPCReply exchange;
        if (timeout >= 0) {
            exchange.fSetReceiveTimeout(timeout);
        }
        for (int tries = 0; tries < 10; ++tries) {
            received = exchange.fConnect(bInt(server.listen.aFD()), request);
            if (exchange.aError() != vfcRPCReply::errAccept) {
                break;
            }
        }
        if (error) {
            *error = exchange.aError();
        }
        exchange.fReply(reply);
    });
}

}  // namespace

TEST(vfcFrame, LengthFieldIsStrict) {
    EXPECT_EQ(vfcpFrame::fField(42).str(), "      42");
    EXPECT_EQ(vfcpFrame::fField(0).str(), "       0");
    struct Case {
        const char* field;
        bool ok;
        std::size_t length;
    };
    const Case cases[] = {
        {"      42", true, 42}, {"       0", true, 0},  {"99999999", true, 99999999},
        {"        ", false, 0}, {"      -1", false, 0}, {"  4 2   ", false, 0},
        {"     42 ", false, 0}, {"   0x10 ", false, 0}, {"  42", false, 0},
    };
    for (const Case& c : cases) {
        std::size_t length = 12345;
        EXPECT_EQ(vfcpFrame::fParseField(bString(c.field), length), c.ok) << c.field;
        if (c.ok) {
            EXPECT_EQ(length, c.length) << c.field;
        }
    }
}

TEST(vfcRPC, ClientPutsTheFramedRequestOnTheWireAndReadsTheReply) {
    Server server;
    std::string wire;
    std::thread peer([&] {
        // A bare server: reads the client's frame, answers "None" as raw bytes.
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const int fd = accept(server.listen.aFD(), reinterpret_cast<sockaddr*>(&from), &size);
        char buffer[64];
        const ssize_t n = read(fd, buffer, 19);
        wire.assign(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
        const char reply[] = "       4None";
        EXPECT_EQ(write(fd, reply, 12), 12);
        close(fd);
    });
    vfcRPC client;
    ASSERT_TRUE(client.fConstruct(server.portText, bString()));
    bString reply;
    EXPECT_TRUE(client.fConnect(bString("Shutdown\n\n\n"), reply));
    peer.join();
    EXPECT_EQ(wire, "      11Shutdown\n\n\n");
    EXPECT_EQ(reply.str(), "None");
}

TEST(vfcRPC, ServerReceivesTheRequestAndFramesItsReply) {
    Server server;
    bString request;
    bool received = false;
    std::thread exchange = serveOnce(server, request, received, bString("None"));
    const int fd = rawConnect(server);
    const char frame[] = "      11Shutdown\n\n\n";
    ASSERT_EQ(write(fd, frame, 19), 19);
    const std::string wire = readAll(fd);
    close(fd);
    exchange.join();
    EXPECT_TRUE(received);
    EXPECT_EQ(request.str(), "Shutdown\n\n\n");
    EXPECT_EQ(wire, "       4None");
}

TEST(vfcRPC, EmptyAndLongPayloadsArriveWhole) {
    Server server;
    for (const std::string& payload : {std::string(), std::string(5000, 'p') + "end"}) {
        bString request;
        bool received = false;
        std::thread exchange = serveOnce(server, request, received, bString(payload));
        vfcRPC client;
        ASSERT_TRUE(client.fConstruct(server.portText, bString("127.0.0.1")));
        bString reply("stale");
        EXPECT_TRUE(client.fConnect(bString(payload), reply));
        exchange.join();
        EXPECT_TRUE(received);
        EXPECT_EQ(request.str(), payload);
        EXPECT_EQ(reply.str(), payload);
    }
}

TEST(vfcSockListen, TakesTheFirstFreePortFrom1050) {
    // Hold the two lowest ports that are free now on the address the listener binds, the way
    // another server would.
    sockaddr_in address{};
    vfcpResolveAddress(bString(), bString(), address);
    std::vector<int> held;
    int lastHeld = 0;
    for (int port = vfcSockListen::firstPort; held.size() < 2 && port < 1200; ++port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(fd, 1) == 0) {
            held.push_back(fd);
            lastHeld = port;
        } else {
            close(fd);
        }
    }
    ASSERT_EQ(held.size(), 2u);
    vfcSockListen listen;
    bInt port;
    ASSERT_TRUE(listen.fConstruct(port));
    EXPECT_GT(port.aValue(), lastHeld);
    for (int fd : held) {
        close(fd);
    }
}

TEST(vfcRPCReply, BadOrSilentPeersFailTheReceiveAndTheServerGoesOn) {
    Server server;
    {
        bString request;
        bool received = true;
        int error = 0;
        std::thread exchange = serveOnce(server, request, received, bString("None"), &error);
        const int fd = rawConnect(server);
        ASSERT_EQ(write(fd, "      -1", 8), 8);
        readAll(fd);
        close(fd);
        exchange.join();
        EXPECT_FALSE(received);
        EXPECT_EQ(error, vfcRPCReply::errReceive);
    }
    {
        // Connects and says nothing: dropped when the receive time-out passes.
        bString request;
        bool received = true;
        int error = 0;
        std::thread exchange = serveOnce(server, request, received, bString("None"), &error, 200);
        const int fd = rawConnect(server);
        exchange.join();
        close(fd);
        EXPECT_FALSE(received);
        EXPECT_EQ(error, vfcRPCReply::errReceive);
    }
    {
        // A length field beyond the receive limit is refused before any payload is read.
        bString request;
        bool received = true;
        int error = 0;
        std::thread exchange = serveOnce(server, request, received, bString("None"), &error);
        const int fd = rawConnect(server);
        ASSERT_EQ(write(fd, "99999999", 8), 8);
        readAll(fd);
        close(fd);
        exchange.join();
        EXPECT_EQ(error, vfcRPCReply::errReceive);
    }
    // The server still serves.
    bString request;
    bool received = false;
    std::thread exchange = serveOnce(server, request, received, bString("None"));
    vfcRPC client;
    ASSERT_TRUE(client.fConstruct(server.portText, bString()));
    bString reply;
    EXPECT_TRUE(client.fConnect(bString("Ping"), reply));
    exchange.join();
    EXPECT_EQ(reply.str(), "None");
}

TEST(vfcRPC, FailuresCarryTheirCodes) {
    bString reply;
    {
        // Nobody listens on the port once the listener is gone.
        bString port;
        {
            Server gone;
            port = gone.portText;
        }
        vfcRPC client;
        ASSERT_TRUE(client.fConstruct(port, bString()));
        EXPECT_FALSE(client.fConnect(bString("x"), reply));
        EXPECT_EQ(client.aError(), vfcRPC::errConnect);
    }
    Server server;
    {
        // No client: the wait ends after about a second.
        vfcRPCReply exchange;
        bString request;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(exchange.fConnect(bInt(server.listen.aFD()), request));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(exchange.aError(), vfcRPCReply::errAccept);
        EXPECT_GE(waited, std::chrono::milliseconds(900));
        EXPECT_LT(waited, std::chrono::milliseconds(3000));
    }
    {
        // A server that accepts and closes without replying.
        std::thread peer([&] {
            const int fd = accept(server.listen.aFD(), nullptr, nullptr);
            char buffer[64];
            EXPECT_GT(read(fd, buffer, sizeof buffer), 0);
            close(fd);
        });
        vfcRPC client;
        ASSERT_TRUE(client.fConstruct(server.portText, bString()));
        EXPECT_FALSE(client.fConnect(bString("x"), reply));
        EXPECT_EQ(client.aError(), vfcRPC::errReceive);
        peer.join();
    }
    vfcRPC unresolved;
    EXPECT_FALSE(unresolved.fConstruct(bString("1050"), bString("no-such-host.invalid")));
}

TEST(vfcHost, PeersOnThisHostOnly) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &peer.sin_addr);
    EXPECT_TRUE(vfcpIsLocalPeer(peer));
    inet_pton(AF_INET, "127.3.4.5", &peer.sin_addr);
    EXPECT_TRUE(vfcpIsLocalPeer(peer));
    inet_pton(AF_INET, "203.0.113.9", &peer.sin_addr);
    EXPECT_FALSE(vfcpIsLocalPeer(peer));
}
