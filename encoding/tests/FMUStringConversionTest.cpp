// Whole strings: decoding, encoding, caller buffers, mixed text and the transfer-form rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "EncodingTestHelpers.h"
#include "FMUEncoding.h"

namespace {

const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.c_str());
}

TEST(FMUCvStrToUni, EmptyInputGivesNullAndUndecodableBytesVanish) {
    EXPECT_EQ(FMUCvStrToUni(FMUEncFrameRoman, bytesOf(""), nullptr, nullptr), nullptr);
    EXPECT_EQ(FMUCvStrToUni(FMUEncFrameRoman, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(FMUCvStrToUni(30, bytesOf("A"), nullptr, nullptr), nullptr);
    EXPECT_EQ(decodeString(FMUEncShiftJIS,
                           "a\x80"
                           "b"),
              (Units{'a', 'b'}));
    EXPECT_EQ(decodeString(FMUEncFrameRoman, "x\x09y\x0Az"),
              (Units{'x', 0x2028, 'y', 0x2029, 'z'}));
    EXPECT_EQ(decodeString(FMUEncUTF8, "\xC3\xA9t\xC3\xA9"), (Units{0xE9, 't', 0xE9}));
    // Nothing decodable still gives a (empty) string.
    unsigned short* none = FMUCvStrToUni(FMUEncMinimalAs, bytesOf("AB"), nullptr, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none[0], 0);
    std::free(none);
}

TEST(FMUCvStrToUni, GrowsACallerBufferAndReportsItsCapacity) {
    auto* buffer = static_cast<unsigned short*>(std::malloc(4 * sizeof(unsigned short)));
    int capacity = 4;
    std::string text(100, 'q');
    unsigned short* result = FMUCvStrToUni(FMUEncISOLatin1, bytesOf(text), buffer, &capacity);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(FMUWideStrLen(result), 100);
    EXPECT_GE(capacity, 101);
    std::free(result);

    buffer = static_cast<unsigned short*>(std::malloc(64 * sizeof(unsigned short)));
    capacity = 64;
    result = FMUCvStrToUni(FMUEncISOLatin1, bytesOf("abc"), buffer, &capacity);
    EXPECT_EQ(result, buffer);  // big enough: used in place, never shrunk
    EXPECT_EQ(capacity, 64);
    EXPECT_EQ(FMUWideStrLen(result), 3);
    std::free(result);

    // A buffer offered without a capacity is not used; the routine releases it.
    buffer = static_cast<unsigned short*>(std::malloc(8));
    capacity = 0;
    result = FMUCvStrToUni(FMUEncISOLatin1, bytesOf("abc"), buffer, &capacity);
    EXPECT_EQ(capacity, 4);
    std::free(result);

    int ownCapacity = 0;
    result = FMUCvStrToUni(FMUEncISOLatin1, bytesOf("abcdefgh"), nullptr, &ownCapacity);
    EXPECT_EQ(ownCapacity, 9);
    std::free(result);
}

TEST(FMUCvUniToStr, EncodesDropsAndGrows) {
    EXPECT_EQ(encodeUnits(FMUEncFrameRoman, {'a', 0x2028, 0x4E00, 'b'}),
              "a\x09"
              "b");
    EXPECT_EQ(encodeUnits(FMUEncUTF8, {0x20AC, 0x4E00}), "\xE2\x82\xAC\xE4\xB8\x80");
    const unsigned short empty[] = {0};
    EXPECT_EQ(FMUCvUniToStr(FMUEncFrameRoman, empty, nullptr, nullptr), nullptr);
    EXPECT_EQ(FMUCvUniToStr(FMUEncFrameRoman, nullptr, nullptr, nullptr), nullptr);

    Units many(300, 0x20AC);
    many.push_back(0);
    auto* buffer = static_cast<unsigned char*>(std::malloc(2));
    int capacity = 2;
    unsigned char* result = FMUCvUniToStr(FMUEncUTF8, many.data(), buffer, &capacity);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::strlen(reinterpret_cast<char*>(result)), 900u);
    EXPECT_GE(capacity, 901);
    std::free(result);
}

TEST(FMUCvStr, ConvertsBetweenRows) {
    EXPECT_EQ(
        takeString(FMUCvStr(FMUEncFrameRoman, FMUEncUTF8, bytesOf("\xD1 \x09"), nullptr, nullptr)),
        "\xE2\x80\x94 \xE2\x80\xA8");
    EXPECT_EQ(
        takeString(FMUCvStr(FMUEncShiftJIS, FMUEncEUCJP, bytesOf("\x82\xA0"), nullptr, nullptr)),
        "\xA4\xA2");
    EXPECT_EQ(FMUCvStr(FMUEncFrameRoman, FMUEncUTF8, bytesOf(""), nullptr, nullptr), nullptr);
}

// Around the 511-unit work area that short texts decode in.
TEST(FMUCvStr, TextsAroundTheWorkAreaConvertWhole) {
    for (size_t length : {508u, 509u, 510u, 511u, 512u, 2000u}) {
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            text += static_cast<char>('a' + i % 26);
        }
        EXPECT_EQ(
            takeString(FMUCvStr(FMUEncISOLatin1, FMUEncUTF8, bytesOf(text), nullptr, nullptr)),
            text)
            << length;
        // HZ decodes from the GB text that its transfer form gives first.
        std::string hz = "~{" + std::string(2 * (length / 2), '!') + "~}";
        std::string gb =
            takeString(FMUCvStr(FMUEncHZ, FMUEncGB2312, bytesOf(hz), nullptr, nullptr));
        EXPECT_EQ(gb.size(), 2 * (length / 2)) << length;
    }
}

TEST(FMUCvStr, ConvertsIntoACallerBuffer) {
    auto* buffer = static_cast<unsigned char*>(std::malloc(3));
    int capacity = 3;
    unsigned char* result =
        FMUCvStr(FMUEncISOLatin1, FMUEncUTF8, bytesOf("\xE9\xE9\xE9"), buffer, &capacity);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(result)), "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_GE(capacity, 7);
    std::free(result);
}

TEST(FMUCvCombStrToUni, DecodesPairsWithTheTwoByteRowAndTheRestAsFrameRoman) {
    const std::string text = "A\x82\xA0\xD1\x80";
    unsigned short* units =
        FMUCvCombStrToUni(FMUEncFrameRoman, FMUEncShiftJIS, bytesOf(text), nullptr, nullptr);
    ASSERT_NE(units, nullptr);
    // 0xD1 0x80 is no Shift-JIS pair (0x80 is not a second byte), so both are FrameRoman.
    const unsigned short expected[] = {'A', 0x3042, 0x2014, 0x00C4, 0};
    EXPECT_TRUE(FMUWideStrEqual(units, expected));
    std::free(units);
    // An unmapped pair falls back to FrameRoman for its first byte.
    units =
        FMUCvCombStrToUni(FMUEncShiftJIS, FMUEncFrameRoman, bytesOf("\x85\x40"), nullptr, nullptr);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(FMUWideStrLen(units), 2);
    std::free(units);
    EXPECT_EQ(FMUCvCombStrToUni(FMUEncShiftJIS, FMUEncBig5, bytesOf("A"), nullptr, nullptr),
              nullptr);
    units = FMUCvCombStrToUni(FMUEncUTF8, FMUEncShiftJIS, bytesOf("\x82\xA0"), nullptr, nullptr);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units[0], 0x3042);
    std::free(units);
}

// CNS-EUC has no table of its own, yet mixes with FrameRoman like the other two-byte MIF
// encodings: its characters of two and four bytes decode as CNS (through Big5), every other byte
// as FrameRoman, and a pair without a Big5 counterpart falls back to FrameRoman byte by byte.
TEST(FMUCvCombStrToUni, DecodesCNSCharactersAndTheRestAsFrameRoman) {
    const std::string text = "A\xC4\xA1\xD1\x8E\xA2\xA1\xA1\xC3\xA1";
    for (const auto& [first, second] :
         {std::pair{FMUEncFrameRoman, FMUEncCNSEUC}, std::pair{FMUEncCNSEUC, FMUEncFrameRoman}}) {
        unsigned short* units = FMUCvCombStrToUni(first, second, bytesOf(text), nullptr, nullptr);
        ASSERT_NE(units, nullptr);
        const unsigned short expected[] = {'A', 0x4E00, 0x2014, 0x4E42, 0x00D0, 0x00B0, 0};
        EXPECT_TRUE(FMUWideStrEqual(units, expected)) << first << " " << second;
        std::free(units);
    }
    EXPECT_EQ(FMUCombinationClass(FMUEncCNSEUC), FMUCombDoubleByte);
    EXPECT_EQ(FMUCombinationClass(FMUEncHZ), FMUCombNone);
    EXPECT_EQ(FMUCombinationClass(FMUEncMacRoman), FMUCombSingleByte);
    EXPECT_EQ(FMUCombinationClass(FMUEncNone), FMUCombNone);
    EXPECT_EQ(FMUCombinationClass(-1), FMUCombNone);
}

TEST(FMUTransferRows, CNSAndHZGoThroughBig5AndGB) {
    EXPECT_EQ(decodeString(FMUEncCNSEUC, "\xC4\xA1\n"), (Units{0x4E00, 0x000A}));
    EXPECT_EQ(encodeUnits(FMUEncCNSEUC, {0x4E00, 'x'}), "\xC4\xA1x");
    EXPECT_EQ(decodeString(FMUEncHZ, "a~{VP~}b"), (Units{'a', 0x4E2D, 'b'}));
    EXPECT_EQ(encodeUnits(FMUEncHZ, {'a', 0x4E2D, 'b'}), "a~{VP~}b");
    // Nothing encodable gives an empty string, as for the other rows.
    EXPECT_EQ(encodeUnits(FMUEncHZ, {0x0E01}), "");
    auto* buffer = static_cast<unsigned char*>(std::malloc(64));
    int capacity = 64;
    const unsigned short units[] = {0x4E2D, 0};
    unsigned char* result = FMUCvUniToStr(FMUEncHZ, units, buffer, &capacity);
    EXPECT_EQ(result, buffer);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(result)), "~{VP~}");
    std::free(result);
}

}  // namespace

namespace {

// Arbitrary bytes through every pair of rows and back: nothing may read or write out of bounds
// (the sanitizers watch); a text of which nothing decodes may give null.
TEST(FMUCvStr, SurvivesArbitraryBytesInEveryRow) {
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<char>((seed >> 16) % 255 + 1);
    };
    for (int round = 0; round < 4; ++round) {
        std::string text;
        for (int i = 0; i < 40 + round * 170; ++i) {
            text += next();
        }
        for (FTextEncodingT from = 0; from < FMUEncNone; ++from) {
            for (FTextEncodingT to = 0; to < FMUEncNone; ++to) {
                unsigned char* out = FMUCvStr(from, to, bytesOf(text), nullptr, nullptr);
                if (out != nullptr) {
                    EXPECT_LE(std::strlen(reinterpret_cast<char*>(out)), 3 * text.size());
                }
                std::free(out);
            }
        }
    }
}

}  // namespace
