// frameEightBitMapping: the table-driven mapping of an 8-bit character-map set. At each position
// the longest key of at most MaxCharSize bytes that the table holds is replaced by its value,
// and the replacement is never mapped again; a byte of 0x80 and above that no key matches is
// looked up a second time under "\xNN " (backslash, "x", two lower-case hexadecimal digits, one
// blank) before it is left as it stands.
//
// In MIF text of version 8 and later the literal bytes are UTF-8: there a well-formed UTF-8
// character of two or more bytes is one unit. No key may end inside it, its second look-up uses
// the character's FrameRoman code (none when FrameRoman lacks it), and unmapped it stays as its
// bytes. Bytes that are no well-formed UTF-8 keep the byte rule.
#pragma once

#include <functional>
#include <string_view>

#include "bString.h"

// The table: the value of a key, null when the table lacks it. The value must stay valid until
// the next look-up.
using frameMapLookup = std::function<const bString*(const bString& key)>;
// The replacement of a value found in the table.
using frameMapReplace = std::function<void(const bString& value, bString& replacement)>;

// Maps `text` into `out`.
void frameMapEightBitText(std::string_view text, long maxCharSize, bool utf8Units,
                          const frameMapLookup& lookup, const frameMapReplace& replace,
                          bString& out);

// The numeric rule of a mapping value: the whole value is one number, decimal, hexadecimal
// after "0x" or octal after a leading 0, with nothing after it. Only 1 to 255 name a byte, which
// goes to `byte`; 0 and larger values (a code point such as 8364) are macro text like any other.
bool frameMappedByte(std::string_view value, char& byte);
