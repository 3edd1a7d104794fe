#include "bFloat.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "RWpstream.h"
#include "bClassIds.h"
#include "bString.h"

RW_DEFINE_PERSISTENT(bFloat, bClassId::bFloat)

namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool bFloat::sfParse(const bString& text, double& value) {
    // The text ends at its first 0 byte, as a C string does.
    const char* p = text.data();
    const char* end = p + std::strlen(p);
    while (p < end && isBlank(*p)) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
        while (p < end && isBlank(*p)) {
            ++p;
        }
    }
    // Only a digit or a point may start the number: this refuses "inf", "nan" and a second sign.
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '.')) {
        return false;
    }
    double parsed = 0.0;
    // from_chars reads the C-locale form whatever the process locale is.
    const auto [rest, error] = std::from_chars(p, end, parsed, std::chars_format::general);
    if (error != std::errc()) {
        return false;
    }
    p = rest;
    while (p < end && isBlank(*p)) {
        ++p;
    }
    if (p != end) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

bFloat::bFloat(const bString& text) {
    sfParse(text, value_);
}

namespace {

// The text std::to_chars writes for `value` in fixed notation with six places, for a finite value
// below 10^15 in size: the exact binary value times 10^6, rounded half to even as to_chars
// rounds, in integer arithmetic. Styles and properties write lengths this way many times over,
// and the general conversion is several times slower. False for any other value.
bool fixedSixPlaces(double value, char* text, std::size_t& length) {
    if (!(value > -1e15 && value < 1e15)) {
        return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // value = mantissa * 2^exponent
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = biased == 0 ? -1074 : biased - 1075;
    using Wide = unsigned __int128;
    // Below 2^73: the mantissa has 53 bits and 10^6 fewer than 20.
    const Wide scaled = static_cast<Wide>(mantissa) * 1000000U;
    Wide millionths = 0;
    if (exponent >= 0) {
        // |value| < 10^15 keeps the exponent below 50, and the product below 2^123.
        millionths = scaled << exponent;
    } else if (exponent > -100) {
        const int shift = -exponent;
        const Wide whole = scaled >> shift;
        const Wide rest = scaled - (whole << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        millionths = whole + ((rest > half || (rest == half && (whole & 1U) != 0)) ? 1U : 0U);
    }
    // Otherwise the value is below 2^-47 in size and rounds to nothing.
    const auto units = static_cast<std::uint64_t>(millionths / 1000000U);
    auto places = static_cast<std::uint32_t>(millionths % 1000000U);
    char* at = text;
    if (negative) {
        *at++ = '-';
    }
    const auto [end, error] = std::to_chars(at, text + 32, units);
    if (error != std::errc()) {
        return false;
    }
    at = end;
    *at++ = '.';
    for (int i = 5; i >= 0; --i) {
        at[i] = static_cast<char>('0' + places % 10);
        places /= 10;
    }
    length = static_cast<std::size_t>(at + 6 - text);
    return true;
}

}  // namespace

bString& bFloat::fAsString(bString& out) const {
    char shortText[40];
    std::size_t shortLength = 0;
    if (fixedSixPlaces(value_, shortText, shortLength)) {
        out = bString(shortText, shortLength);
        return out;
    }
    char text[400];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value_, std::chars_format::fixed, 6);
    out = error == std::errc() ? bString(text, static_cast<std::size_t>(end - text)) : bString();
    return out;
}

void bFloat::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << value_;
}

void bFloat::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    double value = 0.0;
    in >> value;
    if (!in.fail()) {
        value_ = value;
    }
}

std::ostream& operator<<(std::ostream& out, const bFloat& number) {
    return out << number.aValue();
}
