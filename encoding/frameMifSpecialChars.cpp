/*
 * Keeps the table of names and escapes, and either hands it out whole or resolves a single name.
 * The lookup compares names exactly, case included, takes the two digits out of the entry's escape
 * text and converts that byte from FrameRoman to Unicode. Both uses thus rest on the same strings,
 * and the caller's code point is written only on success.
 */
#include "frameMifSpecialChars.h"

#include <cstdlib>
#include <string>

#include "FMUEncoding.h"

namespace {

const frameMifSpecialChar specialChars[] = {
    {"Tab", "\\x08 "},          {"HardSpace", "\\x11 "},  {"SoftHyphen", "\\x06 "},
    {"HardHyphen", "\\x15 "},   {"DiscHyphen", "\\x04 "}, {"NoHyphen", "\\x05 "},
    {"Cent", "\\xa2 "},         {"Pound", "\\xa3 "},      {"Yen", "\\xb4 "},
    {"EnDash", "\\xd0 "},       {"EmDash", "\\xd1 "},     {"Dagger", "\\xa0 "},
    {"DoubleDagger", "\\xe0 "}, {"Bullet", "\\xa5 "},     {"HardReturn", "\\x09 "},
    {"EndOfPara", "\\x0A "},    {"EndOfFlow", "\\x0B "},  {"NumberSpace", "\\x10 "},
    {"ThinSpace", "\\x12 "},    {"EnSpace", "\\x13 "},    {"EmSpace", "\\x14 "},
    {"DiscBreak", "\\x02 "},    {"NoBreak", "\\x03 "},
};

}  // namespace

std::span<const frameMifSpecialChar> frameMifSpecialChars() {
    return specialChars;
}

bool frameMifSpecialCharCodePoint(std::string_view name, unsigned& codePoint) {
    for (const frameMifSpecialChar& entry : specialChars) {
        if (name != entry.name) {
            continue;
        }
        // The escape is "\x", two hexadecimal digits and a blank.
        const std::string digits(entry.escape + 2, 2);
        // For EmDash the digits are "d1" and the byte is 0xD1, which FrameRoman reads as 0x2014.
        // The zero ends the text for the decoder.
        const unsigned char bytes[2] = {
            static_cast<unsigned char>(std::strtoul(digits.c_str(), nullptr, 16)), 0};
        unsigned short unit = 0;
        if (FMUCvToUni(FMUEncFrameRoman, bytes, &unit) == 0 || unit == FMUInvalidUnit ||
            unit == 0) {
            return false;
        }
        codePoint = unit;
        return true;
    }
    return false;
}
