// bprobe request FOLDER [HOST]...: the request layer's object forms, its file receiver and its
// host look-up, each case run over this host's loopback (a server on a thread of its own, a
// client here) with one line of what came of it:
//   object            a bInt sent as a stored object, read by the server, answered with a bString
//   object of another class, no object   what the server's object form refuses, and its code
//   file              5000 bytes received whole into FOLDER/received.bin
//   file past the limit   a reply of 1 MiB and one byte: refused before its payload
//   file cut short    a server that stops after 2500 of 5000 bytes: no file left of that name
//   host HOST         the official name, or that it does not resolve; and whether the link
//                     answers a peer at the address the text names
// Without HOSTs: localhost, 127.0.0.1, no-such-host.invalid and 192.0.2.1. FOLDER must exist;
// the files of the cases are removed from it afterwards.
#include <netinet/in.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bInt.h"
#include "bString.h"
#include "command.h"
#include "files/bFile.h"
#include "link/vfcHost.h"
#include "link/vfcRPC.h"

namespace {

constexpr std::size_t kFileBytes = 5000;

// One exchange of a case: the server's part runs on a thread of its own with the listener's
// descriptor while the client's part runs here.
class Loopback {
  public:
    bool fListen() {
        bInt port;
        bString text;
        ready_ = listen_.fConstruct(port);
        port_ = port.fAsString(text);
        return ready_;
    }
    void fRun(const std::function<void(int listenFD)>& server,
              const std::function<void(vfcRPC& client)>& client) {
        std::thread serving([&] { server(listen_.aFD()); });
        vfcRPC rpc;
        rpc.fConstruct(port_, bString());
        client(rpc);
        serving.join();
    }

  private:
    vfcSockListen listen_;
    bString port_;
    bool ready_ = false;
};

std::string number(long value) {
    return std::to_string(value);
}

void print(const std::string& line) {
    bprobe::fPrintLine(bString(line));
}

// A bString passed as a stored object: given as itself, it would take the text forms.
const RWCollectable& asObject(const RWCollectable& object) {
    return object;
}
RWCollectable& asObject(RWCollectable& object) {
    return object;
}

// The server's object form receiving into a bInt: what it read, or its error code.
void objectCases(Loopback& loopback) {
    int serverError = 0;
    bInt read;
    const auto server = [&](int fd) {
        vfcRPCReply exchange;
        for (int waits = 0; waits < 5; ++waits) {
            if (exchange.fConnect(bInt(fd), read) || exchange.aError() != vfcRPCReply::errAccept) {
                break;
            }
        }
        serverError = exchange.aError();
        exchange.fReply(asObject(bString("forty-two")));
    };
    bString answer;
    loopback.fRun(server, [&](vfcRPC& client) { client.fConnect(bInt(42), asObject(answer)); });
    bString readText;
    print("object: sent bInt 42; the server read bInt " + read.fAsString(readText).str() +
          " and answered bString \"" + answer.str() + "\"");

    loopback.fRun(server, [&](vfcRPC& client) {
        bString ignored;
        client.fConnect(asObject(bString("a bString")), asObject(ignored));
    });
    print("object of another class: the server refused it, error " + number(serverError));

    loopback.fRun(server, [&](vfcRPC& client) {
        bString ignored;
        client.fConnect(bString("not an object"), ignored);
    });
    print("no object: the server refused it, error " + number(serverError));
}

// The server's answer to a file request: `announced` bytes in the length field, `sent` of them
// sent.
std::function<void(int)> fileServer(std::size_t announced, std::size_t sent) {
    return [announced, sent](int fd) {
        vfcSockAccept peer;
        for (int waits = 0; waits < 5; ++waits) {
            if (peer.fOpen(bInt(fd))) {
                break;
            }
        }
        bString request;
        peer.fSafeRecv(request, bInt(static_cast<int>(vfcpFrame::fieldSize) + 4));
        bString frame = vfcpFrame::fField(announced);
        frame.append(std::string(sent, 'x'));
        peer.fSafeSend(frame);
        peer.fClose();
    };
}

void fileCases(Loopback& loopback, const std::string& folder) {
    const std::string target = folder + "/received.bin";
    const bFile file(bPathType::eNative, bString(target), bString());
    const auto exists = [&] { return std::filesystem::exists(target); };
    // Only the target may stand in the folder afterwards: a work file of a receive would too.
    const auto others = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            count += entry.path() != target;
        }
        return count;
    };
    const int before = others();
    struct Case {
        const char* label;
        std::size_t announced;
        std::size_t sent;
    } cases[] = {
        {"file", kFileBytes, kFileBytes},
        {"file past the limit", vfcpFrame::maxReceived + 1, 0},
        {"file cut short", kFileBytes, kFileBytes / 2},
    };
    for (const Case& one : cases) {
        std::filesystem::remove(target);
        bool whole = false;
        int error = 0;
        bInt received;
        loopback.fRun(fileServer(one.announced, one.sent), [&](vfcRPC& client) {
            whole = client.fConnect(bString("file"), file, received);
            error = client.aError();
        });
        std::string line = std::string(one.label) + ": " +
                           number(static_cast<long>(one.announced)) + " bytes announced, " +
                           number(static_cast<long>(one.sent)) + " sent; ";
        line += whole ? "received whole" : "refused, error " + number(error);
        line += ", " + number(received.aValue()) + " bytes written; ";
        line += exists()
                    ? "the target holds " +
                          number(static_cast<long>(std::filesystem::file_size(target))) + " bytes"
                    : "no target file";
        line += others() == before ? "" : ", a work file left";
        print(line);
    }
    std::filesystem::remove(target);
}

void hostCases(const std::vector<bString>& hosts) {
    for (const bString& host : hosts) {
        bString official;
        std::string line = "host " + host.str() + ": ";
        line += vfccResolveHost(host, official) ? "resolves to " + official.str()
                                                : std::string("does not resolve");
        sockaddr_in address{};
        if (vfcpResolveAddress(bString(), host, address)) {
            line += vfcpIsLocalPeer(address) ? "; a peer there is answered"
                                             : "; a peer there is refused";
        }
        print(line);
    }
}

int runRequest(int argc, char** argv) {
    if (argc < 1 || !std::filesystem::is_directory(argv[0])) {
        std::fprintf(stderr, "usage: bprobe request FOLDER [HOST]...  (FOLDER must exist)\n");
        return 2;
    }
    Loopback loopback;
    if (!loopback.fListen()) {
        std::fprintf(stderr, "bprobe request: no free port to listen on\n");
        return 1;
    }
    objectCases(loopback);
    fileCases(loopback, argv[0]);
    std::vector<bString> hosts;
    for (int i = 1; i < argc; ++i) {
        hosts.emplace_back(argv[i]);
    }
    if (hosts.empty()) {
        hosts = {bString("localhost"), bString("127.0.0.1"), bString("no-such-host.invalid"),
                 bString("192.0.2.1")};
    }
    hostCases(hosts);
    return 0;
}

}  // namespace

BPROBE_COMMAND("request", "FOLDER [HOST]...  (the request layer's objects, files and hosts)",
               runRequest);
