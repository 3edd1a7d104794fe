/*
 * Collects stream output in a string: the buffer hands its bytes to consumer, which appends them,
 * and the output operator flushes, passes the text on and empties it.
 */
#include "bSString.h"

#include <string_view>

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bSString, bClassId::bSString)

bSString::bSString() : bpGStreambuf(1024), std::ostream(this) {}

// The stream state is not copied: the stream base is set up afresh over this buffer.
bSString::bSString(const bSString& other)
    : std::ios(nullptr),
      RWCollectable(other),
      bpGStreambuf(1024),
      std::ostream(this),
      text_(other.text_) {}

bSString::~bSString() {
    // This must happen here: by the time the base destructors run, text_ and this class's consumer
    // are gone.
    flush();
}

int bSString::consumer(const char* bytes, int n) {
    // A negative count would turn into a huge size in the cast below.
    if (n <= 0) {
        return 0;
    }
    text_.append(std::string_view(bytes, static_cast<std::size_t>(n)));
    return n;
}

int bSString::write(std::istream& in) {
    char chunk[2048];
    int total = 0;
    while (in.good()) {
        in.read(chunk, sizeof chunk);
        const std::streamsize n = in.gcount();
        // The last, short read sets the fail state yet still delivers bytes, so they are written
        // before the loop tests the stream again.
        if (n > 0) {
            std::ostream::write(chunk, n);
            total += static_cast<int>(n);
        }
    }
    return total;
}

std::ostream& operator<<(std::ostream& out, bSString& text) {
    text.flush();
    if (!text.text_.isNull()) {
        out.write(text.text_.data(), static_cast<std::streamsize>(text.text_.length()));
        text.text_ = bString();
    }
    return out;
}
