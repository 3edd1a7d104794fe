// bpFileStreambuf: the stream buffer under the file streams. It opens a file with the class
// library's classic open modes, which the standard file streams cannot express (no-create,
// no-replace, a creation protection), mapped onto open(2) flags, and reports every failed
// write, flush and close.
#pragma once

#include <memory>
#include <streambuf>

class bpFileStreambuf : public std::streambuf {
  public:
    // Writes all of `count` bytes, going on after interruptions and partial writes; false on
    // the first failed write.
    static bool sfWriteAll(int fd, const char* bytes, std::size_t count);

    // The classic mode bits.
    enum Mode {
        eIn = 0x1,
        eOut = 0x2,
        eAtEnd = 0x4,
        eAppend = 0x8,
        eTruncate = 0x10,
        eNoCreate = 0x20,
        eNoReplace = 0x40
    };
    // The creation protection of the classic library; the umask applies.
    static constexpr int defaultProtection = 0666;

    bpFileStreambuf();
    bpFileStreambuf(const bpFileStreambuf&) = delete;
    bpFileStreambuf& operator=(const bpFileStreambuf&) = delete;
    // Closes, ignoring failures: callers that must know close first.
    ~bpFileStreambuf() override;

    // Output creates the file unless no-create is given, and truncates it when truncate is
    // given or output stands without input, append and at-end; no-replace refuses an existing
    // file. Input alone never creates. False when already open or when open(2) fails.
    bool fOpen(const char* path, int mode, int protection);
    // Writes what is buffered and closes; false when either failed. Closed afterwards in any
    // case.
    bool fClose();
    bool fIsOpen() const { return fd_ >= 0; }
    // Makes input start again at the file's first byte: from what was read while that is
    // still buffered, else by seeking. False when the file cannot seek back.
    bool fRewind();

  protected:
    int overflow(int c) override;
    int sync() override;
    int underflow() override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;

  private:
    bool fFlushOut();

    int fd_ = -1;
    // The file offset of the input buffer's first byte.
    std::size_t inOffset_ = 0;
    // An empty file opened for truncation whose times are still to be marked.
    bool touch_ = false;
    // The buffers are taken when first used, and left as they come: a stream that only reads
    // or only writes, as most do, touches one page instead of two zeroed ones.
    char* fOutBuffer();
    char* fInBuffer();
    std::unique_ptr<char[]> out_;
    std::unique_ptr<char[]> in_;
};
