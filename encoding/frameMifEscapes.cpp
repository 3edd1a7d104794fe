/*
 * Decodes the backslash escapes of MIF strings in one walk from left to right, with the caller
 * supplying the writer for FrameRoman bytes. The MIF 8 form runs this walk with a writer that goes
 * through Unicode to UTF-8. The piece finder repeats the walk's step sizes without decoding, so
 * the two must change together.
 */
#include "frameMifEscapes.h"

#include "RWHexDigit.h"

void frameDecodeMifEscapes(std::string_view text, const frameMifEscapeRules& rules,
                           const frameFrameRomanWriter& frameRoman, std::string& out) {
    const std::size_t size = text.size();
    out.reserve(out.size() + size);
    std::size_t i = 0;
    while (i < size) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The pair test has to come before the backslash test: in Shift-JIS, 0x83 0x5C is one
        // character whose second byte equals a backslash.
        if (i + 1 < size &&
            FMUIsDoubleByte(rules.walkEncoding, byte, static_cast<unsigned char>(text[i + 1]))) {
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (byte != '\\' || i + 1 == size) {
            if (rules.literalFrameRoman && byte > 0x7F) {
                frameRoman(byte, out);
            } else {
                out.push_back(static_cast<char>(byte));
            }
            ++i;
            continue;
        }
        const char next = text[i + 1];
        switch (next) {
            case '>':
                out.push_back('>');
                break;
            case 'Q':
                out.push_back('`');
                break;
            case 'q':
                out.push_back('\'');
                break;
            case 't':
                out.push_back(rules.tab);
                break;
            case 'x': {
                // A whole escape is five bytes: backslash, x, two digits and the ending byte. With
                // fewer left only the x is written and the walk goes on behind it, so "\x4" at the
                // end gives "x4".
                if (size - i < 5) {
                    out.push_back('x');
                    break;
                }
                int value = 0;
                for (std::size_t d = i + 2; d < i + 4; ++d) {
                    const int digit = rwHexDigitValue(static_cast<unsigned char>(text[d]));
                    if (digit < 0) {
                        break;
                    }
                    // For "\xd1 " this makes 13, then 13 * 16 + 1 = 209 (0xD1); "\x4g " stops at
                    // the g with 4.
                    value = value * 16 + digit;
                }
                if (value != 0) {
                    frameRoman(static_cast<unsigned char>(value), out);
                }
                // All five bytes are skipped even if the digits ended early, and the fifth is not
                // looked at.
                i += 5;
                continue;
            }
            default:
                out.push_back(next);
                break;
        }
        i += 2;
    }
}

bool frameAppendFrameRomanChar(unsigned char frameRoman, FTextEncodingT to, std::string& out) {
    const unsigned char bytes[2] = {frameRoman, 0};
    unsigned short unit = 0;
    if (FMUCvToUni(FMUEncFrameRoman, bytes, &unit) == 0 || unit == FMUInvalidUnit || unit == 0) {
        return false;
    }
    // Only a code that reads back as the same character will do: the output rows write a
    // near character (a hyphen for a dash) where they have none, which would name another file.
    unsigned char encoded[4] = {};
    const int length = FMUCvFromUni(to, unit, encoded);
    unsigned short back = 0;
    // Byte 0xD1 is the em dash 0x2014; Latin-1 writes that as "-", which reads back as 0x002D, so
    // it is refused.
    if (length <= 0 || FMUCvToUni(to, encoded, &back) != length || back != unit) {
        return false;
    }
    out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
    return true;
}

std::string frameRemoveMIF8Escapes(std::string_view text) {
    std::string out;
    frameRemoveMIF8Escapes(text, out);
    return out;
}

// The output is cleared before the text is read, so the text must not be a view of the same
// string.
void frameRemoveMIF8Escapes(std::string_view text, std::string& out) {
    out.clear();
    frameDecodeMifEscapes(
        text, frameMifEscapeRules{FMUEncUTF8, '\t', false},
        [](unsigned char frameRoman, std::string& into) {
            frameAppendFrameRomanChar(frameRoman, FMUEncUTF8, into);
        },
        out);
}

std::size_t frameMIF8PieceEnd(std::string_view text, std::size_t from, std::size_t length) {
    const std::size_t size = text.size();
    std::size_t at = from;
    while (at < size) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // The steps frameDecodeMifEscapes takes: "\xNN " whole when it fits, any other escape
        // two bytes, a backslash at the end one.
        if (byte == '\\') {
            if (at + 1 == size) {
                return size;
            }
            at += text[at + 1] == 'x' && size - at >= 5 ? 5 : 2;
            continue;
        }
        ++at;
        // A byte above 0x7F never ends a piece. With from 0 and length 3, the bytes a, b, 0xC3,
        // 0xA9, c, d are cut at 5, after the c.
        if (byte != 0 && byte < 0x80 && at - from >= length) {
            return at;
        }
    }
    return size;
}
