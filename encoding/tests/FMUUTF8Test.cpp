// UTF-8 in the 16-bit range, with malformed input never read past its end.
#include <gtest/gtest.h>

#include <string>

#include "FMUEncoding.h"

namespace {

// Checks the UTF-8 decoder and encoder on their own and then against each other. A table pairs
// each input with the byte count and the unit the decoder must give, and short calls pin the
// encoder at its length limits. The round trip then feeds the encoder's output to the decoder. A
// last test covers the length and equality helpers for narrow and wide strings.
struct Utf8Case {
    std::string bytes;
    int used;
    unsigned short unit;
};

TEST(FMUUTF8ToUni, DecodesAndReportsOnlyTheBytesItRead) {
    // 0xFFFF is both a real result and the mark for undecodable input, so the unit alone cannot
    // tell "\xEF\xBF\xBF" from "\xE2\x82".
    const Utf8Case cases[] = {
        {"", 0, 0},
        {"A", 1, 0x41},
        {"\xC3\xA9", 2, 0x00E9},
        {"\xE2\x82\xAC", 3, 0x20AC},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xC0\x80", 2, 0x0000},  // overlong forms are taken as they stand
        {"\xC3\x41", 2, 0xFFFF},  // the byte that breaks the sequence counts
        {"\xC3", 1, 0xFFFF},      // the terminator does not
        {"\xE2\x82", 2, 0xFFFF},
        {"\x80"
         "A",
         1, 0xFFFF},  // stray continuation byte
        {"\xBF", 1, 0xFFFF},
        {"\xF8\x80\x80", 1, 0xFFFF},  // no such lead byte
        {"\xFF", 1, 0xFFFF},
        {"\xF0\x9F\x98\x80", 4, 0xFFFF},  // beyond 16 bits: consumed whole
        {"\xF0\x9F", 2, 0xFFFF},
        {"\xF0\x9F\x98"
         "A",
         4, 0xFFFF},
    };
    for (const Utf8Case& c : cases) {
        // No row expects 0x1234, so a call that leaves the unit unwritten fails.
        unsigned short unit = 0x1234;
        int used = FMUUTF8ToUni(reinterpret_cast<const unsigned char*>(c.bytes.c_str()), &unit);
        EXPECT_EQ(used, c.used) << testing::PrintToString(c.bytes);
        EXPECT_EQ(unit, c.unit) << testing::PrintToString(c.bytes);
        EXPECT_LE(used, static_cast<int>(c.bytes.size()));
    }
    unsigned short unit = 7;
    EXPECT_EQ(FMUUTF8ToUni(nullptr, &unit), 0);
    EXPECT_EQ(unit, 0);
}

TEST(FMUUniToUTF8, WritesOneToThreeBytesTerminated) {
    // Three bytes for the largest unit plus the terminator.
    unsigned char out[4];
    EXPECT_EQ(FMUUniToUTF8(0, out), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(FMUUniToUTF8(0x7F, out), 1);
    EXPECT_EQ(FMUUniToUTF8(0x80, out), 2);
    // 0x80 splits into 2 and 0, giving 0xC0 | 2 and 0x80 | 0.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "\xC2\x80");
    EXPECT_EQ(FMUUniToUTF8(0x7FF, out), 2);
    EXPECT_EQ(FMUUniToUTF8(0xFFFF, out), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "\xEF\xBF\xBF");
}

TEST(FMUUTF8, EveryUnitRoundTrips) {
    // The counter is wider than 16 bits because an unsigned short would wrap after 0xFFFF and loop
    // forever. Surrogate values such as 0xD800 must round-trip too, as ordinary units.
    for (unsigned value = 1; value <= 0xFFFF; ++value) {
        unsigned char out[4];
        int count = FMUUniToUTF8(static_cast<unsigned short>(value), out);
        unsigned short unit = 0;
        ASSERT_EQ(FMUUTF8ToUni(out, &unit), count);
        ASSERT_EQ(unit, value);
    }
}

TEST(FMUStrings, LengthAndEqualityTreatNullAsEmpty) {
    const unsigned char abc[] = "abc";
    const unsigned char abd[] = "abd";
    const unsigned char empty[] = "";
    EXPECT_EQ(FMUStrLen(nullptr), 0);
    EXPECT_EQ(FMUStrLen(abc), 3);
    EXPECT_TRUE(FMUStrEqual(nullptr, empty));
    EXPECT_TRUE(FMUStrEqual(abc, abc));
    EXPECT_FALSE(FMUStrEqual(abc, abd));
    EXPECT_FALSE(FMUStrEqual(abc, nullptr));
    const unsigned short wide[] = {0x4E00, 0x41, 0};
    const unsigned short prefix[] = {0x4E00, 0};
    EXPECT_EQ(FMUWideStrLen(nullptr), 0);
    EXPECT_EQ(FMUWideStrLen(wide), 2);
    EXPECT_TRUE(FMUWideStrEqual(nullptr, nullptr));
    EXPECT_FALSE(FMUWideStrEqual(wide, prefix));
    EXPECT_TRUE(FMUWideStrEqual(wide, wide));
}

}  // namespace
