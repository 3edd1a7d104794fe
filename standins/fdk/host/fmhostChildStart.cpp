#include "fmhostChildStart.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr std::string_view kChannelVariable = "FMHOST_CHANNEL=";

// Marks every descriptor from `first` to `last` close-on-exec; safe between fork and exec.
void closeOnExec(unsigned first, unsigned last) {
    if (first > last) {
        return;
    }
    if (::syscall(SYS_close_range, first, last, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
    // Kernels before 5.11: one descriptor at a time, up to the limit.
    const long limit = ::sysconf(_SC_OPEN_MAX);
    for (long fd = first; fd <= static_cast<long>(last) && fd < limit; ++fd) {
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    }
}

}  // namespace

bool fmhostStartChild(const std::string& program, pid_t& pid, int& channel, std::string& message) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        message = std::string("socket pair: ") + std::strerror(errno);
        return false;
    }
    // The child's end must not be one of the descriptors 0 to 2 that the child sets up.
    for (int& end : ends) {
        if (end < 3) {
            const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, 3);
            ::close(end);
            end = moved;
        }
    }
    if (ends[0] < 0 || ends[1] < 0) {
        message = std::string("socket pair: ") + std::strerror(errno);
        for (const int end : ends) {
            if (end >= 0) {
                ::close(end);
            }
        }
        return false;
    }
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0) {
        message = std::string("/dev/null: ") + std::strerror(errno);
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    // Everything the child needs is made before the fork: after it only async-signal-safe
    // calls run.
    const int childEnd = ends[1];
    const std::string variable = std::string(kChannelVariable) + std::to_string(childEnd);
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).substr(0, kChannelVariable.size()) != kChannelVariable) {
            environment.push_back(*entry);
        }
    }
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};

    pid = ::fork();
    if (pid == 0) {
        // The session's handlers do not belong in the client.
        struct sigaction standard {};
        sigemptyset(&standard.sa_mask);
        standard.sa_handler = SIG_DFL;
        for (const int number : {SIGCHLD, SIGTERM, SIGINT, SIGPIPE}) {
            ::sigaction(number, &standard, nullptr);
        }
        if (::dup2(devNull, 0) < 0) {
            ::_exit(127);
        }
        // Descriptors the session itself inherited without close-on-exec stay behind too.
        closeOnExec(3, static_cast<unsigned>(childEnd) - 1);
        closeOnExec(static_cast<unsigned>(childEnd) + 1, ~0U);
        if (::fcntl(childEnd, F_SETFD, 0) != 0) {
            ::_exit(127);
        }
        ::execve(program.c_str(), arguments, environment.data());
        ::_exit(127);
    }
    const int forkError = errno;
    ::close(devNull);
    ::close(childEnd);
    if (pid < 0) {
        ::close(ends[0]);
        message = std::string("fork: ") + std::strerror(forkError);
        return false;
    }
    // The session never waits on one client's channel: reads and writes go on only as far as
    // the channel lets them.
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    channel = ends[0];
    return true;
}
