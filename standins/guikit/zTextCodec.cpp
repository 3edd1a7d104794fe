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

bool isEscape(char32_t code) {
    return code >= kEscapeBase + 0x80 && code <= kEscapeBase + 0xFF;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The common walk of every decoder: ASCII stands for itself in every encoding a locale or a
// language uses; `character` appends the character at `i` and gives its length, or 0 when no
// valid character begins there, and then the byte is escaped.
template <class Character>
std::u16string decodeBy(std::string_view bytes, Character character) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t used = 1;
        if (lead < 0x80) {
            out.push_back(lead);
        } else if (const int length = character(i, out); length > 0) {
            used = length;
        } else {
            out.push_back(static_cast<char16_t>(kEscapeBase + lead));
        }
        i += used;
    }
    return out;
}

// The common walk of every encoder: escapes give their byte back, a surrogate pair is one
// character, a lone surrogate none; `character` appends the bytes of one character, or gives
// false when the encoding cannot hold it, which then becomes "?".
template <class Character>
bString encodeBy(std::u16string_view text, Character character) {
    bString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (isEscape(code)) {
            out.append(static_cast<char>(code - kEscapeBase));
            continue;
        }
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (surrogate || !character(code, out)) {
            out.append('?');
        }
    }
    return out;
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
    return decodeBy(bytes, [&](std::size_t i, std::u16string& out) {
        char32_t code = 0;
        const int length = utf8Sequence(bytes, i, code);
        if (length == 0) {
            return 0;
        }
        if (code >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        return length;
    });
}

bString encodeUtf8(std::u16string_view text) {
    return encodeBy(text, [](char32_t code, bString& out) {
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
        return true;
    });
}

std::u16string decodeLatin1(std::string_view bytes) {
    return decodeBy(bytes, [&](std::size_t i, std::u16string& out) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        out.push_back(byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte);
        return 1;
    });
}

bString encodeLatin1(std::u16string_view text) {
    return encodeBy(text, [](char32_t code, bString& out) {
        if (code < 0x100) {
            out.append(static_cast<char>(code));
            return true;
        }
        for (int k = 0; k < 32; ++k) {
            if (kWindows1252High[k] == code) {
                out.append(static_cast<char>(0x80 + k));
                return true;
            }
        }
        return false;
    });
}

// Any other row goes through the encoding table. A character counts only when it encodes back
// to the same bytes, so a byte string the table reads differently never changes on its way
// through.
std::u16string decodeTable(FTextEncodingT encoding, std::string_view bytes) {
    return decodeBy(bytes, [&](std::size_t i, std::u16string& out) {
        unsigned char window[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < 3 && i + k < bytes.size(); ++k) {
            window[k] = static_cast<unsigned char>(bytes[i + k]);
        }
        unsigned short unit = 0;
        const int used = FMUCvToUni(encoding, window, &unit);
        unsigned char back[4] = {0, 0, 0, 0};
        const bool roundTrips =
            used > 0 && unit != FMUInvalidUnit && !isEscape(unit) &&
            FMUCvFromUni(encoding, unit, back) == used &&
            std::string_view(reinterpret_cast<char*>(back), used) == bytes.substr(i, used);
        if (!roundTrips) {
            return 0;
        }
        out.push_back(static_cast<char16_t>(unit));
        return used;
    });
}

bString encodeTable(FTextEncodingT encoding, std::u16string_view text) {
    return encodeBy(text, [encoding](char32_t code, bString& out) {
        unsigned char bytes[4] = {0, 0, 0, 0};
        const int count = code < 0x80 || code > 0xFFFF
                              ? 0
                              : FMUCvFromUni(encoding, static_cast<unsigned short>(code), bytes);
        if (code < 0x80) {
            out.append(static_cast<char>(code));
            return true;
        }
        if (count <= 0) {
            return false;
        }
        out.append(std::string_view(reinterpret_cast<char*>(bytes), count));
        return true;
    });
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
