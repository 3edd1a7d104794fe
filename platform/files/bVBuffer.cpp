#include "files/bVBuffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "bClassIds.h"
#include "files/bcFileOperations.h"
#include "files/bpStatusCache.h"

RW_DEFINE_PERSISTENT(bVBuffer, bClassId::bVBuffer)

namespace {

const char* const tempStem = "text/plain";
const char* const tempExtension = "txt";

// The memory a buffer starts with: it grows up to the block's size as the content does. Most
// buffers (a paragraph, a run, a page of a short document) hold a few hundred bytes, and
// memory taken in full for each of them costs more than the doubling of the few that grow.
constexpr unsigned long firstBlock = 512;

// How often a spill looks for a further name when the chosen one has been taken meanwhile.
constexpr int maxNameAttempts = 100;

// The largest piece one call of the callback or one system call is given.
constexpr unsigned long maxPiece = 1ul << 30;
static_assert(maxPiece <= static_cast<unsigned long>(INT_MAX));

// Marks a buffer as being consumed for the duration of one fSegment.
class ConsumingScope {
  public:
    explicit ConsumingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ConsumingScope(const ConsumingScope&) = delete;
    ConsumingScope& operator=(const ConsumingScope&) = delete;
    ~ConsumingScope() { flag_ = false; }

  private:
    bool& flag_;
};

// The callback's length is an int: a larger piece goes in several calls.
bool deliver(bVBuffer::Callback callback, const void* context, const char* bytes, unsigned long n) {
    bool result = true;
    do {
        const unsigned long piece = std::min(n, maxPiece);
        result = callback(context, bytes, static_cast<int>(piece));
        bytes += piece;
        n -= piece;
    } while (result && n > 0);
    return result;
}

}  // namespace

bVBuffer::bVBuffer() = default;

bVBuffer::bVBuffer(const bFile& directory, unsigned long size) {
    // Assigned, not copied: a copy would read the folder's status again, and a pass makes
    // many buffers in one folder whose status the caller has just read.
    directory_ = directory;
    if (!bcNameTemp(directory_, bString(tempStem), bString(tempExtension), tempFile_)) {
        return;
    }
    capacity_ = size == 0 ? defaultSize : size;
    if (!fGrowMemory(std::min(capacity_, firstBlock))) {
        return;
    }
    failed_ = false;
}

bVBuffer::bVBuffer(const bVBuffer& other) : RWCollectable(other) {}

bVBuffer& bVBuffer::operator=(const bVBuffer&) {
    return *this;
}

bVBuffer::~bVBuffer() {
    if (fd_ >= 0) {
        // Only the file this buffer made goes: the name may have been given to another file
        // since, and a file whose name was only chosen was never this buffer's.
        struct stat st {};
        if (lstat(tempFile_.aAbsPath().data(), &st) == 0 && st.st_dev == device_ &&
            st.st_ino == inode_) {
            unlink(tempFile_.aAbsPath().data());
            bcFilesChanged();
        }
        close(fd_);
    }
    std::free(memStart_);
}

bool bVBuffer::fAppend(const char* bytes, unsigned long n) {
    if (failed_ || consuming_) {
        lost_ = true;
        return false;
    }
    const unsigned long held = static_cast<unsigned long>(writePos_ - memStart_);
    if (n >= static_cast<unsigned long>(memEnd_ - writePos_) && n < capacity_ - held &&
        !fGrowMemory(std::max(std::min(2 * (held + n), capacity_), held + n + 1))) {
        lost_ = true;
        return false;
    }
    if (n < static_cast<unsigned long>(memEnd_ - writePos_)) {
        if (n > 0) {
            std::memcpy(writePos_, bytes, n);
        }
        writePos_ += n;
        total_ += n;
        return true;
    }
    if (!fSpill(bytes, n)) {
        lost_ = true;
        return false;
    }
    return true;
}

bool bVBuffer::fAppend(const bString& text) {
    return fAppend(text.data(), text.length());
}

bool bVBuffer::fAppendLine(const bString& text) {
    return fAppend(text) && fAppend("\n", 1);
}

bool bVBuffer::fAppend(const bVBuffer& other) {
    if (&other == this) {
        return false;
    }
    // What `other` could not hand over whole is missing here too.
    const bool whole = other.fSegment(fProcessToVBuffer, this);
    lost_ = lost_ || !whole;
    return whole;
}

bool bVBuffer::fAppend(const bVBuffer& other, unsigned long n) {
    if (&other == this || n == 0 || n > other.total_) {
        return false;
    }
    const bool whole = other.fSegmentUpTo(n, fProcessToVBuffer, this);
    lost_ = lost_ || !whole;
    return whole;
}

void bVBuffer::fClear() {
    lost_ = false;
    if (failed_) {
        return;
    }
    if (fd_ >= 0 && spilled_) {
        // The bytes past fileBytes_ are never read; giving them back to the disk is a courtesy.
        static_cast<void>(ftruncate(fd_, 0));
        bcFilesChanged();
    }
    spilled_ = false;
    fileBytes_ = 0;
    writePos_ = memStart_;
    total_ = 0;
}

bool bVBuffer::fSegment(Callback callback, const void* context) const {
    return fSegmentUpTo(total_, callback, context);
}

bool bVBuffer::fProcessToVBuffer(const void* context, const char* bytes, const int length) {
    auto* buffer = const_cast<bVBuffer*>(static_cast<const bVBuffer*>(context));
    if (buffer == nullptr || buffer->failed_ || length < 0) {
        return false;
    }
    return buffer->fAppend(bytes, static_cast<unsigned long>(length));
}

bool bVBuffer::fProcessToOStream(const void* context, const char* bytes, const int length) {
    auto* out = const_cast<std::ostream*>(static_cast<const std::ostream*>(context));
    if (out == nullptr || !out->good() || length < 0) {
        return false;
    }
    out->write(bytes, length);
    return true;
}

bool bVBuffer::fAppendToString(const void* context, const char* bytes, const int length) {
    auto* target = const_cast<bString*>(static_cast<const bString*>(context));
    if (target == nullptr || length < 0) {
        return false;
    }
    target->append(std::string_view(bytes, static_cast<std::size_t>(length)));
    return true;
}

bool bVBuffer::fAppendTo(bString& target) const {
    return fSegment(fAppendToString, &target);
}

// The memory is full: everything moves to the work file, the new bytes straight after it. A
// write that fails (a full disk) leaves the content as it was: the memory is emptied only once
// its bytes are in the file, and the new bytes count only once they are all written.
bool bVBuffer::fSpill(const char* bytes, unsigned long n) {
    // The file is read back in pieces of the whole block.
    if (!fGrowMemory(capacity_) || (fd_ < 0 && !fCreateFile())) {
        return false;
    }
    if (!fFlushMemory()) {
        return false;
    }
    spilled_ = true;
    if (!fWriteFile(bytes, n)) {
        return false;
    }
    total_ += n;
    return true;
}

bool bVBuffer::fGrowMemory(unsigned long size) {
    if (memStart_ != nullptr && size <= static_cast<unsigned long>(memEnd_ - memStart_)) {
        return true;
    }
    const unsigned long held = static_cast<unsigned long>(writePos_ - memStart_);
    char* const grown = static_cast<char*>(std::realloc(memStart_, size));
    if (grown == nullptr) {
        return false;
    }
    memStart_ = grown;
    memEnd_ = grown + size;
    writePos_ = grown + held;
    return true;
}

bool bVBuffer::fCreateFile() {
    const bpFilesChanging changing;
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        int fd = -1;
        do {
            fd = open(tempFile_.aAbsPath().data(),
                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            struct stat st {};
            if (fstat(fd, &st) != 0) {
                unlink(tempFile_.aAbsPath().data());
                close(fd);
                return false;
            }
            fd_ = fd;
            device_ = st.st_dev;
            inode_ = st.st_ino;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
        bFile next;
        if (!bcNameTemp(directory_, bString(tempStem), bString(tempExtension), next)) {
            return false;
        }
        tempFile_ = next;
    }
    return false;
}

// Writes at the end of the file's content, so that a failed write leaves the content as it
// was: whatever part of it reached the disk lies past fileBytes_ and is written over later.
bool bVBuffer::fWriteFile(const char* bytes, unsigned long n) const {
    const bpFilesChanging changing;
    unsigned long done = 0;
    while (done < n) {
        const ssize_t written = pwrite(fd_, bytes + done, std::min(n - done, maxPiece),
                                       static_cast<off_t>(fileBytes_ + done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<unsigned long>(written);
    }
    fileBytes_ += n;
    return true;
}

bool bVBuffer::fFlushMemory() const {
    if (!fWriteFile(memStart_, static_cast<unsigned long>(writePos_ - memStart_))) {
        return false;
    }
    writePos_ = memStart_;
    return true;
}

bool bVBuffer::fSegmentUpTo(unsigned long limit, Callback callback, const void* context) const {
    if (failed_) {
        return !lost_;
    }
    // A callback that consumed or appended to this buffer would overwrite the piece it is
    // being handed.
    if (consuming_ || callback == nullptr) {
        return false;
    }
    ConsumingScope scope(consuming_);
    if (!spilled_) {
        return deliver(callback, context, memStart_, limit) && !lost_;
    }
    // Pieces of the file are read into the memory block, once its bytes are in the file too.
    // When they cannot be written (a full disk), the file is read into the free part of the
    // block behind them instead and they follow it from memory.
    const bool flushed = fFlushMemory();
    char* const area = flushed ? memStart_ : writePos_;
    const unsigned long capacity = static_cast<unsigned long>(memEnd_ - area);
    const unsigned long end = std::min(limit, fileBytes_);
    bool result = true;
    for (unsigned long done = 0; done < end && result;) {
        const unsigned long want = std::min({capacity, end - done, maxPiece});
        unsigned long got = 0;
        while (got < want) {
            const ssize_t n = pread(fd_, area + got, want - got, static_cast<off_t>(done + got));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            got += static_cast<unsigned long>(n);
        }
        result = callback(context, area, static_cast<int>(got));
        done += got;
    }
    if (result && !flushed && limit > fileBytes_) {
        const unsigned long held = static_cast<unsigned long>(writePos_ - memStart_);
        result = deliver(callback, context, memStart_, std::min(limit - fileBytes_, held));
    }
    return result && !lost_;
}

std::ostream& operator<<(std::ostream& out, const bVBuffer& buffer) {
    // A content that cannot be handed over whole leaves the stream failed, as a failed write
    // would: what it holds is not what was written to it.
    if (!buffer.fSegment(bVBuffer::fProcessToOStream, &out)) {
        out.setstate(std::ios::badbit);
    }
    return out;
}
