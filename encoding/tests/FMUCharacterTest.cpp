// One character through the rows of the encoding table.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "FMUEncoding.h"

namespace {

// One decoding to check. A used count of 0 goes with unit 0 and means that nothing was decoded;
// 0xFFFF with a count of 1 or 2 means that bytes were used up but stand for no character.
struct DecodeCase {
    FTextEncodingT enc;
    std::string bytes;
    // This can be less than the number of bytes given: the Big5 bytes 0xA4 0x30 are no pair, so
    // only the first is used and the second is left to be read afresh.
    int used;
    unsigned short unit;
};

// The unit starts at 0, so a call that writes none returns 0, as the cases with no bytes used
// expect. c_str() puts a zero byte behind the input, which a decoder meets if it looks past a lone
// byte.
unsigned short decodeOne(FTextEncodingT enc, const std::string& bytes, int* used) {
    unsigned short unit = 0;
    *used = FMUCvToUni(enc, reinterpret_cast<const unsigned char*>(bytes.c_str()), &unit);
    return unit;
}

// Lists the same byte under several rows to pin where they part. 0x0A is the paragraph separator
// 0x2029 in FrameRoman and GB2312, the line separator 0x2028 in Latin-1 and EUC-JP, and plain
// 0x000A in the GB2312 charset row.
TEST(FMUCvToUni, DecodesTheRowsControlBytesAndExceptions) {
    // When adding cases, note that a hexadecimal escape in a literal takes in every hex digit
    // after it: a digit or a letter from A to F cannot directly follow one as text.
    const DecodeCase cases[] = {
        {FMUEncFrameRoman, "\x09", 1, 0x2028},
        {FMUEncFrameRoman, "\x08", 1, 0x0009},
        {FMUEncFrameRoman, "\x0A", 1, 0x2029},
        {FMUEncFrameRoman, "\x0D", 1, 0x000D},  // unmapped, so it stands for itself
        {FMUEncFrameRoman, "\x01", 1, 0xFFFF},
        {FMUEncFrameRoman, "\x7F", 1, 0x00AF},
        {FMUEncFrameRoman, "\xDB", 1, 0x00A4},
        {FMUEncFrameRoman, "\xD1", 1, 0x2014},
        {FMUEncFrameRoman, "\xFF", 1, 0x0267},
        {FMUEncMacRoman, "\x09", 1, 0x0009},
        {FMUEncMacRoman, "\xDB", 1, 0x00A4},
        {FMUEncISOLatin1, "\x0A", 1, 0x2028},
        {FMUEncISOLatin1, "\x0D", 1, 0x000D},
        {FMUEncISOLatin1, "\x7F", 1, 0xFFFF},
        {FMUEncISOLatin1, "\xE9", 1, 0x00E9},
        {FMUEncMinimalAs, "\x0A", 1, 0x2028},
        {FMUEncMinimalAs, "A", 1, 0xFFFF},
        {FMUEncJIS7, "\x1B\x24", 2, 0x3000},
        {FMUEncJIS7, "\x5C", 1, 0x00A5},
        {FMUEncEUCJP, "\x5C", 1, 0x00A5},
        {FMUEncEUCJP, "\x7E", 1, 0x203E},
        {FMUEncEUCJP, "\x0A", 1, 0x2028},
        {FMUEncEUCJP, "\xA4\xA2", 2, 0x3042},
        {FMUEncEUCJP, "\x8E\xB1", 2, 0xFF71},
        {FMUEncShiftJIS, "\x5C", 1, 0x005C},
        {FMUEncShiftJIS, "\x7E", 1, 0x203E},
        {FMUEncShiftJIS, "\x80", 1, 0xFFFF},
        {FMUEncShiftJIS, "\xB1", 1, 0xFF71},
        {FMUEncShiftJIS, "\x82\xA0", 2, 0x3042},
        {FMUEncShiftJIS, "\x81\xCA", 2, 0x00AC},
        {FMUEncShiftJIS, "\xF0\x40", 1, 0xFFFF},  // user-defined area: no page
        {FMUEncBig5, "\xA2\xCC", 2, 0xFFFD},
        {FMUEncBig5, "\xA4\x40", 2, 0x4E00},
        {FMUEncBig5, "\xA1\x45", 2, 0x2022},
        {FMUEncBig5, "\xA1\xC2", 2, 0x203E},
        {FMUEncBig5, "\xC9\x4A", 2, 0xFA0C},
        {FMUEncBig5, "\xA4\x30", 1, 0xFFFF},  // not a valid second byte: one byte used
        {FMUEncGB2312, "\x0A", 1, 0x2029},
        {FMUEncGB2312Charset, "\x0A", 1, 0x000A},
        {FMUEncGB2312Charset, "\x09", 1, 0x0009},
        {FMUEncGB2312Charset, "\x08", 1, 0xFFFF},
        {FMUEncGB2312, "\xB0\xA1", 2, 0x554A},
        {FMUEncKSC5601, "\xA4\xD4", 2, 0x3164},
        {FMUEncKSC5601, "\xA2\xE6", 2, 0xFFFF},
        {FMUEncKSC5601, "\xB0\xA1", 2, 0xAC00},
        {FMUEncSymbol, "\xA0", 1, 0x20AC},
        {FMUEncSymbol, "\x41", 1, 0x0391},
        {FMUEncSymbol, "\x22", 1, 0x2200},
        {FMUEncSymbol, "\xD2", 1, 0x00AE},
        {FMUEncSymbol, "\x60", 1, 0xF8E5},
        {FMUEncSymbol, "\xF0", 1, 0xFFFF},
        {FMUEncSymbol, "\x6D", 1, 0x03BC},
        {FMUEncSymbolCharset, "\x6D", 1, 0x03BC},
        {FMUEncDingbats, "\x25", 1, 0x260E},
        {FMUEncDingbats, "\xAC", 1, 0x2460},
        {FMUEncDingbats, "\x80", 1, 0xF8D7},
        {FMUEncDingbats, "\x3F", 1, 0xFFFF},
        {FMUEncPrivateDingbats, "\x55", 1, 0xF0FB},
        {FMUEncPrivateDingbats, "\x59", 1, 0xF055},
        {FMUEncPrivateDingbats, "\x70", 1, 0xF07D},
        {FMUEncPrivateDingbats, "\x7F", 1, 0xF080},
        {FMUEncPrivateDingbats, "\xFE", 1, 0xF0FF},
        {FMUEncUTF8, "\xC3\xA9", 2, 0x00E9},
        {FMUEncCNSEUC, "A", 0, 0},
        {FMUEncHZ, "A", 0, 0},
        {FMUEncFrameRoman, "", 0, 0},
        {FMUEncNone, "A", 0, 0},
        {-1, "A", 0, 0},
    };
    for (const DecodeCase& c : cases) {
        int used = -1;
        unsigned short unit = decodeOne(c.enc, c.bytes, &used);
        // Without the cast through unsigned char, a byte such as 0xE9 would print as ffffffe9
        // where char is signed. The row comes before std::hex and so prints in decimal.
        EXPECT_EQ(used, c.used) << "row " << c.enc << " byte " << std::hex
                                << int(static_cast<unsigned char>(c.bytes[0]));
        EXPECT_EQ(unit, c.unit) << "row " << c.enc << " byte " << std::hex
                                << int(static_cast<unsigned char>(c.bytes[0]));
    }
}

// The exceptions the encoding rules name one by one, written out here rather than taken from
// the table generator, so that the generator cannot be its own witness.
TEST(FMUCvToUni, HoldsEveryNamedExceptionOfFrameRomanBig5AndKSC) {
    // A code above 0xFF is split into two bytes by the loop below, so 0xA15A means 0xA1 followed
    // by 0x5A.
    struct Exception {
        unsigned code;  // a byte, or a byte pair high byte first
        unsigned short unit;
    };
    const Exception frameRoman[] = {
        {0x7F, 0x00AF}, {0xAD, 0x00A6}, {0xB0, 0x00D7}, {0xB2, 0x00F0}, {0xB3, 0x0160},
        {0xB6, 0x00B9}, {0xB7, 0x00B2}, {0xB8, 0x00B3}, {0xB9, 0x00BC}, {0xBA, 0x00BD},
        {0xBD, 0x00BE}, {0xC3, 0x00D0}, {0xC5, 0x00DD}, {0xC6, 0x00FD}, {0xCA, 0x00FE},
        {0xD7, 0x00DE}, {0xDB, 0x00A4}, {0xF0, 0x0161}, {0xFF, 0x0267},
    };
    // These codes decode, with both bytes used, to the replacement character 0xFFFD. That unit
    // encodes back to 0xA15A alone, which is why the Big5 round trip further down leaves it out.
    const Exception big5[] = {
        {0xA15A, 0xFFFD}, {0xA1C3, 0xFFFD}, {0xA1C5, 0xFFFD}, {0xA1FE, 0xFFFD},
        {0xA240, 0xFFFD}, {0xA2CC, 0xFFFD}, {0xA2CE, 0xFFFD},
    };
    // 0xA2E6 and 0xA2E7 are left out of the table: they decode to nothing.
    const Exception ksc[] = {{0xA4D4, 0x3164}, {0xA2E6, 0xFFFF}, {0xA2E7, 0xFFFF}};
    // Pointers to both ends let lists of different lengths go through one loop. They point into
    // the arrays above, which must outlive the rows.
    struct Row {
        FTextEncodingT enc;
        const Exception* begin;
        const Exception* end;
    };
    // Each list serves two rows that must agree on it, so a change to one row's exceptions shows
    // up as a failure in the other.
    const Row rows[] = {
        {FMUEncFrameRoman, std::begin(frameRoman), std::end(frameRoman)},
        // Mac Roman takes FrameRoman's upper half.
        {FMUEncMacRoman, std::begin(frameRoman), std::end(frameRoman)},
        {FMUEncBig5, std::begin(big5), std::end(big5)},
        {FMUEncBig5Charset, std::begin(big5), std::end(big5)},
        {FMUEncKSC5601, std::begin(ksc), std::end(ksc)},
        {FMUEncEUCKRCharset, std::begin(ksc), std::end(ksc)},
    };
    for (const Row& row : rows) {
        for (const Exception* e = row.begin; e != row.end; ++e) {
            std::string bytes;
            // 0xA4D4 becomes the bytes 0xA4 and 0xD4, while 0x7F becomes one byte; the length of
            // the string is then the count expected below.
            if (e->code > 0xFF) {
                bytes += static_cast<char>(e->code >> 8);
            }
            bytes += static_cast<char>(e->code & 0xFF);
            int used = 0;
            EXPECT_EQ(decodeOne(row.enc, bytes, &used), e->unit)
                << "row " << row.enc << " code " << std::hex << e->code;
            // Codes without a character, such as 0xA2E6, must use both bytes too. A reader that
            // moved on by one would take 0xE6 for the start of another character.
            EXPECT_EQ(used, static_cast<int>(bytes.size()))
                << "row " << row.enc << " code " << std::hex << e->code;
        }
    }
}

struct EncodeCase {
    FTextEncodingT enc;
    unsigned short unit;
    std::string bytes;  // empty: not encodable
};

// Encoding is not the reverse of decoding. Several units may share a code (Shift-JIS writes both
// 0xFFE2 and 0x00AC as 0x81 0xCA, which decodes to 0x00AC), and some rows write a near character,
// as Latin-1 does with "-" for 0x2014.
TEST(FMUCvFromUni, EncodesTheRowsAdditionsAndRefusals) {
    // Shift-JIS maps 0xE000 to 0xE757 onto 0xF0 0x40 to 0xF9 0xFC: ten lead bytes with 188 second
    // bytes each, 1880 or 0x758 units. The decoding test expects 0xF0 0x40 to be refused, so this
    // area goes one way only.
    const EncodeCase cases[] = {
        {FMUEncFrameRoman, 0x2028, "\x09"},
        {FMUEncFrameRoman, 0x2029, "\x0A"},
        {FMUEncFrameRoman, 0x0009, "\x08"},
        {FMUEncFrameRoman, 0x00B0, "\xFB"},
        {FMUEncFrameRoman, 0x017D, "\xFA"},
        {FMUEncFrameRoman, 0x00AF, "\xF8"},
        {FMUEncFrameRoman, 0x017E, "\xFE"},
        {FMUEncFrameRoman, 0x0161, "\xF0"},
        {FMUEncFrameRoman, 0x0160, "\xB3"},
        {FMUEncMacRoman, 0x0161, "\xF0"},
        {FMUEncMacRoman, 0x00B0, "\xFB"},
        {FMUEncFrameRoman, 0x000A, ""},
        {FMUEncFrameRoman, 0x20AC, ""},
        {FMUEncMacRoman, 0x2028, "\x09"},
        {FMUEncMacRoman, 0x00A0, "\x11"},
        {FMUEncMacRoman, 0x000A, "\x0A"},
        {FMUEncMacRoman, 0x0009, "\x09"},
        {FMUEncISOLatin1, 0x000A, "\x0A"},
        {FMUEncISOLatin1, 0x2028, "\x0A"},
        {FMUEncISOLatin1, 0x2019, "'"},
        {FMUEncISOLatin1, 0x02DA, "\xB0"},
        {FMUEncISOLatin1, 0x2014, "-"},
        {FMUEncMinimalAn, 0x20AC, "\xF5"},
        {FMUEncMinimalMa, 0x20AC, "\xDB"},
        {FMUEncMinimalAs, 0x20AC, ""},
        {FMUEncMinimalAs, 0x00B0, "'"},
        {FMUEncJIS7, 0x3042, "\x1B\x24"},
        {FMUEncJIS7, 0x0041, "A"},
        {FMUEncShiftJIS, 0x0009, "\x09"},
        {FMUEncShiftJIS, 0x000A, "\x0A"},
        {FMUEncShiftJIS, 0x000D, "\x0D"},
        {FMUEncShiftJIS, 0xFFE2, "\x81\xCA"},
        {FMUEncShiftJIS, 0x00AC, "\x81\xCA"},
        {FMUEncShiftJIS, 0xE000, "\xF0\x40"},
        {FMUEncShiftJIS, 0xE757, "\xF9\xFC"},
        {FMUEncShiftJIS, 0x203E, "\x7E"},
        {FMUEncShiftJIS, 0x2252, "\x81\xE0"},  // code page 932 prefers the JIS row
        {FMUEncShiftJIS, 0x2170, "\xFA\x40"},  // and the IBM extension over the NEC copy
        {FMUEncShiftJIS, 0x2028, ""},
        {FMUEncShiftJIS, 0x00A0, ""},
        {FMUEncEUCJP, 0x0009, "\x09"},
        {FMUEncEUCJP, 0x2029, "\x0A"},
        {FMUEncEUCJP, 0x2003, " "},
        {FMUEncEUCJP, 0x02DA, "\xA1\xEB"},
        {FMUEncEUCJP, 0x005C, ""},
        {FMUEncEUCJP, 0x000A, ""},
        {FMUEncBig5, 0xFFFD, "\xA1\x5A"},
        {FMUEncBig5, 0x0009, "\x08"},
        {FMUEncBig5, 0x02DA, "\xA2\x58"},
        {FMUEncBig5, 0x2574, ""},
        {FMUEncBig5, 0x02CD, ""},
        {FMUEncBig5, 0xFFE3, ""},
        {FMUEncBig5, 0x5341, "\xA4\x51"},
        {FMUEncBig5, 0x2028, "\x09"},
        {FMUEncGB2312, 0x02DA, "\xA1\xE3"},
        {FMUEncGB2312, 0x2013, "-"},
        {FMUEncGB2312, 0x000A, ""},
        {FMUEncKSC5601, 0x2009, " "},
        {FMUEncSymbol, 0x20AC, "\xA0"},
        {FMUEncSymbol, 0x00A0, " "},
        {FMUEncSymbol, 0x2011, "-"},
        {FMUEncSymbol, 0x03BC, "\x6D"},
        {FMUEncSymbol, 0x00B5, "\x6D"},
        {FMUEncSymbolCharset, 0x03BC, "\x6D"},
        {FMUEncPrivateDingbats, 0xF0FF, "\xFE"},
        {FMUEncUTF8, 0x20AC, "\xE2\x82\xAC"},
        {FMUEncCNSEUC, 0x0041, ""},
        {FMUEncHZ, 0x0041, ""},
        {FMUEncFrameRoman, 0x0000, ""},
        {99, 0x0041, ""},
    };
    for (const EncodeCase& c : cases) {
        // The filler is not zero, so the text compared below matches only if the call writes the
        // ending zero itself, after a refusal too. Four bytes just hold the longest case, the
        // three UTF-8 bytes of 0x20AC and that zero.
        unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        int count = FMUCvFromUni(c.enc, c.unit, out);
        EXPECT_EQ(count, static_cast<int>(c.bytes.size()))
            << "row " << c.enc << " unit " << std::hex << c.unit;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), c.bytes)
            << "row " << c.enc << " unit " << std::hex << c.unit;
    }
}

// The output character sets carry tab and line feed through unchanged both ways, unlike the
// MIF rows whose tables they share.
TEST(FMUCvFromUni, OutputCharsetsKeepTabAndLineFeed) {
    // The difference shows against the table above, where the Big5 row turns a tab into 0x08 and
    // the GB2312 row refuses 0x000A.
    for (FTextEncodingT enc :
         {FMUEncShiftJISCharset, FMUEncBig5Charset, FMUEncGB2312Charset, FMUEncEUCKRCharset,
          FMUEncSymbolCharset, FMUEncDingbatsCharset, FMUEncPrivateDingbatsCharset}) {
        unsigned char out[4];
        EXPECT_EQ(FMUCvFromUni(enc, 0x0009, out), 1);
        EXPECT_EQ(out[0], 0x09) << "row " << enc;
        EXPECT_EQ(FMUCvFromUni(enc, 0x000A, out), 1);
        EXPECT_EQ(out[0], 0x0A) << "row " << enc;
    }
}

// Tries 89 first bytes with 191 second bytes, 16,999 pairs in all, and expects each pair that
// decodes to a character of its own to come back as the same two bytes.
TEST(FMUCvFromUni, EveryBig5CharacterEncodesBackToItsCode) {
    for (unsigned first = 0xA1; first <= 0xF9; ++first) {
        for (unsigned second = 0x40; second <= 0xFE; ++second) {
            unsigned char bytes[3] = {static_cast<unsigned char>(first),
                                      static_cast<unsigned char>(second), 0};
            unsigned short unit = 0;
            // Left out are pairs that are not read as two bytes, those without a character, and
            // 0xFFFD, which several codes share and which can lead back to only one of them.
            if (FMUCvToUni(FMUEncBig5, bytes, &unit) != 2 || unit == 0xFFFF || unit == 0xFFFD) {
                continue;
            }
            unsigned char out[4];
            // The assertion ends the whole test on a wrong count, because the two bytes compared
            // next would then mean nothing.
            ASSERT_EQ(FMUCvFromUni(FMUEncBig5, unit, out), 2) << std::hex << unit;
            // The shift binds tighter than the bar, so 0xA4 and 0x51 make 0xA451. The bytes in out
            // promote to int while first and second are unsigned, hence the cast.
            EXPECT_EQ(out[0] << 8 | out[1], static_cast<int>(first << 8 | second))
                << std::hex << unit;
        }
    }
}

// Being double-byte does not mean that single characters can be converted: CNS EUC answers true
// here, yet the tests above expect no bytes from it in either direction.
TEST(FMUEncodingPredicates, AnswerByTheRowsPagesAndTrailBytes) {
    EXPECT_TRUE(FMUIsEncDouble(FMUEncShiftJIS));
    EXPECT_TRUE(FMUIsEncDouble(FMUEncCNSEUC));
    EXPECT_FALSE(FMUIsEncDouble(FMUEncFrameRoman));
    EXPECT_FALSE(FMUIsEncDouble(FMUEncUTF8));
    // Numbers outside the table get a plain false, so callers need not check the range first.
    EXPECT_FALSE(FMUIsEncDouble(-3));
    EXPECT_TRUE(FMUIsDoubleByte(FMUEncShiftJIS, 0x82, 0xA0));
    // The first byte is the same as in the line before; 0x20 cannot follow it, so the answer
    // depends on both bytes.
    EXPECT_FALSE(FMUIsDoubleByte(FMUEncShiftJIS, 0x82, 0x20));
    EXPECT_FALSE(FMUIsDoubleByte(FMUEncFrameRoman, 0x82, 0xA0));
    EXPECT_TRUE(FMUIsA1stByte(FMUEncBig5, 0xA4));
    EXPECT_FALSE(FMUIsA1stByte(FMUEncBig5, 0x41));
    EXPECT_FALSE(FMUIsA1stByte(FMUEncBig5, 0x00));
    // 0x40 is also the ASCII "@", so a second byte cannot be recognised without knowing what
    // precedes it. 0x80 lies in the gap between Big5's two ranges, 0x40 to 0x7E and 0xA1 to 0xFE.
    EXPECT_TRUE(FMUIsA2ndByte(FMUEncBig5, 0x40));
    EXPECT_FALSE(FMUIsA2ndByte(FMUEncBig5, 0x80));
    EXPECT_FALSE(FMUIsA2ndByte(FMUEncISOLatin1, 0x40));
    EXPECT_TRUE(FMUIsASingleByte(FMUEncISOLatin1, 0xE9));
    // The decoding table gives 0xFFFF for this byte in Latin-1, and a byte without a character
    // does not count as a single-byte one.
    EXPECT_FALSE(FMUIsASingleByte(FMUEncISOLatin1, 0x7F));
    // UTF-8 answers false even for an ASCII letter, so this predicate cannot serve as a test for
    // ASCII.
    EXPECT_FALSE(FMUIsASingleByte(FMUEncUTF8, 0x41));
}

// The call returns the row it chose and passes the byte count back through its last argument. The
// buffer and the count are shared by all the calls, so each check has to follow its own call
// directly.
TEST(FMUCvUniToAnEnc, PrefersTheRowOfTheRightWidth) {
    unsigned char out[4];
    int length = -1;
    // Shift-JIS gives 'A' as a single byte, which FrameRoman holds as well.
    EXPECT_EQ(FMUCvUniToAnEnc(FMUEncShiftJIS, FMUEncFrameRoman, 'A', out, &length),
              FMUEncFrameRoman);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(FMUCvUniToAnEnc(FMUEncShiftJIS, FMUEncFrameRoman, 0x3042, out, &length),
              FMUEncShiftJIS);
    EXPECT_EQ(length, 2);
    // Half-width katakana: one byte from Shift-JIS and nothing from FrameRoman.
    EXPECT_EQ(FMUCvUniToAnEnc(FMUEncShiftJIS, FMUEncFrameRoman, 0xFF71, out, &length),
              FMUEncShiftJIS);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(out[0], 0xB1);
    // With the two rows swapped, 0x3042 still goes to Shift-JIS: the order of the arguments does
    // not decide where only one row holds the character.
    EXPECT_EQ(FMUCvUniToAnEnc(FMUEncFrameRoman, FMUEncShiftJIS, 0x3042, out, &length),
              FMUEncShiftJIS);
    // FMUEncNone is allowed as one of the rows and leaves the choice to the other.
    EXPECT_EQ(FMUCvUniToAnEnc(FMUEncNone, FMUEncFrameRoman, 0x00E9, out, &length),
              FMUEncFrameRoman);
    // Neither row holds 0x4E00. The count must then be set to 0 and not keep what an earlier call
    // left in it.
    EXPECT_EQ(FMUCvUniToAnEnc(FMUEncFrameRoman, FMUEncISOLatin1, 0x4E00, out, &length), FMUEncNone);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(FMUCvUniToAnEnc(FMUEncNone, FMUEncNone, 'A', out, &length), FMUEncNone);
    EXPECT_EQ(FMUCvUniToAnEnc(FMUEncFrameRoman, FMUEncFrameRoman, 0xFFFF, out, &length),
              FMUEncNone);
    // A refusal leaves a zero at the start of the buffer, so a caller that reads it as text gets
    // no bytes of an earlier character.
    EXPECT_EQ(out[0], 0);
}

}  // namespace
