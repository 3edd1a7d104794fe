// bpStringStreambuf: binds a 1024-byte bpGStreambuf to a caller's bString, which works as a
// first-in, first-out queue: writes append to its end, reads take bytes from its front.
#pragma once

#include "bpGStreambuf.h"

class bString;

class bpStringStreambuf : public bpGStreambuf {
  public:
    // The caller keeps `target` alive for the life of the buffer.
    explicit bpStringStreambuf(bString& target);
    // Pending output reaches the string.
    ~bpStringStreambuf() override;

    // Appends the bytes to the string; takes them all.
    int consumer(const char* bytes, int n) override;
    // Moves up to `n` bytes from the front of the string into the buffer.
    int producer(char* buffer, int n) override;

  private:
    bString& target_;
};
