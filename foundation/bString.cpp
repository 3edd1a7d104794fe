#include "bString.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "RWpstream.h"
#include "bClassIds.h"
#include "bpValueOrder.h"

RW_DEFINE_PERSISTENT(bString, bClassId::bString)

const bString& bString::nullString() {
    static const bString* empty = new bString;
    return *empty;
}

int bString::compareTo(const RWCollectable* other) const {
    return bpCompareByKey(*this, other, [](const bString& text) { return text.view(); });
}

bool bString::isEqual(const RWCollectable* other) const {
    return bpEqualByKey(*this, other, [](const bString& text) { return text.view(); });
}

void bString::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << static_cast<unsigned>(length());
    out.putString(data(), length());
}

void bString::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    unsigned count = 0;
    in >> count;
    if (!in.good()) {
        return;
    }
    std::string text;
    in.getString(text, count);
    *this = bString(text);
}

namespace {

enum class Direction { upper, lower };

// Walks the text by the characters of the process locale: single bytes in the letter ranges
// change case, longer characters and invalid bytes are copied unchanged.
std::string convertCase(std::string_view text, Direction direction) {
    std::string result;
    result.reserve(text.size());
    // A byte below 0x80 where a character starts is a character of its own in every locale the
    // system runs in, so plain ASCII text (nearly every name) needs no walk by the locale.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (const char c : text) {
            unsigned char b = static_cast<unsigned char>(c);
            if (direction == Direction::upper ? (b >= 0x61 && b <= 0x7A)
                                              : (b >= 0x41 && b <= 0x5A)) {
                b ^= 0x20;
            }
            result.push_back(static_cast<char>(b));
        }
        return result;
    }
    std::mblen(nullptr, 0);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t window = std::min<std::size_t>(2, text.size() - pos);
        const int n = std::mblen(text.data() + pos, window);
        if (n == 2) {
            result.append(text.substr(pos, 2));
            pos += 2;
            continue;
        }
        unsigned char b = static_cast<unsigned char>(text[pos]);
        if (n == 1) {
            if (direction == Direction::upper) {
                if ((b >= 0x61 && b <= 0x7A) || (b >= 0xE0 && b <= 0xFE)) {
                    b -= 0x20;
                }
            } else if ((b >= 0x41 && b <= 0x5A) || (b >= 0xC0 && b <= 0xDE)) {
                b += 0x20;
            }
        } else {
            // An invalid or incomplete sequence or a 0 byte: mblen's state must start afresh.
            std::mblen(nullptr, 0);
        }
        result.push_back(static_cast<char>(b));
        ++pos;
    }
    return result;
}

}  // namespace

void bString::fToUpper() {
    *this = bString(convertCase(view(), Direction::upper));
}

void bString::fToLower() {
    *this = bString(convertCase(view(), Direction::lower));
}

bSubString bString::operator()(std::size_t start, std::size_t length) {
    return bSubString(RWCString::operator()(start, length));
}

bConstSubString bString::operator()(std::size_t start, std::size_t length) const {
    return RWCString::operator()(start, length);
}

bString operator+(const bString& a, const bString& b) {
    bString result(a);
    result.append(b.view());
    return result;
}

bString operator+(const bString& a, const char* b) {
    bString result(a);
    result.append(std::string_view(b));
    return result;
}

bString operator+(const char* a, const bString& b) {
    bString result(a);
    result.append(b.view());
    return result;
}
