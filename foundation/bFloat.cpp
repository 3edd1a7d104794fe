#include "bFloat.h"

#include <charconv>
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

bString& bFloat::fAsString(bString& out) const {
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
