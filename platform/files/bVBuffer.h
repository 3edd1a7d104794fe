// bVBuffer: collects long output (generated pages, macro output) in a fixed block of memory and
// moves everything to a work file of its own once the block is full, so that output of any size
// costs bounded memory. Its content is consumed piece by piece through a callback.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <iosfwd>

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bString.h"
#include "files/bFile.h"

class bVBuffer : public RWCollectable {
    RW_DECLARE_PERSISTENT(bVBuffer)

  public:
    // Receives the context given to fSegment and one piece of the content; false stops the
    // consumption.
    using Callback = bool (*)(const void* context, const char* bytes, const int length);

    // The memory block's size when none is asked for.
    static constexpr unsigned long defaultSize = 4096;

    // A failed buffer: every append returns false and fSegment does nothing.
    bVBuffer();
    // Chooses the work file's name in `directory` ("text", a running number, ".txt"; the file
    // is created only when the buffer first spills, and whether the name is free is left to
    // that creation) and sets the block's size to `size` bytes
    // (defaultSize for 0), of which `size` - 1 hold content before the buffer spills; the
    // memory grows to the block's size as the content does. Failed when no name can be chosen
    // or the first memory cannot be had.
    bVBuffer(const bFile& directory, unsigned long size);
    // Copies are failed buffers: a buffer's file and memory belong to it alone.
    bVBuffer(const bVBuffer& other);
    // Leaves the target unchanged.
    bVBuffer& operator=(const bVBuffer& other);
    // Closes and removes the work file this buffer created, and frees the memory.
    ~bVBuffer() override;

    // Appends the bytes. The first spill creates the work file exclusively (O_CREAT|O_EXCL|
    // O_NOFOLLOW, mode 0600), moving on to the next free name when the chosen one has been
    // taken. False for a failed buffer, when the work file cannot be created or written, and
    // for an append from inside a consumption of this same buffer: the bytes are then lost
    // (see aLost).
    bool fAppend(const char* bytes, unsigned long n);
    bool fAppend(const bString& text);
    // The text, then one line feed when that succeeded.
    bool fAppendLine(const bString& text);
    // The whole content of `other`; false on itself, and when `other` cannot hand it over whole
    // (this buffer then counts as having lost bytes too).
    bool fAppend(const bVBuffer& other);
    // The first `n` bytes of `other`'s content; false when `n` is 0 or more than it holds, and
    // on itself.
    bool fAppend(const bVBuffer& other, unsigned long n);
    // Empties the buffer without freeing its memory, and forgets lost bytes; the work file, once
    // made, is kept for the next spill.
    void fClear();

    // Hands the content to `callback`, in order: in one call while it is all in memory (also
    // when it is empty), otherwise read back from the work file in pieces of the block's size.
    // The content is not changed. The result is that of the last call; true for a failed
    // buffer and when no call was made; false when the work file cannot be read, and after the
    // whole content was handed over when the buffer has lost bytes (it is not what its writer
    // wrote), so that the loss reaches whoever consumes it.
    bool fSegment(Callback callback, const void* context) const;

    // `context` is a bVBuffer: its fAppend; false when that buffer has failed.
    static bool fProcessToVBuffer(const void* context, const char* bytes, const int length);
    // `context` is a std::ostream: false when it is not good, else the bytes are written.
    static bool fProcessToOStream(const void* context, const char* bytes, const int length);
    // `context` is a bString: the bytes are appended.
    static bool fAppendToString(const void* context, const char* bytes, const int length);
    // Appends the whole content to `target`.
    bool fAppendTo(bString& target) const;

    bool aFailed() const { return failed_; }
    // Whether an append since construction or the last fClear was refused, so that the content
    // lacks bytes its writer gave it (a full disk, a failed buffer).
    bool aLost() const { return lost_; }
    // The number of bytes appended since construction or the last fClear.
    unsigned long aTotal() const { return total_; }
    // The work file's name: chosen at construction, moved on when the name was taken.
    const bFile& aTempFile() const { return tempFile_; }

  private:
    bool fSpill(const char* bytes, unsigned long n);
    // Makes the memory at least `size` bytes, keeping what it holds; false when it cannot.
    bool fGrowMemory(unsigned long size);
    bool fCreateFile();
    bool fWriteFile(const char* bytes, unsigned long n) const;
    bool fFlushMemory() const;
    bool fSegmentUpTo(unsigned long limit, Callback callback, const void* context) const;

    bool failed_ = true;
    bFile directory_;
    bFile tempFile_;
    // The open work file once created, -1 before; its device and inode tell the destructor
    // that the name still names it.
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    // True while the content begins with the work file's bytes.
    mutable bool spilled_ = false;
    mutable unsigned long fileBytes_ = 0;
    unsigned long total_ = 0;
    // The block's size: the memory grows up to it, and the content spills beyond it.
    unsigned long capacity_ = 0;
    char* memStart_ = nullptr;
    char* memEnd_ = nullptr;
    mutable char* writePos_ = nullptr;
    mutable bool consuming_ = false;
    bool lost_ = false;
};

// The whole content, segment by segment; the stream fails when it cannot be handed over whole.
std::ostream& operator<<(std::ostream& out, const bVBuffer& buffer);
