#include "mifmake/frameCopyMifRelocated.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "files/bcFileOperations.h"
#include "files/bpFileStreambuf.h"
#include "files/bpReadBlock.h"
#include "files/bpStatusCache.h"
#include "filters/frameMifXref.h"
#include "mifmake/frameMifRelocator.h"

namespace {

// Both copies read into the thread's read block (bpReadBlock), whose pages stay touched from
// one document to the next: on fresh memory every copy would pay a page fault for each page,
// which costs more than the reads it saves.
constexpr std::size_t kBlock = bpReadBlock::kSize;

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

// Creates the file exclusively, never through a link, for the system alone to read.
int createNew(const bFile& file) {
    if (file.aAbsPath().length() == 0) {
        return -1;
    }
    return openRetrying(file.aAbsPath().data(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool isSource(const bFile& target, const struct stat& source) {
    struct stat st {};
    return ::stat(target.aAbsPath().data(), &st) == 0 && st.st_dev == source.st_dev &&
           st.st_ino == source.st_ino;
}

// Reads up to `size` bytes into `into`; the count read, 0 at the end, -1 on a failed read.
ssize_t readBlock(int from, char* into, std::size_t size) {
    ssize_t got = -1;
    do {
        got = ::read(from, into, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

void scanWritten(frameMifXrefSourceScan* scan, std::string_view bytes) {
    if (scan != nullptr) {
        scan->fFeed(bytes);
    }
}

// Copies the open source to the open target through the relocator, adding to `written` what
// it writes and feeding it to `scan`. False on the first failed read or write.
bool copyRelocated(int from, int to, char* block, frameMifRelocator& relocator,
                   std::size_t& written, frameMifXrefSourceScan* scan) {
    // The relocated text of one block: the block's bytes and the paths that grew. Kept for the
    // thread's next document, for the same reason as the read block.
    thread_local std::string out;
    for (;;) {
        const ssize_t got = readBlock(from, block, kBlock);
        if (got < 0) {
            return false;
        }
        out.clear();
        if (got > 0) {
            relocator.fFeed(std::string_view(block, static_cast<std::size_t>(got)), out);
        } else {
            relocator.fFinish(out);
        }
        if (!bpFileStreambuf::sfWriteAll(to, out.data(), out.size())) {
            return false;
        }
        written += out.size();
        scanWritten(scan, out);
        if (got == 0) {
            return true;
        }
    }
}

enum class PlainCopy { eWhole, eFailed, eMayRewrite };

// Copies the open source to the open target as it stands, as long as no block, with the tail of
// the block before, holds the name of a statement the relocator may rewrite (eMayRewrite).
// `relocating` is asked at the first such block: when it answers false every block is copied.
// `written` counts the bytes written, which go to `scan` too.
template <class Relocating>
PlainCopy copyPlain(int from, int to, char* buffer, const Relocating& relocating,
                    std::size_t& written, frameMifXrefSourceScan* scan) {
    // The last bytes of the block before, then the block read in behind them: the names are
    // searched where they stand, and only the few bytes of the seam are moved.
    constexpr std::size_t kSeam = frameMifRelocator::kLongestName - 1;
    std::size_t seam = 0;
    bool searching = true;
    for (;;) {
        const ssize_t got = readBlock(from, buffer + seam, kBlock - kSeam);
        if (got < 0) {
            return PlainCopy::eFailed;
        }
        if (got == 0) {
            return PlainCopy::eWhole;
        }
        const std::string_view window(buffer, seam + static_cast<std::size_t>(got));
        if (searching && frameMifRelocator::sfMayRewrite(window)) {
            if (relocating()) {
                return PlainCopy::eMayRewrite;
            }
            searching = false;
        }
        if (!bpFileStreambuf::sfWriteAll(to, buffer + seam, static_cast<std::size_t>(got))) {
            return PlainCopy::eFailed;
        }
        written += static_cast<std::size_t>(got);
        scanWritten(scan, std::string_view(buffer + seam, static_cast<std::size_t>(got)));
        const std::size_t kept = std::min(window.size(), kSeam);
        std::memmove(buffer, window.data() + window.size() - kept, kept);
        seam = kept;
    }
}

// Copies the open source to the open target, relocating its paths against `source` unless the
// source stands in the target's folder. Most documents name no file at all: they are copied as
// they stand, and only a document that may name one is copied again from its start through the
// relocator.
bool copyThrough(int from, int to, const bFile& source, const bFile& target,
                 frameMifXrefSourceScan* scan) {
    // A source in the target's folder keeps its bytes: its relative paths lead from there
    // already, and a reader that resolves a copy against the original needs them relative.
    // The folders are resolved only for a document that may name a file.
    const auto relocating = [&source, &target] {
        const std::string sourceFolder = resolvedFolderOf(source);
        return sourceFolder.empty() || sourceFolder != resolvedFolderOf(target);
    };
    const bpReadBlock block;
    if (block.aData() == nullptr) {
        return false;
    }
    std::size_t plainBytes = 0;
    const PlainCopy plain = copyPlain(from, to, block.aData(), relocating, plainBytes, scan);
    if (plain != PlainCopy::eMayRewrite) {
        return plain == PlainCopy::eWhole;
    }
    // The relocated copy is written over the plain one from its start, and what the plain one
    // wrote beyond its end is cut off afterwards. The target is not emptied first: ext4 writes
    // a file to disk when it is closed after being truncated to nothing.
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) {
        return false;
    }
    frameMifRelocator relocator(source);
    std::size_t relocatedBytes = 0;
    if (scan != nullptr) {
        *scan = frameMifXrefSourceScan();
    }
    return copyRelocated(from, to, block.aData(), relocator, relocatedBytes, scan) &&
           (relocatedBytes >= plainBytes ||
            ::ftruncate(to, static_cast<off_t>(relocatedBytes)) == 0);
}

// Writes the relocated copy of the open source into a new file; true when it was written and
// closed whole. What was written is removed on failure.
bool copyToNew(int from, const bFile& source, const bFile& target, mode_t mode,
               frameMifXrefSourceScan* scan) {
    const int to = createNew(target);
    if (to < 0) {
        return false;
    }
    const bool copied = copyThrough(from, to, source, target, scan) && ::fchmod(to, mode) == 0;
    const bool closed = ::close(to) == 0;
    if (!(copied && closed)) {
        ::unlink(target.aAbsPath().data());
        return false;
    }
    return true;
}

}  // namespace

bool frameCopyMifRelocated(const bFile& source, const bFile& target, frameMifTarget how,
                           frameMifXrefSourceScan* written) {
    const bpFilesChanging changing;
    struct stat sourceStat {};
    const int from = openSource(source, sourceStat);
    if (from < 0) {
        return false;
    }
    bool copied = false;
    if (how == frameMifTarget::eCreateNew) {
        copied = copyToNew(from, source, target, 0600, written);
    } else if (isSource(target, sourceStat)) {
        copied = true;
    } else {
        // The copy goes to a new file beside the target and then takes the target's name, so
        // a link standing there is replaced, never written through, and a failed copy leaves
        // the old target whole.
        bFile work;
        copied = bcMakeTemp(target, target.basename(), bString("tmp"), work) &&
                 copyToNew(from, source, work, sourceStat.st_mode & 07777, written);
        if (copied && ::rename(work.aAbsPath().data(), target.aAbsPath().data()) != 0) {
            ::unlink(work.aAbsPath().data());
            copied = false;
        }
    }
    ::close(from);
    return copied;
}
