// How the tools and traces show a text on one line: a backslash as "\\", line feed, carriage
// return and tab as "\n", "\r", "\t", every other byte below 0x20 and 0x7F as "\xNN" in
// lower-case hexadecimal; a quote character, when given, as a backslash and itself. Bytes from
// 0x80 stay as they are, so multi-byte text stays readable.
#pragma once

#include <string>
#include <string_view>

std::string bEscapedText(std::string_view text, char quote = '\0');

// The text escaped with '"' as its quote, in double quotes.
std::string bQuotedText(std::string_view text);
