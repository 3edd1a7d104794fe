// The value of one hexadecimal digit, either case; 0 for a byte that is no digit, as the
// readers of hex runs in MIF take it.
#pragma once

constexpr int bcHexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}
