// Length and equality of zero-terminated byte and UTF-16 strings; null is the empty string.
#include "FMUEncoding.h"

namespace {

// Counts array elements, not characters: a surrogate pair gives 2, a three-byte UTF-8 character 3.
template <typename Char>
int length(const Char* text) {
    int count = 0;
    if (text != nullptr) {
        while (text[count] != 0) {
            ++count;
        }
    }
    return count;
}

template <typename Char>
bool equal(const Char* a, const Char* b) {
    static const Char empty = 0;
    if (a == nullptr) {
        a = &empty;
    }
    if (b == nullptr) {
        b = &empty;
    }
    // Testing only a for the terminator is enough: if b ends first, its 0 differs from *a and
    // stops the loop, so neither string is read past its end. "ab" and "abc" stop at 0 against
    // 'c', hence unequal.
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

}  // namespace

extern "C" int FMUStrLen(const unsigned char* bytes) {
    return length(bytes);
}

extern "C" bool FMUStrEqual(const unsigned char* a, const unsigned char* b) {
    return equal(a, b);
}

extern "C" int FMUWideStrLen(const unsigned short* units) {
    return length(units);
}

extern "C" bool FMUWideStrEqual(const unsigned short* a, const unsigned short* b) {
    return equal(a, b);
}
