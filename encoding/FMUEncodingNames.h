// The names under which encodings appear in MIF (a font's encoding) and as output character
// sets, in the order in which names are looked up.
#pragma once

#include "FMUEncoding.h"

struct FMUEncodingName {
    FTextEncodingT encoding;
    const char* mifName;      // empty when the encoding has no MIF name
    const char* charsetName;  // empty when the encoding is not an output character set
};

// The table and, in *count, its number of entries.
const FMUEncodingName* FMUEncodingNames(int* count);
