// UTF-8 for the 16-bit range that the encoding table covers.
#include "FMUEncoding.h"

extern "C" int FMUUTF8ToUni(const unsigned char* bytes, unsigned short* unit) {
    if (bytes == nullptr || bytes[0] == 0) {
        *unit = 0;
        return 0;
    }
    unsigned lead = bytes[0];
    if (lead < 0x80) {
        *unit = static_cast<unsigned short>(lead);
        return 1;
    }
    *unit = FMUInvalidUnit;
    // A stray continuation byte or a lead byte beyond four-byte forms is one bad byte; reporting
    // more would let callers step over the terminator.
    if ((lead & 0xC0) == 0x80 || lead >= 0xF8) {
        return 1;
    }
    int continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    unsigned value = lead & (0x3F >> continuations);
    int used = 1;
    for (int i = 0; i < continuations; ++i) {
        unsigned next = bytes[used];
        if (next == 0) {
            return used;
        }
        ++used;
        if ((next & 0xC0) != 0x80) {
            return used;
        }
        value = value << 6 | (next & 0x3F);
    }
    // Four-byte forms lie outside the 16-bit range: consumed whole, reported as undecodable.
    if (continuations == 3) {
        return used;
    }
    *unit = static_cast<unsigned short>(value);
    return used;
}

extern "C" int FMUUniToUTF8(unsigned short unit, unsigned char* out) {
    if (unit < 0x80) {
        out[0] = static_cast<unsigned char>(unit);
        out[1] = 0;
        return unit == 0 ? 0 : 1;
    }
    if (unit < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | unit >> 6);
        out[1] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
        out[2] = 0;
        return 2;
    }
    out[0] = static_cast<unsigned char>(0xE0 | unit >> 12);
    out[1] = static_cast<unsigned char>(0x80 | (unit >> 6 & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
    out[3] = 0;
    return 3;
}
