#include <gtest/gtest.h>

#include "fdkMifText.h"

TEST(FdkMifTextTest, MifStringsBecomeFrameRomanApiText) {
    const struct {
        std::string raw;
        bool mif8;
        std::string api;
    } cases[] = {
        {"\xE2\x80\x9C<$paratext\\>\xE2\x80\x9D on page\\x11 <$pagenum\\>", true,
         "\xD2<$paratext>\xD3 on page\x11<$pagenum>"},
        {"\\xd2 x\\q\\Q\\\\", false, "\xD2x'`\\"},
        {"a\\tb", true,
         "a\x08"
         "b"},
        // A character FrameRoman lacks.
        {"\xE4\xB8\x80", true, "?"},
        // Before MIF 8 literal bytes are FrameRoman already.
        {"\x8E", false, "\x8E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fdkApiTextOfMif(c.raw, c.mif8), c.api) << c.raw;
    }
}

TEST(FdkMifTextTest, ApiTextBecomesMifStrings) {
    const struct {
        std::string api;
        bool mif8;
        std::string raw;
    } cases[] = {
        {"<$pagenum>", true, "<$pagenum\\>"},
        {"\x8E\x11", true, "\xC3\xA9\\x11 "},
        {"\x8E\x11", false, "\\x8e \\x11 "},
        {"a\\b'c`d", true, "a\\\\b\\qc\\Qd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fdkMifOfApiText(c.api, c.mif8), c.raw) << c.api;
        EXPECT_EQ(fdkApiTextOfMif(c.raw, c.mif8), c.api) << c.raw;
    }
}

// A definition the client sets must read back as it was, whatever bytes it holds: the encoder
// maps the degree sign (FrameRoman 0xA1) to the ring above, so it is found by decoding instead.
TEST(FdkMifTextTest, EveryByteReadsBackAsItself) {
    EXPECT_EQ(fdkMifOfApiText("\xA1", true), "\xC2\xB0");
    for (const bool mif8 : {false, true}) {
        for (int byte = 1; byte <= 0xFF; ++byte) {
            const std::string api(1, static_cast<char>(byte));
            EXPECT_EQ(fdkApiTextOfMif(fdkMifOfApiText(api, mif8), mif8), api)
                << "byte " << byte << (mif8 ? " in MIF 8" : "");
        }
    }
}
