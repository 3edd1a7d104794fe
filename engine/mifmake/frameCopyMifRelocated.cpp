#include "mifmake/frameCopyMifRelocated.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/bpFileStreambuf.h"
#include "mifmake/frameMifRelocator.h"

namespace {

// Reads and writes in blocks of this size.
constexpr std::size_t kBlock = 64 * 1024;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder that holds the file, links resolved; empty when it cannot be resolved.
std::string resolvedFolderOf(const bFile& file) {
    const std::string folder = folderOf(std::string(file.aAbsPath().view()));
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr),
                                                           &std::free);
    return real != nullptr ? std::string(real.get()) : std::string();
}

int openRetrying(const char* path, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The source, when it is a regular file; -1 otherwise. Its status goes to `st`.
int openSource(const bFile& source, struct stat& st) {
    const char* path = source.aAbsPath().data();
    if (source.aAbsPath().length() == 0 || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    const int fd = openRetrying(path, O_RDONLY | O_CLOEXEC, 0);
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0) {
        st = opened;
    }
    return fd;
}

// Opens the target by the copy's rule. `same` is set, and -1 returned, when the target is the
// source itself.
int openTarget(const bFile& target, frameMifTarget how, const struct stat& source, bool& same) {
    same = false;
    const char* path = target.aAbsPath().data();
    if (target.aAbsPath().length() == 0) {
        return -1;
    }
    constexpr int kNew = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    if (how == frameMifTarget::eCreateNew) {
        return openRetrying(path, kNew, 0600);
    }
    struct stat st {};
    if (::lstat(path, &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            if (::unlink(path) != 0) {
                return -1;
            }
        } else if (!S_ISREG(st.st_mode)) {
            return -1;
        } else if (st.st_dev == source.st_dev && st.st_ino == source.st_ino) {
            same = true;
            return -1;
        } else {
            // A read-only target is overwritten as well: the mode follows the source anyway.
            ::chmod(path, (st.st_mode & 07777) | S_IWUSR);
        }
    }
    const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && ::fchmod(fd, source.st_mode & 07777) != 0) {
        ::close(fd);
        ::unlink(path);
        return -1;
    }
    return fd;
}

// Copies the open source to the open target, through the relocator unless `relocator` is
// null. False on the first failed read or write.
bool copyThrough(int from, int to, frameMifRelocator* relocator) {
    std::string block(kBlock, '\0');
    std::string out;
    for (;;) {
        const ssize_t got = ::read(from, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        const std::string_view piece(block.data(), static_cast<std::size_t>(got));
        out.clear();
        if (relocator == nullptr) {
            out.assign(piece);
        } else if (got > 0) {
            relocator->fFeed(piece, out);
        } else {
            relocator->fFinish(out);
        }
        if (!bpFileStreambuf::sfWriteAll(to, out.data(), out.size())) {
            return false;
        }
        if (got == 0) {
            return true;
        }
    }
}

}  // namespace

bool frameCopyMifRelocated(const bFile& source, const bFile& target, frameMifTarget how) {
    struct stat sourceStat {};
    const int from = openSource(source, sourceStat);
    if (from < 0) {
        return false;
    }
    bool same = false;
    const int to = openTarget(target, how, sourceStat, same);
    if (to < 0) {
        ::close(from);
        return same;
    }
    // A source in the target's folder keeps its bytes: its relative paths lead from there
    // already, and a reader that resolves a copy against the original needs them relative.
    const std::string sourceFolder = resolvedFolderOf(source);
    const bool inPlace = !sourceFolder.empty() && sourceFolder == resolvedFolderOf(target);
    std::unique_ptr<frameMifRelocator> relocator;
    if (!inPlace) {
        relocator = std::make_unique<frameMifRelocator>(source);
    }
    const bool copied = copyThrough(from, to, relocator.get());
    ::close(from);
    const bool closed = ::close(to) == 0;
    if (!(copied && closed)) {
        ::unlink(target.aAbsPath().data());
        return false;
    }
    return true;
}
