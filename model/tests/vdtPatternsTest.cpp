// The model's fixed expressions and the line-ending conversions of template texts.
#include <gtest/gtest.h>

#include <string>

#include "text/vdtEol.h"
#include "text/vdtPatterns.h"

namespace {

// The first match as "start:text", or "none".
std::string firstMatch(const bRegExp& pattern, const std::string& text) {
    std::size_t length = 0;
    // The search starts at position 0 and passes the length of the match back through the pointer;
    // it is used only after the check for RW_NPOS.
    const std::size_t start = pattern.index(bString(text), &length, 0);
    if (start == RW_NPOS) {
        return "none";
    }
    return std::to_string(start) + ":" + text.substr(start, length);
}

}  // namespace

// An ending "\r\n" is one match of two characters at position 1, whereas the normal ending finds
// only the "\n" at position 2. The parts beside a dot need at least one character, so ".name" and
// "name." do not match. A macro match includes the opening parenthesis, and a lone "$" or
// backslash is enough for one.
TEST(vdtPatternsTest, EachPatternMatchesWhatItNames) {
    const struct {
        const bRegExp& pattern;
        std::string text;
        std::string match;
    } cases[] = {
        {vdtDotTemplate(), "a.b.c", "1:."},
        {vdtDotTemplate(), "abc", "none"},
        {vdtLeadingNotDotTemplate(), "name.htm", "0:name"},
        {vdtLeadingNotDotTemplate(), ".name", "none"},
        {vdtEndingNotDotTemplate(), "a.tar.gz", "6:gz"},
        {vdtEndingNotDotTemplate(), "name.", "none"},
        {vdtTabTemplate(), "a\tb", "1:\t"},
        {vdtAnyLineEndingTemplate(), "a\r\nb", "1:\r\n"},
        {vdtAnyLineEndingTemplate(), "a\rb", "1:\r"},
        {vdtNormalLineEndingTemplate(), "a\r\nb", "2:\n"},
        {vdtUnicodeMappingTemplate(), "x\\u00e9y", "1:\\u00e9"},
        {vdtUnicodeMappingTemplate(), "\\u00g9", "none"},
        {vdtWhiteSpaceTemplate(), "a \n\t b", "1: \n\t "},
        {vdtMacroTemplate(), "text $GET_STYLEPROP(x)", "5:$GET_STYLEPROP("},
        {vdtMacroTemplate(), "a@SET;", "1:@SET;"},
        {vdtMacroTemplate(), "cost $ 5", "5:$"},
        {vdtMacroTemplate(), "a\\b", "1:\\"},
        {vdtNotURLParamCharTemplate(), "ab_9-x", "4:-"},
        {vdtNotURLParamCharTemplate(), "ab_9", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstMatch(c.pattern, c.text), c.match) << c.text;
    }
    // One object per pattern, built once.
    EXPECT_EQ(&vdtMacroTemplate(), &vdtMacroTemplate());
}

TEST(vdtPatternsTest, LineEndingConversions) {
    bString text("a\r\nb\rc\nd");
    EXPECT_EQ(vdtEol::Normalize(text).view(), "a\nb\nc\nd");
    bString mixed("a\rb\nc\r\nd");
    EXPECT_EQ(vdtEol::FromAnyPlatformConvert(mixed, "\r\n").view(), "a\r\nb\r\nc\r\nd");
    // Four endings stand here: two "\r\n" pairs, one "\n" and one "\r". A pair must count once;
    // taking its characters singly would give six bars instead of four.
    bString twice("\r\n\r\n\n\r");
    EXPECT_EQ(vdtEol::FromAnyPlatformConvert(twice, "|").view(), "||||");
    bString shown("a\nb\r\n");
    EXPECT_EQ(vdtEol::DisplayConvert(shown).view(), "a\nb\r\n");
    bString empty;
    EXPECT_EQ(vdtEol::Normalize(empty).view(), "");
}
