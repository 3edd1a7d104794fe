// The value of one hexadecimal digit, of either case; -1 for anything else. Every escape the
// system reads (the object stream's \x, expressions, MIF and URL escapes, \u) spells its
// digits this way.
#pragma once

constexpr int rwHexDigitValue(unsigned c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    return -1;
}
