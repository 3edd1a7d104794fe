/*
 * Writes and reads the fixed-width decimal length that precedes each payload.
 */
#include "link/vfcpFrame.h"

#include <cstdio>

bString vfcpFrame::fField(std::size_t length) {
    char field[fieldSize + 1];
    // 1234 becomes "    1234"; length must not exceed maxSent, as only eight characters fit.
    std::snprintf(field, sizeof field, "%8zu", length);
    return bString(field, fieldSize);
}

bool vfcpFrame::fParseField(const bString& field, std::size_t& length) {
    if (field.length() != fieldSize) {
        return false;
    }
    std::size_t at = 0;
    while (at < fieldSize && field[at] == ' ') {
        ++at;
    }
    if (at == fieldSize) {
        return false;
    }
    std::size_t value = 0;
    for (; at < fieldSize; ++at) {
        const char c = field[at];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    // Set only on success; a blank after a digit is refused.
    length = value;
    return true;
}
