#include "files/bpFileStreambuf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/bpStatusCache.h"

namespace {

constexpr std::size_t bufferSize = 4096;

int openFlags(int mode) {
    const bool in = (mode & bpFileStreambuf::eIn) != 0;
    const bool append = (mode & bpFileStreambuf::eAppend) != 0;
    const bool out = (mode & bpFileStreambuf::eOut) != 0 || append;
    int flags = O_CLOEXEC;
    if (!out) {
        return flags | O_RDONLY;
    }
    flags |= in ? O_RDWR : O_WRONLY;
    if ((mode & bpFileStreambuf::eNoCreate) == 0) {
        flags |= O_CREAT;
        if ((mode & bpFileStreambuf::eNoReplace) != 0) {
            flags |= O_EXCL;
        }
    }
    const bool truncateImplied = !in && !append && (mode & bpFileStreambuf::eAtEnd) == 0;
    if ((mode & bpFileStreambuf::eTruncate) != 0 || truncateImplied) {
        flags |= O_TRUNC;
    }
    if (append) {
        flags |= O_APPEND;
    }
    return flags;
}

// Opens as open(2) with `flags` would, emptying the file only when it holds anything: ext4
// writes a file's data to disk when it is closed after being truncated to nothing (so that a
// rewritten file is never lost whole in a crash), which a file that was empty anyway, such as
// a work file just made, need not pay for. A file that stays empty gets its times marked at
// close (`touch`), as the truncation would have marked them. Appending keeps O_TRUNC: the
// open then fails wherever the truncation would.
int openTruncatingOnlyContent(const char* path, int flags, mode_t protection, bool& touch) {
    touch = false;
    const bool truncate = (flags & O_TRUNC) != 0 && (flags & O_APPEND) == 0;
    if (truncate) {
        flags &= ~O_TRUNC;
    }
    int fd = -1;
    do {
        fd = ::open(path, flags, protection);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 || !truncate) {
        return fd;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (S_ISREG(st.st_mode)) {
        if (st.st_size == 0) {
            touch = true;
        } else if (::ftruncate(fd, 0) != 0) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

bool writeWhole(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bpFileStreambuf::bpFileStreambuf() = default;

char* bpFileStreambuf::fOutBuffer() {
    if (out_ == nullptr) {
        out_.reset(new char[bufferSize]);
    }
    return out_.get();
}

char* bpFileStreambuf::fInBuffer() {
    if (in_ == nullptr) {
        in_.reset(new char[bufferSize]);
    }
    return in_.get();
}

bpFileStreambuf::~bpFileStreambuf() {
    fClose();
}

bool bpFileStreambuf::fOpen(const char* path, int mode, int protection) {
    if (fd_ >= 0 || path == nullptr || *path == '\0') {
        return false;
    }
    const int flags = openFlags(mode);
    const int fd = openTruncatingOnlyContent(path, flags, static_cast<mode_t>(protection), touch_);
    // Opening to write may have made the file or emptied it.
    if ((flags & (O_WRONLY | O_RDWR)) != 0) {
        bcFilesChanged();
    }
    if (fd < 0) {
        return false;
    }
    if ((mode & eAtEnd) != 0 && ::lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    inOffset_ = 0;
    // The first write or read takes its buffer (overflow and underflow).
    setp(nullptr, nullptr);
    setg(nullptr, nullptr, nullptr);
    return true;
}

bool bpFileStreambuf::fRewind() {
    if (fd_ < 0) {
        return false;
    }
    if (inOffset_ == 0) {
        setg(eback(), eback(), egptr());
        return true;
    }
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        return false;
    }
    inOffset_ = 0;
    setg(eback(), eback(), eback());
    return true;
}

bool bpFileStreambuf::fClose() {
    if (fd_ < 0) {
        return false;
    }
    const bool flushed = fFlushOut();
    // The flush reports its own bytes as a change; closing changes nothing more, but the
    // times marked here do.
    if (touch_) {
        static_cast<void>(::futimens(fd_, nullptr));
        touch_ = false;
        bcFilesChanged();
    }
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    setp(nullptr, nullptr);
    setg(nullptr, nullptr, nullptr);
    return flushed && closed;
}

bool bpFileStreambuf::sfWriteAll(int fd, const char* bytes, std::size_t count) {
    const bool written = writeWhole(fd, bytes, count);
    if (count > 0) {
        bcFilesChanged();
    }
    return written;
}

bool bpFileStreambuf::fFlushOut() {
    const char* bytes = pbase();
    const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
    char* buffer = fOutBuffer();
    setp(buffer, buffer + bufferSize);
    // A write marks the file's times itself.
    touch_ = touch_ && count == 0;
    return sfWriteAll(fd_, bytes, count);
}

int bpFileStreambuf::overflow(int c) {
    if (fd_ < 0 || !fFlushOut()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int bpFileStreambuf::sync() {
    return fd_ >= 0 && fFlushOut() ? 0 : -1;
}

std::streamsize bpFileStreambuf::xsputn(const char* bytes, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        if (pptr() == epptr() &&
            traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof())) {
            break;
        }
        const std::streamsize room = epptr() - pptr();
        const std::streamsize piece = count - done < room ? count - done : room;
        std::memcpy(pptr(), bytes + done, static_cast<std::size_t>(piece));
        pbump(static_cast<int>(piece));
        done += piece;
    }
    return done;
}

int bpFileStreambuf::underflow() {
    if (fd_ < 0) {
        return traits_type::eof();
    }
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    ssize_t got = -1;
    do {
        got = ::read(fd_, fInBuffer(), bufferSize);
    } while (got < 0 && errno == EINTR);
    // At the end the buffer keeps what was read last, so that a short file can be rewound
    // without seeking.
    if (got <= 0) {
        return traits_type::eof();
    }
    inOffset_ += static_cast<std::size_t>(egptr() - eback());
    setg(in_.get(), in_.get(), in_.get() + got);
    return traits_type::to_int_type(*gptr());
}
