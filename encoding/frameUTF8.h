// Well-formed UTF-8 as the Unicode standard defines it: no stray continuation byte, no overlong
// form, no surrogate, nothing beyond U+10FFFF, no sequence cut short.
#pragma once

#include <cstddef>
#include <string_view>

// The bytes of the well-formed character at the start of `text` (1 for an ASCII byte); 0 when
// the text is empty or its first bytes are no well-formed UTF-8.
std::size_t frameUTF8CharLength(std::string_view text);
// Whether the whole text is well-formed UTF-8.
bool frameIsWellFormedUTF8(std::string_view text);
