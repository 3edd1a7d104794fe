/*
 * Carries one command to a session's control socket and turns the last line of the answer into an
 * exit status. The command line is built and checked before a socket is opened; it is then sent,
 * the sending side is shut down, and the answer is read until the peer closes. Whatever arrived is
 * printed, even when the status is a failure.
 */
#include "ctl.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kOk = 0;
constexpr int kError = 1;
constexpr int kNoSession = 2;

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int fmhostRunCtl(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fmhost ctl PATH COMMAND [ARGUMENTS]\n");
        return kNoSession;
    }
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (std::strchr(argv[i], '\n') != nullptr) {
            std::fprintf(stderr, "fmhost ctl: a command cannot hold a line feed\n");
            return kError;
        }
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    line += '\n';
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = argv[0];
    // Equality is refused too, because the terminating NUL copied below needs a byte of its own.
    if (path.size() >= sizeof address.sun_path) {
        std::fprintf(stderr, "fmhost ctl: %s: the path is too long for a socket\n", path.c_str());
        return kNoSession;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "fmhost ctl: %s: %s\n", path.c_str(), std::strerror(errno));
        if (fd >= 0) {
            ::close(fd);
        }
        return kNoSession;
    }
    std::string answer;
    if (sendAll(fd, line)) {
        ::shutdown(fd, SHUT_WR);
        char buffer[65536];
        ssize_t n;
        // 0 means the peer has closed; an error also ends the reading but keeps what came before
        // it.
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) != 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fflush(stdout);
    // The last line says how the command went; a session that closed without it gave no answer.
    const std::size_t last = answer.rfind('\n', answer.size() >= 2 ? answer.size() - 2 : 0);
    // The search skips the closing line feed: in "a\nok\n" it starts at index 3 and finds 1,
    // leaving "ok\n". A one-line answer is taken whole.
    const std::string_view status =
        std::string_view(answer).substr(last == std::string::npos ? 0 : last + 1);
    if (status == "ok\n") {
        return kOk;
    }
    if (status.substr(0, 6) == "error ") {
        return kError;
    }
    std::fprintf(stderr, "fmhost ctl: %s: no answer\n", path.c_str());
    return kNoSession;
}
