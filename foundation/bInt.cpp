/*
 * Turns text into a 32-bit integer object and back, does its arithmetic, and compares and streams
 * it. The free operators copy or build their left operand and go through += or -=. Those widen to
 * 64 bits and bring the result back through one helper, so sums and differences follow a single
 * wrap rule.
 */
#include "bInt.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "RWpstream.h"
#include "bClassIds.h"
#include "bString.h"
#include "bpValueOrder.h"

RW_DEFINE_PERSISTENT(bInt, bClassId::bInt)

namespace {

// Two's-complement wrap-around without signed overflow.
int wrap(std::int64_t value) {
    // The unsigned step reduces modulo 2^32: INT_MAX + 1 arrives as 2147483648 and leaves as
    // -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

}  // namespace

bInt::bInt(const bString& text) {
    const char* p = text.data();
    const char* end = p + text.length();
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    std::int64_t magnitude = 0;
    // A negative number may reach 2147483648, one more than a positive one; INT_MIN is widened
    // first because its negation does not fit an int.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    while (p < end && *p >= '0' && *p <= '9') {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > limit) {
            // Clamping at each digit keeps the next multiplication by ten far inside 64 bits,
            // however long the digit run: "99999999999" ends as 2147483647.
            magnitude = limit;
        }
        ++p;
    }
    value_ = static_cast<int>(negative ? -magnitude : magnitude);
}

bInt bInt::operator+=(int n) {
    value_ = wrap(static_cast<std::int64_t>(value_) + n);
    return *this;
}

bInt bInt::operator-=(int n) {
    value_ = wrap(static_cast<std::int64_t>(value_) - n);
    return *this;
}

bString& bInt::fAsString(bString& out) const {
    // The longest value, -2147483648, takes 11 characters and the terminator.
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", value_);
    out = bString(text, static_cast<std::size_t>(n));
    return out;
}

int bInt::compareTo(const RWCollectable* other) const {
    return bpCompareByKey(*this, other, [](const bInt& number) { return number.aValue(); });
}

bool bInt::isEqual(const RWCollectable* other) const {
    return bpEqualByKey(*this, other, [](const bInt& number) { return number.aValue(); });
}

void bInt::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << value_;
}

void bInt::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    // Reading into a local keeps the old value when the stream fails.
    int value = 0;
    in >> value;
    if (!in.fail()) {
        value_ = value;
    }
}

bInt operator+(int a, const bInt& b) {
    return bInt(a) += b;
}
bInt operator+(const bInt& a, int b) {
    return bInt(a) += b;
}
bInt operator+(const bInt& a, const bInt& b) {
    return bInt(a) += b;
}
bInt operator-(int a, const bInt& b) {
    return bInt(a) -= b;
}
bInt operator-(const bInt& a, int b) {
    return bInt(a) -= b;
}
bInt operator-(const bInt& a, const bInt& b) {
    return bInt(a) -= b;
}
