#include "zTextCodec.h"

#include "frameLocaleEncoding.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// ISO-8859-1 leaves 0x80-0x9F to control characters; texts written on Windows put Windows-1252
// characters there (German 5500's en dash is 0x96). Those decode as the Windows-1252 character
// and encode back; the five bytes Windows-1252 leaves undefined stay their control character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isEscape(char16_t unit) {
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

void appendEscape(std::u16string& out, unsigned char byte) {
    out.push_back(static_cast<char16_t>(kEscapeBase + byte));
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `i` and its code point, or 0: overlong
// forms, encoded surrogates and values past U+10FFFF are not well-formed, so their bytes are
// escaped one by one and come back unchanged.
int utf8Sequence(std::string_view bytes, std::size_t i, char32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = byte(0);
    int length;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (!isContinuation(byte(k))) {
            return 0;
        }
        code = (code << 6) | (byte(k) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::u16string decodeUtf8(std::string_view bytes) {
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        char32_t code = 0;
        const int length = utf8Sequence(bytes, i, code);
        if (length == 0) {
            appendEscape(out, lead);
            ++i;
        } else if (code >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
            i += length;
        } else {
            out.push_back(static_cast<char16_t>(code));
            i += length;
        }
    }
    return out;
}

void appendUtf8(bString& out, char32_t code) {
    char bytes[4];
    int length;
    if (code < 0x80) {
        bytes[0] = static_cast<char>(code), length = 1;
    } else if (code < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (code >> 6)), length = 2;
    } else if (code < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (code >> 12)), length = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (code >> 18)), length = 4;
    }
    for (int k = length - 1; k > 0; --k) {
        bytes[k] = static_cast<char>(0x80 | (code & 0x3F));
        code >>= 6;
    }
    out.append(std::string_view(bytes, length));
}

bString encodeUtf8(std::u16string_view text) {
    bString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (isEscape(unit)) {
            out.append(static_cast<char>(unit - kEscapeBase));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out.append('?');
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string decodeLatin1(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        out.push_back(byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte);
    }
    return out;
}

char latin1Byte(char16_t unit) {
    if (unit < 0x100) {
        return static_cast<char>(unit);
    }
    if (isEscape(unit)) {
        return static_cast<char>(unit - kEscapeBase);
    }
    for (int k = 0; k < 32; ++k) {
        if (kWindows1252High[k] == unit) {
            return static_cast<char>(0x80 + k);
        }
    }
    return '?';
}

bString encodeLatin1(std::u16string_view text) {
    bString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character beyond the BMP is one character the user typed: one "?".
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
            out.append('?');
            continue;
        }
        out.append(latin1Byte(text[i]));
    }
    return out;
}

// Any other row goes through the encoding table. ASCII stands for itself in every row a locale
// or a language uses; a multi-byte character counts only when it encodes back to the same
// bytes, so a byte string the table reads differently never changes on its way through.
std::u16string decodeTable(FTextEncodingT encoding, std::string_view bytes) {
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        unsigned char window[4] = {lead, 0, 0, 0};
        for (std::size_t k = 1; k < 3 && i + k < bytes.size(); ++k) {
            window[k] = static_cast<unsigned char>(bytes[i + k]);
        }
        unsigned short unit = 0;
        const int used = FMUCvToUni(encoding, window, &unit);
        unsigned char back[4] = {0, 0, 0, 0};
        const bool roundTrips =
            used > 0 && unit != FMUInvalidUnit && !isEscape(unit) &&
            FMUCvFromUni(encoding, unit, back) == used &&
            std::string_view(reinterpret_cast<char*>(back), used) == bytes.substr(i, used);
        if (roundTrips) {
            out.push_back(static_cast<char16_t>(unit));
            i += used;
        } else {
            appendEscape(out, lead);
            ++i;
        }
    }
    return out;
}

bString encodeTable(FTextEncodingT encoding, std::u16string_view text) {
    bString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        unsigned char bytes[4] = {0, 0, 0, 0};
        if (unit < 0x80) {
            out.append(static_cast<char>(unit));
        } else if (isEscape(unit)) {
            out.append(static_cast<char>(unit - kEscapeBase));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF) {
                ++i;
            }
            out.append('?');
        } else if (const int count = FMUCvFromUni(encoding, unit, bytes); count > 0) {
            out.append(std::string_view(reinterpret_cast<char*>(bytes), count));
        } else {
            out.append('?');
        }
    }
    return out;
}

FTextEncodingT& displayEncoding() {
    static FTextEncodingT encoding = FMUEncISOLatin1;
    return encoding;
}

}  // namespace

std::u16string zTextCodec::decode(std::string_view bytes) const {
    switch (encoding_) {
        case FMUEncUTF8:
            return decodeUtf8(bytes);
        case FMUEncISOLatin1:
            return decodeLatin1(bytes);
        default:
            return decodeTable(encoding_, bytes);
    }
}

bString zTextCodec::encode(std::u16string_view text) const {
    switch (encoding_) {
        case FMUEncUTF8:
            return encodeUtf8(text);
        case FMUEncISOLatin1:
            return encodeLatin1(text);
        default:
            return encodeTable(encoding_, text);
    }
}

zTextCodec zTextCodec::display() {
    return zTextCodec(displayEncoding());
}

void zTextCodec::setDisplayEncoding(FTextEncodingT encoding) {
    displayEncoding() = encoding;
}

zTextCodec zTextCodec::file() {
    return zTextCodec(frameLocaleEncoding());
}
