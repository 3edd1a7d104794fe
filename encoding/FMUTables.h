// The encoding table: one row per FTextEncodingT with its two-level decoding and encoding
// tables. Used by the FMU routines only.
#pragma once

#include "FMUEncoding.h"

// Covers the second bytes (or low bytes) first..last; values == nullptr means no page. A value
// 0 is an unmapped character.
struct FMUPage {
    unsigned short first;
    unsigned short last;
    const unsigned short* values;
};

struct FMUEncInfo {
    int id;
    char code[2];  // not terminated
    unsigned char doubleByte;
    unsigned char charsetFlag;
    const FMUPage* toUnicode;         // 256 pages by first byte; single bytes in page 0
    const unsigned char* trailBytes;  // 256 flags for two-byte rows, else null
    const FMUPage* fromUnicode;       // 256 pages by high byte; values above 0xFF are pairs
};

// The row of enc, or null when enc is not a row or has no tables (rows 9, 11, 16).
const FMUEncInfo* FMUEncodingInfo(FTextEncodingT enc);
// Whether FMUEncodingInfo(enc) is a two-byte row, known without building its tables.
bool FMUEncodingIsTwoByte(FTextEncodingT enc);

// The value of a page at index, 0 when the page is missing or does not cover it.
inline unsigned short FMUPageValue(const FMUPage& page, unsigned index) {
    if (page.values == nullptr || index < page.first || index > page.last) {
        return 0;
    }
    return page.values[index - page.first];
}
