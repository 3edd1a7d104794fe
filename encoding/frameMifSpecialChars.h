// MIF's named special characters (the names its Char statement gives, such as Tab), each with
// the "\xNN " escape of the FrameRoman byte it stands for. The engine's application object
// converts them through this table, and a template's description reads it to say which
// code-point key a Unicode character map needs for a name.
#pragma once

#include <span>
#include <string_view>

struct frameMifSpecialChar {
    const char* name;
    // MIF's "\x" form of one FrameRoman byte, with its trailing space.
    const char* escape;
};

// Every special character, in the table's order.
std::span<const frameMifSpecialChar> frameMifSpecialChars();

// The Unicode code point of the named special character's FrameRoman byte; false for a name
// the table does not hold or a byte that stands for no character.
bool frameMifSpecialCharCodePoint(std::string_view name, unsigned& codePoint);
