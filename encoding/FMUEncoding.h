// Conversions between Unicode (UTF-16 units), UTF-8 and the rows of the encoding table.
//
// Free functions with C linkage over zero-terminated strings. A string they return was
// allocated with malloc and the caller releases it with free; a null result means empty input
// or failure. A buffer that a caller hands in must itself come from malloc, because a routine
// may grow it with realloc. Whenever a string is returned the caller owns that string alone: a
// buffer passed in was used (perhaps moved) or released. After a null result it stays the
// caller's.
#pragma once

// The row number in the encoding table, 0-24; 25 means no encoding.
typedef int FTextEncodingT;

enum {
    FMUEncFrameRoman = 0,
    FMUEncISOLatin1 = 1,
    FMUEncMinimalAs = 2,
    FMUEncMinimalAn = 3,
    FMUEncMinimalMa = 4,
    FMUEncJIS7 = 5,
    FMUEncShiftJIS = 6,
    FMUEncEUCJP = 7,
    FMUEncBig5 = 8,
    FMUEncCNSEUC = 9,
    FMUEncGB2312 = 10,
    FMUEncHZ = 11,
    FMUEncKSC5601 = 12,
    FMUEncSymbol = 13,
    FMUEncDingbats = 14,
    FMUEncPrivateDingbats = 15,
    FMUEncUTF8 = 16,
    FMUEncShiftJISCharset = 17,
    FMUEncBig5Charset = 18,
    FMUEncGB2312Charset = 19,
    FMUEncEUCKRCharset = 20,
    FMUEncSymbolCharset = 21,
    FMUEncDingbatsCharset = 22,
    FMUEncPrivateDingbatsCharset = 23,
    FMUEncMacRoman = 24,
    FMUEncNone = 25
};

// Combination classes: how a row takes part in decoding text that mixes two encodings.
enum { FMUCombNone = 0, FMUCombSingleByte = 1, FMUCombDoubleByte = 2 };

// The unit for a character that cannot be decoded.
constexpr unsigned short FMUInvalidUnit = 0xFFFF;

extern "C" {

// Decodes one UTF-8 sequence of at most three bytes into *unit and returns the bytes it used
// (0 at the end of the string). Never reports more bytes than it read: an invalid lead byte or a
// stray continuation byte uses one byte, a four-byte sequence is used whole; both give U+FFFF,
// as does a sequence cut short by a byte that is not a continuation byte (that byte counts).
int FMUUTF8ToUni(const unsigned char* bytes, unsigned short* unit);
// Writes 1-3 bytes and a terminating zero into out (room for 4) and returns the byte count.
int FMUUniToUTF8(unsigned short unit, unsigned char* out);

int FMUStrLen(const unsigned char* bytes);
bool FMUStrEqual(const unsigned char* a, const unsigned char* b);
int FMUWideStrLen(const unsigned short* units);
bool FMUWideStrEqual(const unsigned short* a, const unsigned short* b);

bool FMUIsEncDouble(FTextEncodingT enc);
bool FMUIsDoubleByte(FTextEncodingT enc, unsigned char first, unsigned char second);
bool FMUIsA1stByte(FTextEncodingT enc, unsigned char byte);
bool FMUIsA2ndByte(FTextEncodingT enc, unsigned char byte);
bool FMUIsASingleByte(FTextEncodingT enc, unsigned char byte);

// Decodes one character: 0 at the end of the string, else the bytes used (1 or 2; up to 3 for
// UTF-8). An unmapped character gives U+FFFF. Rows 9 and 11 are not handled here (result 0).
int FMUCvToUni(FTextEncodingT enc, const unsigned char* bytes, unsigned short* unit);
// Encodes one character, zero-terminated, into out (room for 4 bytes: UTF-8 takes 3 and the
// terminator). Returns the byte count, or 0 when the row cannot encode the character.
int FMUCvFromUni(FTextEncodingT enc, unsigned short unit, unsigned char* out);

// Converts a byte string to UTF-16, dropping what the row cannot decode. capacity (in units)
// may be null; when given it receives the capacity of the buffer returned.
unsigned short* FMUCvStrToUni(FTextEncodingT enc, const unsigned char* bytes,
                              unsigned short* buffer, int* capacity);
// Converts a UTF-16 string to bytes, dropping what the row cannot encode. capacity in bytes.
unsigned char* FMUCvUniToStr(FTextEncodingT enc, const unsigned short* units, unsigned char* buffer,
                             int* capacity);
// Converts between two rows through UTF-16; buffer and capacity are those of the result.
unsigned char* FMUCvStr(FTextEncodingT from, FTextEncodingT to, const unsigned char* bytes,
                        unsigned char* buffer, int* capacity);
// The combination class of a row: single-byte font encodings (0, 13, 14, 15, 24), two-byte MIF
// encodings (6, 7, 8, 9, 10, 12), none for the others.
int FMUCombinationClass(FTextEncodingT enc);
// Decodes text that mixes a single-byte font encoding with a two-byte encoding: every character
// the two-byte encoding accepts is decoded by it, every other byte by the single-byte one; what
// one of them cannot decode, the other tries. Null when the classes are equal (and not none).
unsigned short* FMUCvCombStrToUni(FTextEncodingT first, FTextEncodingT second,
                                  const unsigned char* bytes, unsigned short* buffer,
                                  int* capacity);
// Encodes one character in the better of two rows (out: room for 4 bytes) and returns the row
// used, or FMUEncNone.
FTextEncodingT FMUCvUniToAnEnc(FTextEncodingT primary, FTextEncodingT secondary,
                               unsigned short unit, unsigned char* out, int* length);

}  // extern "C"
