// bpReadBlock: the block that whole files are read into on their way through the system (a
// document copied, relocated, scanned), lent to one reader at a time and kept for the thread's
// next reader. A generation reads every document several times. A block taken from the heap for
// each read lands on fresh memory more often than not (the heap has grown past the last one, or
// has given it back), and every page of fresh memory costs a page fault when first touched,
// which costs more than the reads into it. The block kept with the thread is touched once.
#pragma once

#include <cstddef>

class bpReadBlock {
  public:
    static constexpr std::size_t kSize = 64 * 1024;

    // Borrows the thread's block, or takes one of its own when the thread's is lent already (a
    // reader inside another); aData() is null when no memory can be had.
    bpReadBlock() : data_(sfTake()) {}
    ~bpReadBlock() { sfGive(data_); }
    bpReadBlock(const bpReadBlock&) = delete;
    bpReadBlock& operator=(const bpReadBlock&) = delete;

    // kSize bytes, or null.
    char* aData() const { return data_; }

    // The same for a reader that keeps the block in a plain record: a block of kSize bytes, the
    // thread's when it is free (null when no memory can be had), and its return, which keeps it
    // for the thread's next reader or frees it (null is ignored).
    static char* sfTake();
    static void sfGive(char* block);

  private:
    char* data_;
};
