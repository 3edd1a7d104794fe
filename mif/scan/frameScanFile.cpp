/*
 * Wraps the system's file calls for the scanners and puts a read-ahead block between them and the
 * file. A handle from frameScanOpen goes through frameScanReadAhead, which refills its block with
 * frameScanRead only once the bytes held are used up. The state between calls sits in the caller's
 * frameScanAhead, so one such record must stay with one file until frameScanDropAhead resets it.
 */
#include "scan/frameScanFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

int frameScanOpen(const char* path) {
    if (path == nullptr) {
        return -1;
    }
    int file;
    do {
        file = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (file < 0 && errno == EINTR);
    if (file < 0) {
        return -1;
    }
    // A folder opens on most systems but every read of it fails; it counts as not opened.
    struct stat info;
    if (::fstat(file, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(file);
        return -1;
    }
    return file;
}

const char* frameScanOpenFailure(const char* path) {
    struct stat info;
    if (path == nullptr) {
        return std::strerror(ENOENT);
    }
    if (::stat(path, &info) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return std::strerror(EISDIR);
    }
    // stat can succeed on a file that may not be read, so only a second open brings out that
    // reason.
    int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::strerror(errno);
    }
    ::close(file);
    // The file opens now, so no system reason is left and a general input error stands in.
    return std::strerror(EIO);
}

long frameScanRead(int file, char* buffer, std::size_t count) {
    if (file < 0) {
        return 0;
    }
    ssize_t got;
    do {
        got = ::read(file, buffer, count);
    } while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}

void frameScanClose(int file) {
    if (file >= 0) {
        ::close(file);
    }
}

long frameScanReadAhead(frameScanAhead& ahead, int file, char* buffer, std::size_t count) {
    if (ahead.used == ahead.filled) {
        if (ahead.ended) {
            return 0;
        }
        // Reached only with nothing left over, so reading past the block cannot put bytes out of
        // order.
        if (count >= kScanAheadSize) {
            const long got = frameScanRead(file, buffer, count);
            ahead.ended = got == 0;
            return got;
        }
        if (ahead.data == nullptr) {
            ahead.data = bpReadBlock::sfTake();
            if (ahead.data == nullptr) {
                return frameScanRead(file, buffer, count);
            }
        }
        long got = frameScanRead(file, ahead.data, kScanAheadSize);
        // Only 0 marks the end; after an error filled and used stay equal, so the next call asks
        // the system again.
        if (got <= 0) {
            ahead.ended = got == 0;
            return got;
        }
        ahead.filled = static_cast<std::size_t>(got);
        ahead.used = 0;
    }
    // With 65536 filled, 60000 used and count 8192, only 5536 bytes are handed out; the next call
    // refills.
    std::size_t handed = std::min(count, ahead.filled - ahead.used);
    std::memcpy(buffer, ahead.data + ahead.used, handed);
    ahead.used += handed;
    return static_cast<long>(handed);
}

void frameScanDropAhead(frameScanAhead& ahead) {
    bpReadBlock::sfGive(ahead.data);
    // Clears the pointer to the block just given back, and ended, so the record can start another
    // file.
    ahead = frameScanAhead{};
}
