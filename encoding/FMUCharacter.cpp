// One character at a time through a row of the encoding table.
#include "FMUEncoding.h"
#include "FMUTables.h"

namespace {

bool isTwoByteRow(const FMUEncInfo* row) {
    return row != nullptr && row->doubleByte != 0;
}

// The two-byte row of enc, or null; a single-byte encoding's tables are not built for asking.
const FMUEncInfo* twoByteRow(FTextEncodingT enc) {
    return FMUEncodingIsTwoByte(enc) ? FMUEncodingInfo(enc) : nullptr;
}

}  // namespace

extern "C" bool FMUIsEncDouble(FTextEncodingT enc) {
    // Rows 9 and 11 have no tables of their own but are two-byte encodings all the same.
    if (enc == FMUEncCNSEUC || enc == FMUEncHZ) {
        return true;
    }
    return isTwoByteRow(twoByteRow(enc));
}

extern "C" bool FMUIsDoubleByte(FTextEncodingT enc, unsigned char first, unsigned char second) {
    const FMUEncInfo* row = twoByteRow(enc);
    return isTwoByteRow(row) && row->toUnicode[first].values != nullptr && first != 0 &&
           row->trailBytes[second] != 0;
}

extern "C" bool FMUIsA1stByte(FTextEncodingT enc, unsigned char byte) {
    const FMUEncInfo* row = twoByteRow(enc);
    return isTwoByteRow(row) && byte != 0 && row->toUnicode[byte].values != nullptr;
}

extern "C" bool FMUIsA2ndByte(FTextEncodingT enc, unsigned char byte) {
    const FMUEncInfo* row = twoByteRow(enc);
    return isTwoByteRow(row) && byte != 0 && row->trailBytes[byte] != 0;
}

extern "C" bool FMUIsASingleByte(FTextEncodingT enc, unsigned char byte) {
    const FMUEncInfo* row = FMUEncodingInfo(enc);
    return row != nullptr && FMUPageValue(row->toUnicode[0], byte) != 0;
}

extern "C" int FMUCvToUni(FTextEncodingT enc, const unsigned char* bytes, unsigned short* unit) {
    if (enc == FMUEncUTF8) {
        return FMUUTF8ToUni(bytes, unit);
    }
    *unit = 0;
    const FMUEncInfo* row = FMUEncodingInfo(enc);
    if (row == nullptr || bytes == nullptr || bytes[0] == 0) {
        return 0;
    }
    unsigned first = bytes[0];
    if (row->doubleByte && row->toUnicode[first].values != nullptr &&
        row->trailBytes[bytes[1]] != 0) {
        unsigned short value = FMUPageValue(row->toUnicode[first], bytes[1]);
        *unit = value != 0 ? value : FMUInvalidUnit;
        return 2;
    }
    // An output character set carries only tab and line feed among the control bytes; the other
    // rows take FrameMaker's control bytes from their table, and carriage return and line feed
    // stand for themselves where the table leaves them unmapped.
    if (row->charsetFlag && first < 0x20) {
        *unit =
            first == 0x09 || first == 0x0A ? static_cast<unsigned short>(first) : FMUInvalidUnit;
        return 1;
    }
    unsigned short value = FMUPageValue(row->toUnicode[0], first);
    if (value == 0 && !row->charsetFlag && (first == 0x0A || first == 0x0D)) {
        value = static_cast<unsigned short>(first);
    }
    *unit = value != 0 ? value : FMUInvalidUnit;
    return 1;
}

extern "C" int FMUCvFromUni(FTextEncodingT enc, unsigned short unit, unsigned char* out) {
    if (enc == FMUEncUTF8) {
        return FMUUniToUTF8(unit, out);
    }
    out[0] = 0;
    const FMUEncInfo* row = FMUEncodingInfo(enc);
    if (row == nullptr || unit == 0) {
        return 0;
    }
    // Output character sets decode tab and line feed as themselves, so they encode them back
    // as themselves; the shared tables would turn a tab into FrameMaker's tab byte 0x08 and
    // drop line feeds.
    if (row->charsetFlag && (unit == 0x09 || unit == 0x0A)) {
        out[0] = static_cast<unsigned char>(unit);
        out[1] = 0;
        return 1;
    }
    unsigned short value = FMUPageValue(row->fromUnicode[unit >> 8], unit & 0xFF);
    if ((value & 0xFF) == 0) {
        return 0;
    }
    if (value <= 0xFF) {
        out[0] = static_cast<unsigned char>(value);
        out[1] = 0;
        return 1;
    }
    if (!row->doubleByte) {
        return 0;
    }
    out[0] = static_cast<unsigned char>(value >> 8);
    out[1] = static_cast<unsigned char>(value & 0xFF);
    out[2] = 0;
    return 2;
}
