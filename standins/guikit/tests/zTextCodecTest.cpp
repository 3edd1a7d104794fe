// The kit's two codecs: every byte string survives decoding and encoding again, characters
// decode as the encoding says, and what an encoding cannot hold becomes "?".
#include <gtest/gtest.h>

#include <string>

#include "zTextCodec.h"

namespace {

// Built from pointer and length, so a zero byte inside the value is compared too; the case "a\0b"
// depends on this.
std::string bytes(const bString& value) {
    return std::string(value.data(), value.length());
}

// One case read both ways: `bytes` must decode to `decoded`, and `decoded` must encode to exactly
// `bytes` again.
struct RoundTrip {
    FTextEncodingT encoding;
    std::string bytes;
    std::u16string decoded;
};

}  // namespace

TEST(zTextCodec, EveryOneByteStringSurvivesTheDefaultDisplayCodec) {
    const zTextCodec codec = zTextCodec::display();
    ASSERT_EQ(codec.encoding(), FMUEncISOLatin1);
    // The counter is an int because a char could not reach 256 and end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(bytes(codec.encode(codec.decode(one))), one) << "byte " << byte;
    }
    // In 0x80-0x9F the bytes decode as Windows-1252, so 0x96 is an en dash. 0x81 has no character
    // there and stays U+0081, which keeps it reversible.
    EXPECT_EQ(codec.decode("\x96"), u"\u2013");
    EXPECT_EQ(codec.decode("\x80\x81\x9f\xe9"), u"\u20ac\u0081\u0178\u00e9");
}

TEST(zTextCodec, ByteStringsDecodeAndComeBackUnchanged) {
    // A byte that fits no character decodes to U+DC00 plus its value, so 0xFF becomes U+DCFF and
    // encoding can restore it. Valid neighbours are kept: in EUC-JP "\xbb(" only the first byte is
    // escaped.
    const RoundTrip cases[] = {
        {FMUEncISOLatin1, "Tabellen \x96 die", u"Tabellen \u2013 die"},
        {FMUEncUTF8,
         "/tmp/\xc3\x9c"
         "bersicht \xe8\xb3\x87\xe6\x96\x99",
         u"/tmp/\u00dcbersicht \u8cc7\u6599"},
        {FMUEncUTF8, "\xc3\x28\xff", u"\xdcc3(\xdcff"},
        // Overlong, an encoded surrogate, past U+10FFFF and cut short: each byte escaped.
        {FMUEncUTF8, "\xc0\xaf", u"\xdcc0\xdcaf"},
        {FMUEncUTF8, "\xed\xa0\x80", u"\xdced\xdca0\xdc80"},
        {FMUEncUTF8, "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},
        {FMUEncUTF8, "a\xe6\x96", u"a\xdce6\xdc96"},
        {FMUEncUTF8, "\xf0\x9f\x98\x80", u"\U0001F600"},
        {FMUEncUTF8, std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {FMUEncEUCJP, "\xbb\xf1\xce\xc1", u"\u8cc7\u6599"},
        {FMUEncEUCJP, "\xa4\xa2x\xff\xa4", u"\u3042x\xdcff\xdca4"},
        {FMUEncEUCJP, "\xbb(", u"\xdcbb("},
        {FMUEncShiftJISCharset, "\x82\xa0\x5c", u"\u3042\\"},
    };
    for (const RoundTrip& c : cases) {
        const zTextCodec codec(c.encoding);
        const std::u16string decoded = codec.decode(c.bytes);
        EXPECT_EQ(decoded, c.decoded) << "encoding " << c.encoding << ": " << c.bytes;
        EXPECT_EQ(bytes(codec.encode(decoded)), c.bytes) << "encoding " << c.encoding;
    }
}

TEST(zTextCodec, CharactersTheEncodingCannotHoldBecomeQuestionMarks) {
    // U+1F600 takes two UTF-16 units but gives a single "?", so the four characters give four
    // bytes.
    EXPECT_EQ(bytes(zTextCodec(FMUEncISOLatin1).encode(u"a\u8cc7\U0001F600\u2013")), "a??\x96");
    EXPECT_EQ(bytes(zTextCodec(FMUEncEUCJP).encode(u"\u3042\U0001F600")), "\xa4\xa2?");
    // A lone surrogate outside the escapes is no character.
    EXPECT_EQ(bytes(zTextCodec(FMUEncUTF8).encode(u"\xd800x\xdc10")), "?x?");
}

TEST(zTextCodec, TheDisplayEncodingIsTheProgramsChoice) {
    // The display encoding is shared by the whole process. It must be ISO-8859-1 again at the end,
    // because the first test asserts it as the default.
    zTextCodec::setDisplayEncoding(FMUEncEUCJP);
    EXPECT_EQ(zTextCodec::display().decode("\xbb\xf1"), u"\u8cc7");
    zTextCodec::setDisplayEncoding(FMUEncISOLatin1);
    EXPECT_EQ(zTextCodec::display().decode("\xbb\xf1"), u"\u00bb\u00f1");
}
