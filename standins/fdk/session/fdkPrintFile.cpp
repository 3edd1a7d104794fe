/*
 * Streams a print into a file descriptor piece by piece. The calls run fOpen, fWrite as often as
 * needed, then fClose; failures go through fFail, which reports errno and cleans up.
 */
#include "fdkPrintFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fdkDescriptorWrite.h"

fdkPrintFile::~fdkPrintFile() {
    if (fd >= 0) {
        ::close(fd);
    }
}

bool fdkPrintFile::fOpen(const std::string& target, std::string& message) {
    path = target;
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        return fFail(message);
    }
    // Still false when opening fails on a new object, so fFail then unlinks nothing.
    regular = S_ISREG(status.st_mode);
    return true;
}

bool fdkPrintFile::fFail(std::string& message) {
    // Read errno before close and unlink, which may change it.
    message = path + ": " + std::strerror(errno);
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    // Only a file of our own goes: a print into a device or a pipe leaves it be.
    if (regular) {
        ::unlink(path.c_str());
    }
    return false;
}

bool fdkPrintFile::fWrite(std::string_view bytes, std::string& message) {
    if (fd < 0) {
        errno = EBADF;
        return fFail(message);
    }
    return fdkWriteAll(fd, bytes) || fFail(message);
}

bool fdkPrintFile::fClose(std::string& message) {
    if (fd < 0) {
        errno = EBADF;
        return fFail(message);
    }
    // Cleared before closing, so that fFail does not close the same number a second time.
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) {
        return fFail(message);
    }
    return true;
}

bool fdkPrintToFile(fdkDocument& document, const fdkPaper& paper, const std::string& path,
                    std::string& message) {
    fdkPrintFile file;
    if (!file.fOpen(path, message)) {
        return false;
    }
    // A refused write stops the print with `message` already set.
    const bool written = fdkWritePostScript(
        document, paper, [&](std::string_view text) { return file.fWrite(text, message); });
    return written && file.fClose(message);
}
