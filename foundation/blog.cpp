#include "blog.h"

#include <cstdlib>

#include "bpGStreambuf.h"

namespace {

// A stream that has put itself into the failed state: every insertion is dropped before it
// reaches the buffer.
class bpDebugOstream : public std::ostream {
  public:
    bpDebugOstream() : std::ostream(nullptr), buffer_(1024) {
        rdbuf(&buffer_);
        setstate(std::ios::failbit);
    }

  private:
    bpGStreambuf buffer_;
};

}  // namespace

const bString& aBlogString() {
    static const bString* text = [] {
        const char* value = std::getenv("BLOG_REGEXP");
        return new bString(value ? value : "");
    }();
    return *text;
}

std::ostream& blog() {
    static bpDebugOstream* stream = [] {
        aBlogString();
        return new bpDebugOstream;
    }();
    return *stream;
}

const bRegExp& aBlogRE() {
    static const bRegExp* re = new bRegExp(aBlogString());
    return *re;
}

const bString& aPreviousFilter() {
    static const bString* text = new bString;
    return *text;
}

void blogF(const bString& text) {
    blogF(text, bString(".*"));
}

void blogF(const bString&, const bString&) {}
