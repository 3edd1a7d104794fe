/*
 * Formats a number in a fixed buffer of 64 characters; a value too long for it comes out as 0.
 */
#include "image/framePostScriptNumber.h"

#include <charconv>
#include <cmath>

std::string framePostScriptNumber(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, std::isfinite(value) ? value : 0.0,
                                      std::chars_format::fixed, 4);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}
