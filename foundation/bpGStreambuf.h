// bpGStreambuf: a buffered stream buffer that hands whatever is written to a virtual consumer
// and fills reads from a virtual producer. The consumer runs each time the buffer is full
// (first the full buffer, then the byte that did not fit, on its own), at every flush or sync,
// and when a derived buffer is destroyed.
#pragma once

#include <memory>
#include <streambuf>

class bpGStreambuf : public std::streambuf {
  public:
    // `size` bytes of buffer, allocated on first use.
    explicit bpGStreambuf(int size);
    bpGStreambuf(const bpGStreambuf&) = delete;
    bpGStreambuf& operator=(const bpGStreambuf&) = delete;
    // Derived classes sync in their own destructors: here their consumer no longer exists.
    ~bpGStreambuf() override;

    // Takes bytes written: gives the number taken. The base takes none.
    virtual int consumer(const char* bytes, int n);
    // Delivers up to `n` bytes to read: gives the number delivered, 0 at the end. The base
    // delivers none.
    virtual int producer(char* buffer, int n);

  protected:
    int overflow(int c) override;
    // Hands the bytes written since the last hand-over to the consumer, then drops the put
    // area and any unread bytes of an earlier read.
    int sync() override;
    int underflow() override;
    int pbackfail(int c) override;

  private:
    void allocate();

    int size_;
    std::unique_ptr<char[]> buffer_;
};
