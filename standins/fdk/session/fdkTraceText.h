// How the trace shows a text: every byte below 0x20 and 0x7F as an escape ("\\", "\n", "\r",
// "\t", "\xNN" in lower-case hexadecimal), a double quote as \", in double quotes.
#pragma once

#include <string>
#include <string_view>

std::string fdkTraceQuoted(std::string_view text);
