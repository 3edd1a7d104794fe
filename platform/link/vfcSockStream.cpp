/*
 * Moves bytes over one connected socket, with waits that a receive deadline or a cancel check can
 * end. fSend and the text form of fRecv make the single system calls and retry them after a
 * signal; the safe, line and file forms loop over these two and so obey the same limits. fAwait
 * does the waiting and is skipped where neither limit applies, the call itself then blocking. An
 * fd_ of -1 means no connection, and a send or read then fails.
 */
#include "link/vfcSockStream.h"

#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/bOfstream.h"
#include "link/vfcpFrame.h"

bool vfcpSockStream::fClose() {
    if (fd_ < 0) {
        return false;
    }
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    fd_ = -1;
    return true;
}

bool vfcpSockStream::fSend(bString& data) {
    if (fd_ < 0) {
        return false;
    }
    // MSG_NOSIGNAL: a peer that went away is a failed send, never a signal. With a cancel check
    // the send never blocks: a peer that takes nothing is waited for in the check's slices.
    const int flags = MSG_NOSIGNAL | (cancelCheck_ != nullptr ? MSG_DONTWAIT : 0);
    ssize_t sent;
    for (;;) {
        // No deadline is passed because the one set bounds reads only, so 0 here means that the
        // check ended the wait or poll failed.
        if (cancelCheck_ != nullptr && fAwait(POLLOUT, -1) == 0) {
            return false;
        }
        do {
            sent = send(fd_, data.data(), data.length(), flags);
        } while (sent < 0 && errno == EINTR);
        if (sent >= 0 || cancelCheck_ == nullptr || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            break;
        }
    }
    if (sent <= 0) {
        return false;
    }
    data.remove(0, static_cast<std::size_t>(sent));
    return true;
}

long long vfcpNowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void vfcpSockStream::fSetReceiveDeadline(int milliseconds) {
    deadline_ = milliseconds < 0 ? -1 : vfcpNowMilliseconds() + milliseconds;
}

// Each wait is given the time that is left of the deadline, so interruptions never extend it.
short vfcpWaitReadable(int fd, long long deadline) {
    for (;;) {
        // A negative deadline counts as passed here, unlike in fAwait, where it means none.
        const long long left = deadline - vfcpNowMilliseconds();
        if (left <= 0) {
            return 0;
        }
        pollfd ready{fd, POLLIN, 0};
        const int status = poll(&ready, 1, static_cast<int>(left));
        if (status < 0 && errno == EINTR) {
            continue;
        }
        return status > 0 ? ready.revents : 0;
    }
}

short vfcpSockStream::fAwait(short events, long long deadline) {
    for (;;) {
        long long slice = -1;
        if (deadline >= 0) {
            slice = deadline - vfcpNowMilliseconds();
            if (slice <= 0) {
                return 0;
            }
        }
        // With 250 ms left and a check set, the waits last 100, 100 and 50 ms, the check being
        // asked after each.
        if (cancelCheck_ != nullptr && (slice < 0 || slice > cancelSliceMs)) {
            slice = cancelSliceMs;
        }
        pollfd ready{fd_, events, 0};
        const int status = poll(&ready, 1, static_cast<int>(slice));
        // poll also reports errors and hang-ups that were not asked for; they end the wait so that
        // the send or read meets them.
        if (status > 0) {
            return ready.revents;
        }
        if (status < 0 && errno != EINTR) {
            return 0;
        }
        // A slice ran out, or a signal (a stop signal the program maps to a cancel) cut it short.
        if (cancelCheck_ != nullptr && cancelCheck_()) {
            cancelled_ = true;
            return 0;
        }
    }
}

bool vfcpSockStream::fRecv(bString& data, const bInt& n) {
    data = bString();
    if (fd_ < 0 || n.aValue() <= 0 ||
        ((deadline_ >= 0 || cancelCheck_ != nullptr) && fAwait(POLLIN, deadline_) == 0)) {
        return false;
    }
    char buffer[receiveBufferSize];
    const std::size_t want =
        std::min<std::size_t>(static_cast<std::size_t>(n.aValue()), sizeof buffer);
    ssize_t got;
    do {
        got = recv(fd_, buffer, want, 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        return false;
    }
    data = bString(buffer, static_cast<std::size_t>(got));
    return true;
}

bool vfcpSockStream::fSafeSend(bString& data) {
    while (!data.isNull()) {
        if (!fSend(data)) {
            return false;
        }
    }
    return true;
}

bool vfcpSockStream::fSafeRecv(bString& data, const bInt& n) {
    data = bString();
    const std::size_t wanted = n.aValue() > 0 ? static_cast<std::size_t>(n.aValue()) : 0;
    bString piece;
    while (data.length() < wanted) {
        // Asking only for what is missing leaves the bytes after the n wanted in the socket for
        // the next read.
        if (!fRecv(piece, bInt(static_cast<int>(wanted - data.length())))) {
            data = bString();
            return false;
        }
        data.append(piece.view());
    }
    return true;
}

bool vfcpSockStream::fRecvLineAndStripCRLF(bString& line) {
    line = bString();
    bString byte;
    while (fRecv(byte, bInt(1))) {
        line.append(byte.view());
        if (byte[0] == '\n') {
            break;
        }
    }
    // Tested before the ending is dropped: a bare line feed is an empty line and gives true, while
    // a stream that ends at once gives false. Text cut short before its line feed is still handed
    // on as a line.
    if (line.isNull()) {
        return false;
    }
    if (line.fLastCharIsEqual('\n')) {
        line.remove(line.length() - 1);
        if (line.fLastCharIsEqual('\r')) {
            line.remove(line.length() - 1);
        }
    }
    return true;
}

bool vfcpSockStream::fRecv(bOfstream& out, const bInt& n, bInt& received) {
    received = bInt(0);
    if (n.aValue() < 0 || static_cast<std::size_t>(n.aValue()) > vfcpFrame::maxReceived) {
        return false;
    }
    const int wanted = n.aValue();
    int written = 0;
    bString piece;
    // For 2500 bytes the reads ask for 1024, 1024 and 452 if each comes back full. A piece whose
    // write fails is not counted.
    while (written < wanted && fRecv(piece, bInt(std::min(fileReadSize, wanted - written))) &&
           out.fWrite(piece)) {
        written += static_cast<int>(piece.length());
    }
    received = bInt(written);
    return written == wanted;
}
