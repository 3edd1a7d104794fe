// The XML name character classes, checked against libxml2's tables when it is at hand.
#include <gtest/gtest.h>

#include "frameXMLChars.h"

#if __has_include(<libxml/chvalid.h>)
#include <libxml/chvalid.h>
// Defined only when the libxml2 header is found, which adds an exhaustive comparison of five
// character classes over all 16-bit values. The hand-picked members are checked either way.
#define PAGESMITH_HAVE_LIBXML2 1
#endif

namespace {

TEST(FrameXMLChars, KnownMembers) {
    EXPECT_TRUE(frameIsXMLIdeographic(0x3007));
    EXPECT_TRUE(frameIsXMLIdeographic(0x3025));
    EXPECT_TRUE(frameIsXMLIdeographic(0x4E00));
    // The XML 1.0 ideograph range ends at 0x9FA5, so this is the first value past it.
    EXPECT_FALSE(frameIsXMLIdeographic(0x9FA6));
    EXPECT_TRUE(frameIsXMLCombiningChar(0x05BC));
    EXPECT_TRUE(frameIsXMLCombiningChar(0x064B));
    EXPECT_TRUE(frameIsXMLCombiningChar(0x06DE));
    EXPECT_TRUE(frameIsXMLBaseChar('A'));
    // An underscore may start an XML name, but it is not a base character.
    EXPECT_FALSE(frameIsXMLBaseChar('_'));
    EXPECT_FALSE(frameIsXMLBaseChar(0));
    EXPECT_TRUE(frameIsXMLBaseChar(0xD7A3));
    EXPECT_TRUE(frameIsXMLDigit('7'));
    EXPECT_TRUE(frameIsXMLExtender(0x00B7));
    EXPECT_FALSE(frameIsXMLExtender(0xFFFF));
}

#ifdef PAGESMITH_HAVE_LIBXML2
TEST(FrameXMLChars, AgreeWithLibxml2OverTheWholeRange) {
    // An unsigned short counter would wrap at 0xFFFF and never end the loop.
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        auto u = static_cast<unsigned short>(unit);
        // ASSERT stops at the first differing unit, printed in hex.
        ASSERT_EQ(frameIsXMLBaseChar(u), xmlIsBaseCharQ(unit) != 0) << std::hex << unit;
        ASSERT_EQ(frameIsXMLIdeographic(u), xmlIsIdeographicQ(unit) != 0) << std::hex << unit;
        ASSERT_EQ(frameIsXMLDigit(u), xmlIsDigitQ(unit) != 0) << std::hex << unit;
        ASSERT_EQ(frameIsXMLCombiningChar(u), xmlIsCombiningQ(unit) != 0) << std::hex << unit;
        ASSERT_EQ(frameIsXMLExtender(u), xmlIsExtenderQ(unit) != 0) << std::hex << unit;
    }
}
#endif

}  // namespace
