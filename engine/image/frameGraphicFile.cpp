/*
 * Reads a whole file into memory under a size limit, and tells raster formats apart by their
 * leading bytes. The reader opens the path once and does its type and size checks, its peek at the
 * head and the full read on that one descriptor, so all of them concern the same file even if the
 * path is replaced meanwhile.
 */
#include "image/frameGraphicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

bool frameReadGraphicFile(const char* path, std::string& bytes, std::int64_t largest,
                          const std::function<bool(std::string_view)>& accepts) {
    bytes.clear();
    if (path == nullptr || *path == '\0') {
        return false;
    }
    int fd = -1;
    do {
        // Without O_NONBLOCK, opening a pipe for reading would wait for a writer; O_NOCTTY keeps a
        // terminal from becoming the process's controlling one.
        fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largest;
    if (ok && accepts) {
        char head[10] = {};
        ssize_t got = -1;
        do {
            // pread leaves the file position at 0, so the loop below still starts with the first
            // byte.
            got = ::pread(fd, head, sizeof head, 0);
        } while (got < 0 && errno == EINTR);
        ok = accepts(std::string_view(head, got > 0 ? static_cast<std::size_t>(got) : 0));
    }
    if (ok) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
        char block[65536];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                // Zero is the end of the file; a negative count is a read error.
                ok = got == 0;
                break;
            }
            // The file may have grown since its status was read.
            if (static_cast<std::int64_t>(bytes.size()) + got > largest) {
                ok = false;
                break;
            }
            bytes.append(block, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (!ok) {
        bytes.clear();
    }
    return ok;
}

std::string_view frameRasterKind(std::string_view head) {
    struct Magic {
        std::string_view bytes;
        std::string_view facet;
    };
    // The TIFF entries state their length because they hold a zero byte: taken from the bare
    // literal, the big-endian one would end after "MM" and match far too much.
    static constexpr Magic kMagic[] = {
        {"GIF87a", "GIF"},
        {"GIF89a", "GIF"},
        {"\x89PNG\r\n\x1A\n", "PNG"},
        {"\xFF\xD8\xFF", "JPEG"},
        {std::string_view("II*\0", 4), "TIFF"},
        {std::string_view("MM\0*", 4), "TIFF"},
        {"BM", "BMP"},
    };
    for (const Magic& magic : kMagic) {
        if (head.starts_with(magic.bytes)) {
            return magic.facet;
        }
    }
    return {};
}
