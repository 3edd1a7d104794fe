/*
 * One buffer serves both directions in turn: writes collect in it until overflow or sync passes
 * them to consumer, and underflow refills it from producer. Since sync clears both areas, the next
 * write lands in overflow, which sets up the put area again.
 */
#include "bpGStreambuf.h"

// At least one byte, so that overflow has room to store its character.
bpGStreambuf::bpGStreambuf(int size) : size_(size > 0 ? size : 1) {}

bpGStreambuf::~bpGStreambuf() = default;

int bpGStreambuf::consumer(const char*, int) {
    return 0;
}

int bpGStreambuf::producer(char*, int) {
    return 0;
}

void bpGStreambuf::allocate() {
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(static_cast<std::size_t>(size_));
    }
}

int bpGStreambuf::overflow(int c) {
    allocate();
    // A full put area is handed over first; a put area not yet set up (first write, or the
    // first since a sync) simply starts.
    const bool full = pbase() != nullptr && pptr() == epptr();
    if (sync() == -1) {
        return traits_type::eof();
    }
    setp(buffer_.get(), buffer_.get() + size_);
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        const char byte = traits_type::to_char_type(c);
        if (full) {
            // With a size of 4, writing "abcde" calls consumer with "abcd", then with "e"; the
            // next byte starts the empty buffer.
            consumer(&byte, 1);
        } else {
            *pptr() = byte;
            pbump(1);
        }
    }
    // Any value other than eof reports success.
    return 1;
}

int bpGStreambuf::sync() {
    if (pbase() != nullptr && pptr() > pbase()) {
        consumer(pbase(), static_cast<int>(pptr() - pbase()));
    }
    setp(nullptr, nullptr);
    setg(nullptr, nullptr, nullptr);
    return 0;
}

int bpGStreambuf::underflow() {
    if (gptr() != nullptr && gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    allocate();
    // Pending writes must leave before producer overwrites the shared buffer.
    sync();
    const int n = producer(buffer_.get(), size_);
    if (n < 1) {
        return traits_type::eof();
    }
    setg(buffer_.get(), buffer_.get(), buffer_.get() + (n < size_ ? n : size_));
    return traits_type::to_int_type(*gptr());
}

int bpGStreambuf::pbackfail(int c) {
    if (eback() == nullptr || gptr() == eback()) {
        return traits_type::eof();
    }
    gbump(-1);
    // An eof argument means step back without storing a byte.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    *gptr() = traits_type::to_char_type(c);
    return c;
}
