// Well-formed UTF-8 by the standard's table: the boundaries of each lead byte's second byte.
#include <gtest/gtest.h>

#include <string>

#include "frameUTF8.h"

TEST(frameUTF8Test, CharacterLengthsFollowTheWellFormedTable) {
    const struct {
        std::string text;
        std::size_t length;
    } cases[] = {
        {"", 0},
        {"a\xC2", 1},
        {"\xC2\xA9x", 2},
        {"\xE4\xBA\x8C", 3},
        {"\xF0\x9F\x98\x80", 4},
        {"\xF4\x8F\xBF\xBF", 4},
        // Overlong forms, surrogates, past U+10FFFF, stray and missing continuation bytes.
        {"\xC0\xAE", 0},
        {"\xC1\xBF", 0},
        {"\xE0\x9F\xBF", 0},
        {"\xED\xA0\x80", 0},
        {"\xF0\x8F\xBF\xBF", 0},
        {"\xF4\x90\x80\x80", 0},
        {"\xF5\x80\x80\x80", 0},
        {"\x80", 0},
        {"\xE4\xBA", 0},
        {"\xE4\xBAx", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frameUTF8CharLength(c.text), c.length) << c.text;
    }
    EXPECT_TRUE(frameIsWellFormedUTF8("caf\xC3\xA9 \xE4\xBA\x8C"));
    EXPECT_TRUE(frameIsWellFormedUTF8(""));
    EXPECT_FALSE(frameIsWellFormedUTF8("caf\xC3"));
    EXPECT_FALSE(frameIsWellFormedUTF8("\xED\xBF\xBF"));
}
