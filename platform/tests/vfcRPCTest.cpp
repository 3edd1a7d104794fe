// The request layer over real sockets on this host: client and server in one process, the
// server on a thread of its own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FileTestSupport.h"
#include "bTypedContainers.h"
#include "files/bOfstream.h"
#include "files/bPstream.h"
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

// Binds a socket at the port of the listener's address, the way another server would; -1 when
// the port is taken.
int holdPort(int port) {
    sockaddr_in address{};
    vfcpResolveAddress(bString(), bString(), address);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(fd, 1) == 0) {
        return fd;
    }
    close(fd);
    return -1;
}

TEST(vfcSockListen, TakesTheFirstFreePortFrom1050) {
    // Hold the two lowest ports that are free now, then find the first one still free.
    std::vector<int> held;
    for (int port = vfcSockListen::firstPort; held.size() < 2 && port < 1200; ++port) {
        const int fd = holdPort(port);
        if (fd >= 0) {
            held.push_back(fd);
        }
    }
    ASSERT_EQ(held.size(), 2u);
    int firstFree = 0;
    for (int port = vfcSockListen::firstPort; firstFree == 0 && port < 1200; ++port) {
        const int fd = holdPort(port);
        if (fd >= 0) {
            close(fd);
            firstFree = port;
        }
    }
    ASSERT_NE(firstFree, 0);
    vfcSockListen listen;
    bInt port;
    ASSERT_TRUE(listen.fConstruct(port));
    EXPECT_EQ(port.aValue(), firstFree);
    for (int fd : held) {
        close(fd);
    }
}

TEST(vfcSockListen, AServiceThatNamesNoPortIsRefused) {
    for (const char* service : {"no-such-service-here", "0", "70000", "", "-5"}) {
        vfcSockListen listen;
        EXPECT_FALSE(listen.fConstruct(bString(service))) << service;
        EXPECT_LT(listen.aFD(), 0) << service;
    }
    // A port given by number is listened on, and served.
    int port = vfcSockListen::firstPort + 700;
    for (int fd = -1; port < vfcSockListen::endPort; ++port) {
        fd = holdPort(port);
        if (fd >= 0) {
            close(fd);
            break;
        }
    }
    vfcSockListen listen;
    ASSERT_TRUE(listen.fConstruct(bString(std::to_string(port))));
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    ASSERT_EQ(getsockname(listen.aFD(), reinterpret_cast<sockaddr*>(&bound), &size), 0);
    EXPECT_EQ(ntohs(bound.sin_port), port);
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

// One budget for the whole request: a peer that drips its frame a byte a second is dropped ten
// seconds after it was accepted, and a client queued behind it is answered right after.
TEST(vfcRPCReply, ADripFeedingPeerHoldsTheServerForOneRequestTimeAtMost) {
    Server server;
    std::atomic<bool> stop{false};
    const int dripper = rawConnect(server);
    std::thread drip([&] {
        const char frame[] = "      40abcdefghijklmnopqrstuvwxyz0123456789ABCD";
        for (std::size_t i = 0; i < sizeof frame - 1 && !stop; ++i) {
            if (send(dripper, frame + i, 1, MSG_NOSIGNAL) != 1) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    int firstError = -1;
    bString firstRequest("stale");
    std::thread serve([&] {
        // The server's loop: each exchange in turn, the dripper first.
        for (int served = 0; served < 2;) {
            vfcRPCReply exchange;
            bString request;
            const bool received = exchange.fConnect(bInt(server.listen.aFD()), request);
            if (exchange.aError() == vfcRPCReply::errAccept) {
                continue;
            }
            if (served == 0) {
                firstError = exchange.aError();
                firstRequest = request;
            }
            exchange.fReply(received ? bString("None") : bString());
            ++served;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto queued = std::chrono::steady_clock::now();
    vfcRPC client;
    EXPECT_TRUE(client.fConstruct(server.portText, bString()));
    bString reply;
    EXPECT_TRUE(client.fConnect(bString("Ping"), reply));
    const auto waited = std::chrono::steady_clock::now() - queued;
    stop = true;
    serve.join();
    drip.join();
    close(dripper);
    EXPECT_EQ(reply.str(), "None");
    EXPECT_EQ(firstError, vfcRPCReply::errReceive);
    EXPECT_EQ(firstRequest.str(), "");
    EXPECT_LT(waited, std::chrono::milliseconds(11500));
}

// A peer that ends its connection inside the payload fails the receive, and the part that came
// is not handed on as the request.
TEST(vfcRPCReply, APeerGoneInsideThePayloadLeavesNoPartialRequest) {
    Server server;
    bString request("stale");
    bool received = true;
    int error = 0;
    std::thread exchange = serveOnce(server, request, received, bString("None"), &error);
    const int fd = rawConnect(server);
    ASSERT_EQ(write(fd, "      10abc", 11), 11);
    shutdown(fd, SHUT_WR);
    readAll(fd);
    close(fd);
    exchange.join();
    EXPECT_FALSE(received);
    EXPECT_EQ(error, vfcRPCReply::errReceive);
    EXPECT_EQ(request.str(), "");

    // The same of a reply, on the client's side.
    std::thread peer([&] {
        const int fd = accept(server.listen.aFD(), nullptr, nullptr);
        char buffer[64];
        EXPECT_GT(read(fd, buffer, sizeof buffer), 0);
        EXPECT_EQ(write(fd, "      10abc", 11), 11);
        close(fd);
    });
    vfcRPC client;
    EXPECT_TRUE(client.fConstruct(server.portText, bString()));
    bString reply("stale");
    EXPECT_FALSE(client.fConnect(bString("x"), reply));
    peer.join();
    EXPECT_EQ(client.aError(), vfcRPC::errReceive);
    EXPECT_EQ(reply.str(), "");
}

namespace {

// Refuses the peer at one source port, as the server refuses peers that are not on this host.
std::atomic<int> foreignPort{0};
bool refuseForeignPort(const sockaddr_in& peer) {
    return ntohs(peer.sin_port) != foreignPort;
}

// The peer ended the connection: end of stream or a reset, within a few seconds.
bool closedByPeer(int fd) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 3000) != 1) {
        return false;
    }
    char byte = 0;
    const ssize_t n = read(fd, &byte, 1);
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

int localPort(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

}  // namespace

TEST(vfcSockAccept, AForeignPeerIsClosedUnreadAndTheWaitGoesOn) {
    Server server;
    const int foreign = rawConnect(server);
    foreignPort = localPort(foreign);
    ASSERT_EQ(write(foreign, "       4Ping", 12), 12);
    const int local = rawConnect(server);
    {
        vfcSockAccept accepted;
        accepted.fSetPeerCheck(refuseForeignPort);
        ASSERT_TRUE(accepted.fOpen(bInt(server.listen.aFD())));
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        ASSERT_EQ(getpeername(accepted.aFD(), reinterpret_cast<sockaddr*>(&peer), &size), 0);
        EXPECT_EQ(ntohs(peer.sin_port), localPort(local));
        accepted.fClose();
    }
    // The foreign peer's connection was closed without a byte of it being read or answered.
    EXPECT_TRUE(closedByPeer(foreign));
    close(foreign);
    close(local);
    // A foreign peer alone: the wait ends after the second, with nothing accepted.
    const int again = rawConnect(server);
    foreignPort = localPort(again);
    vfcSockAccept accepted;
    accepted.fSetPeerCheck(refuseForeignPort);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(accepted.fOpen(bInt(server.listen.aFD())));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_TRUE(closedByPeer(again));
    close(again);
}

// poll, not select: a listening descriptor past FD_SETSIZE accepts like any other.
TEST(vfcSockAccept, AcceptsOnADescriptorPastFdSetSize) {
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limits), 0);
    const rlimit saved = limits;
    const rlim_t wanted = FD_SETSIZE + 64;
    if (limits.rlim_max != RLIM_INFINITY && limits.rlim_max < wanted) {
        GTEST_SKIP() << "the descriptor limit stays below " << wanted;
    }
    limits.rlim_cur = std::max<rlim_t>(limits.rlim_cur, wanted);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limits), 0);
    Server server;
    const int high = FD_SETSIZE + 8;
    ASSERT_EQ(dup2(server.listen.aFD(), high), high);
    bString request;
    bool received = false;
    std::thread exchange([&] {
        vfcRPCReply reply;
        for (int tries = 0; tries < 10; ++tries) {
            received = reply.fConnect(bInt(high), request);
            if (reply.aError() != vfcRPCReply::errAccept) {
                break;
            }
        }
        reply.fReply(bString("None"));
    });
    // A plain client: one that is never accepted must not wait for its reply for ever.
    const int fd = rawConnect(server);
    EXPECT_EQ(write(fd, "       4Ping", 12), 12);
    std::string answer;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 5000) == 1) {
        answer = readAll(fd);
    }
    close(fd);
    exchange.join();
    close(high);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(received);
    EXPECT_EQ(request.str(), "Ping");
    EXPECT_EQ(answer, "       4None");
}

namespace {

void sfIgnoreAlarm(int) {}

// Connections that wait in the listener's backlog, never accepted; `count` of them fill it.
std::vector<int> queueConnections(const Server& server, int count) {
    std::vector<int> queued;
    for (int i = 0; i < count; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        vfcpResolveAddress(server.portText, bString(), address);
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        queued.push_back(fd);
    }
    return queued;
}

}  // namespace

TEST(vfcSockConnect, AConnectThatASignalInterruptsStillConnects) {
    // With the listener's queue full, a new connection waits for the server's next try, so the
    // alarm interrupts the connect; the queue empties before that try and the connection is made.
    Server server;
    const std::vector<int> queued = queueConnections(server, 16);
    struct sigaction alarm {};
    alarm.sa_handler = sfIgnoreAlarm;  // no SA_RESTART: the connect gives EINTR
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGALRM, &alarm, &saved), 0);
    std::thread drain([&] {
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &only, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        pollfd waiting{server.listen.aFD(), POLLIN, 0};
        for (int accepted = 0; accepted < 17 && poll(&waiting, 1, 3000) == 1; ++accepted) {
            close(accept(server.listen.aFD(), nullptr, nullptr));
        }
    });
    itimerval once{};
    once.it_value.tv_usec = 100 * 1000;
    setitimer(ITIMER_REAL, &once, nullptr);
    vfcSockConnect client;
    ASSERT_TRUE(client.fConstruct(server.portText, bString()));
    EXPECT_TRUE(client.fOpen());
    client.fClose();
    drain.join();
    sigaction(SIGALRM, &saved, nullptr);
    for (int fd : queued) {
        close(fd);
    }
}

namespace {

// A cancel check that answers true from its first question on, counting the questions.
std::atomic<int> gCancelQuestions{0};
bool cancelAtOnce() {
    ++gCancelQuestions;
    return true;
}
bool neverCancel() {
    return false;
}

}  // namespace

// With a cancel check, a wait for a peer that does not move ends at the first question, a slice
// after it began, and the exchange fails as cancelled; with a check that never cancels, the
// exchange runs as without one.
TEST(vfcRPC, ACancelCheckEndsTheWaitsForAPeer) {
    struct Case {
        const char* name;
        // Queued connections that fill the listener's backlog before the exchange.
        int queued;
    } cases[] = {
        // Connected in the backlog, never accepted: the reply never comes.
        {"waiting for the reply", 0},
        // The backlog full: the connect itself waits.
        {"waiting to connect", 16},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        Server server;
        const std::vector<int> queued = queueConnections(server, one.queued);
        vfcRPC client;
        ASSERT_TRUE(client.fConstruct(server.portText, bString()));
        client.fSetCancelCheck(cancelAtOnce);
        gCancelQuestions = 0;
        bString reply;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(client.fConnect(bString("x"), reply));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
        EXPECT_EQ(client.aError(), vfcRPC::errCancelled);
        EXPECT_EQ(gCancelQuestions, 1);
        for (int fd : queued) {
            close(fd);
        }
    }

    Server server;
    bString request;
    bool received = false;
    std::thread peer = serveOnce(server, request, received, bString("None"));
    vfcRPC client;
    ASSERT_TRUE(client.fConstruct(server.portText, bString()));
    client.fSetCancelCheck(neverCancel);
    bString reply;
    EXPECT_TRUE(client.fConnect(bString("Ping"), reply));
    peer.join();
    EXPECT_EQ(reply.str(), "None");
    EXPECT_EQ(client.aError(), vfcRPC::errNone);
}

namespace {

// The server's object form once, into `into`, answering with `answer` (the text "not an
// object" when null); its error code lands in `error`.
std::thread serveObject(Server& server, RWCollectable& into, const RWCollectable* answer,
                        int& error) {
    return std::thread([&server, &into, answer, &error] {
        vfcRPCReply exchange;
        for (int tries = 0; tries < 10; ++tries) {
            if (exchange.fConnect(bInt(server.listen.aFD()), into) ||
                exchange.aError() != vfcRPCReply::errAccept) {
                break;
            }
        }
        error = exchange.aError();
        if (answer != nullptr) {
            exchange.fReply(*answer);
        } else {
            exchange.fReply(bString("not an object"));
        }
    });
}

}  // namespace

// The object forms: one stored object a frame, in the portable object stream. A stored object
// is sent and answered whole; an object of another class than the destination, and bytes that
// hold no object, are refused at either end with their codes.
TEST(vfcRPC, StoredObjectsAreSentAndAnswered) {
    Server server;
    bSlistbString list;
    list.fInsert(bString("first"));
    list.fInsert(bString("second line\nwith a break"));
    const bInt number(42);
    struct Case {
        const char* name;
        const RWCollectable* sent;    // null: the text "not an object"
        const RWCollectable* answer;  // null: the text "not an object"
        int serverError;
        int clientError;
    } cases[] = {
        {"a list answered with a number", &list, &number, vfcRPCReply::errNone, vfcRPC::errNone},
        {"a number where a list is expected", &number, &list, vfcRPCReply::errClass,
         vfcRPC::errClass},
        {"text where a list is expected", nullptr, nullptr, vfcRPCReply::errNoObject,
         vfcRPC::errNoObject},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        bSlistbString received;
        received.fInsert(bString("stale"));
        int serverError = -1;
        std::thread peer = serveObject(server, received, one.answer, serverError);
        vfcRPC client;
        ASSERT_TRUE(client.fConstruct(server.portText, bString()));
        bInt answer(7);
        bool answered = false;
        if (one.sent != nullptr) {
            answered = client.fConnect(*one.sent, answer);
        } else {
            bString text;
            client.fConnect(bString("not an object"), text);
            answered = false;
        }
        peer.join();
        EXPECT_EQ(serverError, one.serverError);
        if (one.serverError == vfcRPCReply::errNone) {
            EXPECT_TRUE(received.fIsEqual(list));
        }
        if (one.sent != nullptr) {
            EXPECT_EQ(answered, one.clientError == vfcRPC::errNone);
            EXPECT_EQ(client.aError(), one.clientError);
            EXPECT_EQ(answer.aValue(), answered ? 42 : 7);
        }
    }
    // Bytes that no reader takes whole, however they are cut: no object, no crash.
    const bString payload = [&] {
        bPstream stream;
        list.recursiveSaveOn(*stream.mpOStream);
        stream.flush();
        return bString(stream.view());
    }();
    for (std::size_t cut : {std::size_t(1), payload.length() / 2, payload.length() - 1}) {
        bSlistbString received;
        int serverError = -1;
        std::thread peer = serveObject(server, received, &number, serverError);
        vfcRPC client;
        ASSERT_TRUE(client.fConstruct(server.portText, bString()));
        bString reply;
        client.fConnect(bString(payload.view().substr(0, cut)), reply);
        peer.join();
        EXPECT_EQ(serverError, vfcRPCReply::errNoObject) << cut;
    }
}

// A file received into a target: whole through several reads; a length past the limit refused
// before any byte of the payload is read; a peer that stops half-way leaves no file of the
// target's name (an earlier file of that name as it was), and no work file beside it.
class vfcRPCFileTest : public filetest::ScratchDir {};

TEST_F(vfcRPCFileTest, AFileIsReceivedWholeOrNotAtAll) {
    Server server;
    const std::string bytes(5000, 'f');
    struct Case {
        const char* name;
        std::string field;    // the reply's length field
        std::string payload;  // what the server sends after it, then it closes
        bool earlier;         // a file of the target's name stands there before
        bool whole;
        int received;
    } cases[] = {
        {"whole", std::string(vfcpFrame::fField(5000).view()), bytes, false, true, 5000},
        {"whole, over an earlier file", std::string(vfcpFrame::fField(5000).view()), bytes, true,
         true, 5000},
        {"past the limit", std::string(vfcpFrame::fField(vfcpFrame::maxReceived + 1).view()), bytes,
         false, false, 0},
        {"cut short", std::string(vfcpFrame::fField(5000).view()), bytes.substr(0, 2500), true,
         false, 2500},
        {"a malformed length", "    50x0", bytes, false, false, 0},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        std::filesystem::remove(path("got.bin"));
        if (one.earlier) {
            writeFile("got.bin", "earlier");
        }
        std::thread peer([&] {
            const int fd = accept(server.listen.aFD(), nullptr, nullptr);
            char request[12];
            EXPECT_EQ(read(fd, request, sizeof request), 12);
            const std::string reply = one.field + one.payload;
            EXPECT_EQ(write(fd, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
            close(fd);
        });
        vfcRPC client;
        ASSERT_TRUE(client.fConstruct(server.portText, bString()));
        bInt received;
        EXPECT_EQ(client.fConnect(bString("file"), file("got.bin"), received), one.whole);
        peer.join();
        EXPECT_EQ(received.aValue(), one.received);
        EXPECT_EQ(client.aError(), one.whole ? vfcRPC::errNone : vfcRPC::errReceive);
        EXPECT_EQ(readFile("got.bin"), one.whole ? bytes : one.earlier ? "earlier" : "");
        EXPECT_EQ(std::filesystem::exists(path("got.bin")), one.whole || one.earlier);
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root)) {
            ++entries;
        }
        EXPECT_EQ(entries, one.whole || one.earlier ? 1 : 0);
    }
}

namespace {

// A connection of this process to itself, read through the layer's stream.
struct PairStream : vfcpSockStream {
    explicit PairStream(int fd) { fd_ = fd; }
};

}  // namespace

// The stream's file receiver: a count past the limit is refused before a byte is read (the
// bytes stay for whoever reads next); a count it gets is read in pieces of at most 1024 bytes.
TEST_F(vfcRPCFileTest, TheStreamRefusesACountPastTheLimitBeforeReading) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const std::string bytes(3000, 'b');
    ASSERT_EQ(write(pair[1], bytes.data(), bytes.size()), 3000);
    PairStream stream(pair[0]);
    bOfstream out(file("out.bin"));
    bInt received(-1);
    EXPECT_FALSE(stream.fRecv(out, bInt(static_cast<int>(vfcpFrame::maxReceived) + 1), received));
    EXPECT_EQ(received.aValue(), 0);
    EXPECT_FALSE(stream.fRecv(out, bInt(-1), received));
    EXPECT_TRUE(stream.fRecv(out, bInt(3000), received));
    EXPECT_EQ(received.aValue(), 3000);
    EXPECT_TRUE(stream.fRecv(out, bInt(0), received));
    out.fClose();
    EXPECT_EQ(readFile("out.bin"), bytes);
    stream.fClose();
    close(pair[1]);
}

// Host texts: a name and a dotted address that this host knows resolve to an official name;
// one that does not resolve leaves the text as it was. Resolving changes nothing of which peers
// the link answers: that goes by the address alone.
TEST(vfcHost, ResolvingHostTexts) {
    enum Resolves { eYes, eNo, eAsTheNetworkSays };
    struct Case {
        const char* text;
        Resolves resolves;
        bool answered;  // a peer at the address the text names
    } cases[] = {
        {"localhost", eYes, true},
        {"127.0.0.1", eYes, true},
        {"no-such-host.invalid", eNo, false},
        // A documentation address, off this host: whatever its name, its peers are refused.
        {"192.0.2.1", eAsTheNetworkSays, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.text);
        bString official("stale");
        const bool resolved = vfccResolveHost(bString(one.text), official);
        if (one.resolves != eAsTheNetworkSays) {
            EXPECT_EQ(resolved, one.resolves == eYes);
        }
        if (resolved) {
            EXPECT_FALSE(official.isNull());
            EXPECT_EQ(official.view().find_first_of(" \n"), std::string_view::npos);
        } else {
            EXPECT_EQ(official.view(), one.text);
        }
        sockaddr_in address{};
        const bool named = vfcpResolveAddress(bString("1050"), bString(one.text), address);
        EXPECT_EQ(named && vfcpIsLocalPeer(address), one.answered);
    }
    bString official;
    EXPECT_FALSE(vfccResolveHost(bString(), official));
}
