// CNS-EUC through Big5 and HZ through GB 2312.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "EncodingTestHelpers.h"
#include "TransferForms.h"

namespace {

const unsigned char* transferBytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.c_str());
}

std::string hzToGb(const std::string& text) {
    return takeString(HzToGb8(transferBytes(text)));
}

std::string gbToHz(const std::string& text) {
    return takeString(Gb8ToHz(transferBytes(text)));
}

std::string big5ToCns(const std::string& text) {
    return takeString(
        Big52CNSEUC(transferBytes(text), static_cast<unsigned>(text.size()), nullptr));
}

std::string cnsToBig5(const std::string& text) {
    return takeString(CNSEUC2Big5(transferBytes(text), static_cast<unsigned>(text.size())));
}

struct Case {
    std::string in;
    std::string out;
};

TEST(HzToGb8, FollowsTheEscapes) {
    const Case cases[] = {
        {"~{\x21\x21~}", "\xA1\xA1"},
        {"a~~b", "a~b"},
        {"~~{", "~{"},
        {"~x", "x"},
        {"~{VP\nVP", "\xD6\xD0\nVP"},  // a line end leaves GB mode
        {"~{VP~xVP", "\xD6\xD0xVP"},   // so does a stray escape
        {"~{VPV", "\xD6\xD0"},         // a lone byte at the end is dropped
        {"~", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hzToGb(c.in), c.out) << c.in;
    }
    EXPECT_EQ(HzToGb8(transferBytes("")), nullptr);
}

TEST(Gb8ToHz, OpensAndClosesGbMode) {
    const Case cases[] = {
        {"\xA1\xA1", "~{!!~}"},
        {"a~b", "a~~b"},
        {"\xD6\xD0\n\xD6\xD0", "~{VP~}\n~{VP~}"},
        {"\xD6\xD0\xD6\xD0x", "~{VPVP~}x"},
        {"\xD6x", "\xD6x"},  // not a GB pair: copied as it stands
        {"ab\xD6", "ab"},    // a lead byte at the end ends the text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gbToHz(c.in), c.out) << c.in;
    }
    const std::string mixed = "a~\xD6\xD0\r\n\xA1\xA1~~b";
    EXPECT_EQ(hzToGb(gbToHz(mixed)), mixed);
    EXPECT_EQ(Gb8ToHz(transferBytes("")), nullptr);
}

TEST(Big52CNSEUC, ConvertsHanziSymbolsAndSingleBytes) {
    EXPECT_EQ(big5ToCns("\xA4\x40"), "\xC4\xA1");          // the first level-1 hanzi
    EXPECT_EQ(big5ToCns("\xC9\x40"), "\x8E\xA2\xA1\xA1");  // the first level-2 hanzi
    EXPECT_EQ(big5ToCns("\xA1\x40"), "\xA1\xA1");          // the full-width space
    EXPECT_EQ(big5ToCns("a\xA4\x40"
                        "b"),
              "a\xC4\xA1"
              "b");
    EXPECT_EQ(big5ToCns("\xA3\xE1"), "\xA1\xA1");  // past the symbols: invalid
    EXPECT_EQ(big5ToCns("\xA4\x20"), "\xA1\xA1");  // no second byte of Big5
    EXPECT_EQ(big5ToCns("x\xA4"), "x\xA4");        // a lead byte at the end stays a byte
    int capacity = 0;
    unsigned char* out = Big52CNSEUC(transferBytes("\xA4\x40"), 2, &capacity);
    EXPECT_GE(capacity, 9);
    std::free(out);
    EXPECT_EQ(Big52CNSEUC(transferBytes(""), 0, &capacity), nullptr);
}

TEST(CNSEUC2Big5, ConvertsPlanesOneAndTwo) {
    EXPECT_EQ(cnsToBig5("\xC4\xA1"), "\xA4\x40");
    EXPECT_EQ(cnsToBig5("\x8E\xA2\xA1\xA1"), "\xC9\x40");
    EXPECT_EQ(cnsToBig5("\xA1\xA1"), "\xA1\x40");
    // Only plane 2 has a four-byte form with a Big5 counterpart.
    EXPECT_EQ(cnsToBig5("\x8E\xA1\xC4\xA1"), "\xA1\x40");
    EXPECT_EQ(cnsToBig5("\x8E\xA3\xA1\xA1"), "\xA1\x40");
    EXPECT_EQ(cnsToBig5("\x8E\xA2"), "\x8E\xA2");  // cut short: single bytes
    EXPECT_EQ(cnsToBig5("\xC3\xA1"), "\xA1\x40");
    EXPECT_EQ(CNSEUC2Big5(transferBytes(""), 0), nullptr);
}

// Every hanzi converts as glibc's BIG5 and EUC-TW tables pair them, and back.
TEST(Big52CNSEUC, AgreesWithTheSystemTablesForEveryHanzi) {
    iconv_t toUnicode = iconv_open("UTF-32LE", "BIG5");
    iconv_t toCns = iconv_open("EUC-TW", "UTF-32LE");
    if (toUnicode == reinterpret_cast<iconv_t>(-1) || toCns == reinterpret_cast<iconv_t>(-1)) {
        GTEST_SKIP() << "iconv lacks BIG5 or EUC-TW";
    }
    int compared = 0;
    for (unsigned first = 0xA4; first <= 0xF9; ++first) {
        for (unsigned second = 0x40; second <= 0xFE; ++second) {
            if (second > 0x7E && second < 0xA1) {
                continue;
            }
            char big5[2] = {static_cast<char>(first), static_cast<char>(second)};
            char unit[8];
            char cns[8];
            char* in = big5;
            size_t inLeft = 2;
            char* out = unit;
            size_t outLeft = sizeof(unit);
            iconv(toUnicode, nullptr, nullptr, nullptr, nullptr);
            if (iconv(toUnicode, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
                continue;
            }
            in = unit;
            inLeft = 4;
            out = cns;
            outLeft = sizeof(cns);
            iconv(toCns, nullptr, nullptr, nullptr, nullptr);
            if (iconv(toCns, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
                continue;
            }
            std::string expected(cns, sizeof(cns) - outLeft);
            bool plane1 = expected.size() == 2 && static_cast<unsigned char>(expected[0]) >= 0xC4;
            bool plane2 = expected.size() == 4 && expected[1] == '\xA2';
            if (!plane1 && !plane2) {
                continue;
            }
            std::string code(big5, 2);
            ASSERT_EQ(big5ToCns(code), expected) << std::hex << first << second;
            ASSERT_EQ(cnsToBig5(expected), code) << std::hex << first << second;
            ++compared;
        }
    }
    iconv_close(toUnicode);
    iconv_close(toCns);
    EXPECT_GT(compared, 13000);
}

}  // namespace
