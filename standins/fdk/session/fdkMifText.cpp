#include "fdkMifText.h"

#include <cstdio>
#include <unordered_map>

#include "FMUEncoding.h"
#include "frameMifEscapes.h"

namespace {

// FrameRoman's own tab, which "\t" stands for in API text.
constexpr char kFrameRomanTab = 0x08;

// The byte of FrameRoman's upper half that decodes to a character, 0 for none. The encoder maps
// a few characters to a near byte instead (the degree sign to the ring above), and a byte written
// as its character must read back as that same byte.
unsigned char frameRomanByteOf(unsigned short unit) {
    static const std::unordered_map<unsigned short, unsigned char> byteOf = [] {
        std::unordered_map<unsigned short, unsigned char> table;
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
            const unsigned char code[2] = {static_cast<unsigned char>(byte), 0};
            unsigned short decoded = 0;
            if (FMUCvToUni(FMUEncFrameRoman, code, &decoded) == 1 && decoded != FMUInvalidUnit) {
                table.emplace(decoded, static_cast<unsigned char>(byte));
            }
        }
        return table;
    }();
    const auto found = byteOf.find(unit);
    return found == byteOf.end() ? 0 : found->second;
}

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
        const unsigned char byte = unit == FMUInvalidUnit ? 0 : frameRomanByteOf(unit);
        out += byte != 0 ? static_cast<char>(byte) : '?';
    }
    return out;
}

// A byte of the upper half written as its character in a MIF 8 file, when it reads back as
// itself.
bool appendUtf8Char(unsigned char byte, std::string& out) {
    std::string encoded;
    if (!frameAppendFrameRomanChar(byte, FMUEncUTF8, encoded)) {
        return false;
    }
    unsigned short unit = 0;
    FMUUTF8ToUni(reinterpret_cast<const unsigned char*>(encoded.c_str()), &unit);
    if (frameRomanByteOf(unit) != byte) {
        return false;
    }
    out += encoded;
    return true;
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
        } else if (!mif8 || !appendUtf8Char(byte, out)) {
            appendEscape(byte, out);
        }
    }
    return out;
}
