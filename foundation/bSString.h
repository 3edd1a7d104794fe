// bSString: an output stream that collects what is written in its own bString, for turning
// numbers and values into text. The text holds everything written once the stream has been
// flushed; the bytes of the current 1024-byte buffer are not in it before that.
#pragma once

#include <istream>
#include <ostream>

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bString.h"
#include "bpGStreambuf.h"

class bSString : public RWCollectable, public bpGStreambuf, public std::ostream {
    RW_DECLARE_PERSISTENT(bSString)

  public:
    bSString();
    // A new stream whose text is a copy of the other's text (bytes still in the other's buffer
    // are not copied).
    bSString(const bSString& other);
    bSString& operator=(const bSString&) = delete;
    // Flushes, then releases the text.
    ~bSString() override;

    // The text collected so far; read it right after a flush.
    const bString& aString() const { return text_; }

    using std::ostream::write;
    // Copies the whole of `in` into this stream; gives the number of bytes read.
    int write(std::istream& in);

    // Appends the bytes to the text.
    int consumer(const char* bytes, int n) override;

    // The stored body is empty.

    // Flushes `text`, writes what it collected to `out` and empties it.
    friend std::ostream& operator<<(std::ostream& out, bSString& text);

  private:
    bString text_;
};
