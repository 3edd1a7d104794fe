#include "fdkMifText.h"

#include <cstdio>

#include "FMUEncoding.h"
#include "frameMifEscapes.h"

namespace {

// FrameRoman's own tab, which "\t" stands for in API text.
constexpr char kFrameRomanTab = 0x08;

// Literal UTF-8 turned into FrameRoman. Escapes are ASCII and no byte of a UTF-8 sequence is,
// so they pass through untouched.
std::string frameRomanOfUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::string bytes(text);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.c_str() + i);
        if (*at < 0x80) {
            out += static_cast<char>(*at);
            ++i;
            continue;
        }
        unsigned short unit = 0;
        const int used = FMUUTF8ToUni(at, &unit);
        i += used > 0 ? static_cast<std::size_t>(used) : 1;
        unsigned char encoded[4] = {};
        unsigned short back = 0;
        if (unit != FMUInvalidUnit && FMUCvFromUni(FMUEncFrameRoman, unit, encoded) == 1 &&
            FMUCvToUni(FMUEncFrameRoman, encoded, &back) == 1 && back == unit) {
            out += static_cast<char>(encoded[0]);
        } else {
            out += '?';
        }
    }
    return out;
}

void appendEscape(unsigned char byte, std::string& out) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x ", byte);
    out += escape;
}

}  // namespace

std::string fdkApiTextOfMif(std::string_view raw, bool mif8) {
    const std::string frameRoman = mif8 ? frameRomanOfUtf8(raw) : std::string(raw);
    std::string out;
    frameDecodeMifEscapes(
        frameRoman, frameMifEscapeRules{FMUEncFrameRoman, kFrameRomanTab, true},
        [](unsigned char byte, std::string& into) { into += static_cast<char>(byte); }, out);
    return out;
}

std::string fdkMifOfApiText(std::string_view text, bool mif8) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                continue;
            case '>':
                out += "\\>";
                continue;
            case '\'':
                out += "\\q";
                continue;
            case '`':
                out += "\\Q";
                continue;
            default:
                break;
        }
        if (byte < 0x20) {
            appendEscape(byte, out);
        } else if (byte < 0x80) {
            out += c;
        } else if (!mif8 || !frameAppendFrameRomanChar(byte, FMUEncUTF8, out)) {
            appendEscape(byte, out);
        }
    }
    return out;
}
