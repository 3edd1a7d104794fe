// The table-driven mapping of an 8-bit character-map set, walked by bytes or, in MIF 8 text, by
// UTF-8 characters.
#include "convert/frameEightBitMapping.h"

#include <algorithm>
#include <vector>

#include "FMUEncoding.h"
#include "frameUTF8.h"

namespace {

// The bytes of a well-formed UTF-8 character of two or more bytes at the start of `text`;
// 0 for an ASCII byte and for bytes that are no well-formed UTF-8, which keep the byte rule.
std::size_t utf8Length(std::string_view text) {
    const std::size_t length = frameUTF8CharLength(text);
    return length > 1 ? length : 0;
}

// The FrameRoman code of a well-formed UTF-8 character, which names it in a "\xNN " key; false
// when FrameRoman lacks it (or it lies beyond the 16-bit range).
bool frameRomanCode(std::string_view character, unsigned char& code) {
    if (character.size() > 3) {
        return false;
    }
    unsigned char bytes[4] = {0, 0, 0, 0};
    for (std::size_t at = 0; at < character.size(); ++at) {
        bytes[at] = static_cast<unsigned char>(character[at]);
    }
    unsigned short unit = 0;
    if (FMUUTF8ToUni(bytes, &unit) != static_cast<int>(character.size()) ||
        unit == FMUInvalidUnit) {
        return false;
    }
    unsigned char encoded[4] = {0, 0, 0, 0};
    if (FMUCvFromUni(FMUEncFrameRoman, unit, encoded) != 1 || encoded[0] == 0) {
        return false;
    }
    code = encoded[0];
    return true;
}

// The key of the second look-up: backslash, "x", two lower-case hexadecimal digits, one blank.
bString escapeKey(unsigned char code) {
    static constexpr char digits[] = "0123456789abcdef";
    const char key[] = {'\\', 'x', digits[code >> 4], digits[code & 0x0F], ' '};
    return bString(key, sizeof key);
}

}  // namespace

bool frameMappedByte(std::string_view value, char& byte) {
    if (value.empty() || value[0] < '0' || value[0] > '9') {
        return false;
    }
    unsigned base = 10;
    std::size_t at = 0;
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        base = 16;
        at = 2;
    } else if (value[0] == '0') {
        base = 8;
    }
    unsigned number = 0;
    for (; at < value.size(); ++at) {
        const char c = value[at];
        unsigned digit = base;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        }
        if (digit >= base) {
            return false;
        }
        number = number * base + digit;
        // Past a byte it can never come back: stop before the number overflows.
        if (number > 255) {
            return false;
        }
    }
    if (number == 0) {
        return false;
    }
    byte = static_cast<char>(number);
    return true;
}

void frameMapEightBitText(std::string_view text, long maxCharSize, bool utf8Units,
                          const frameMapLookup& lookup, const frameMapReplace& replace,
                          bString& out) {
    bString mapped;
    // The lengths a key at the current position may have, shortest first: every length up to
    // MaxCharSize, or in MIF 8 text only those that end where a character ends.
    std::vector<std::size_t> lengths;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t rest = text.size() - pos;
        const std::size_t limit =
            maxCharSize <= 0 ? 0 : std::min(rest, static_cast<std::size_t>(maxCharSize));
        const std::size_t character = utf8Units ? utf8Length(text.substr(pos)) : 0;
        const std::size_t unit = character > 0 ? character : 1;
        lengths.clear();
        for (std::size_t end = 0; end < limit;) {
            const std::size_t next = utf8Units ? utf8Length(text.substr(pos + end)) : 0;
            end += next > 0 ? next : 1;
            if (end <= limit) {
                lengths.push_back(end);
            }
        }
        const bString* value = nullptr;
        std::size_t matched = 0;
        for (auto length = lengths.rbegin(); length != lengths.rend() && value == nullptr;
             ++length) {
            value = lookup(bString(text.substr(pos, *length)));
            matched = *length;
        }
        // The second look-up names a character of 0x80 and above by its code: a byte by itself,
        // a UTF-8 character by its FrameRoman code.
        if (value == nullptr && limit > 0) {
            unsigned char code = static_cast<unsigned char>(text[pos]);
            const bool named =
                character > 0 ? frameRomanCode(text.substr(pos, character), code) : code >= 0x80;
            value = named ? lookup(escapeKey(code)) : nullptr;
            matched = unit;
        }
        if (value == nullptr) {
            mapped.append(text.substr(pos, unit));
            pos += unit;
            continue;
        }
        // The replacement may map text of its own through the same table: the value is copied
        // first. Replacements are never mapped again.
        const bString found = *value;
        bString replacement;
        replace(found, replacement);
        mapped.append(replacement.view());
        pos += matched;
    }
    out = mapped;
}
