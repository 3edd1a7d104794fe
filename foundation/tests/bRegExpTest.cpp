/*
 * Checks where bRegExp finds a match and how long it is, mostly through tables of pattern, text
 * and start offset. Each table row builds its own expression, so no row depends on another. An
 * expression is split at its bars into alternatives that are compiled separately, and several
 * tests rely on one being rejected while the rest still work. Other tests cover the cell limit of
 * a single RWCRegexp, the cost of a long search, the conversion of wildcards, and copying and
 * storing.
 */
#include <gtest/gtest.h>

#include <string>

#include "RWCRegexp.h"
#include "StreamTestSupport.h"
#include "bClassIds.h"
#include "bRegExp.h"

namespace {

struct Found {
    std::size_t at;
    std::size_t length;
};

Found search(const std::string& pattern, const std::string& text, std::size_t start = 0) {
    // The braces matter: with parentheses this line would declare a function taking a bString
    // parameter called pattern.
    const bRegExp re{bString(pattern)};
    // A value no table expects, so a search that fails without setting the length to 0 is noticed.
    std::size_t length = 99;
    const std::size_t at = re.index(bString(text), &length, start);
    return {at, length};
}

struct Case {
    const char* pattern;
    std::string text;
    std::size_t start;
    std::size_t at;  // RW_NPOS: no match
    std::size_t length;
};

void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Found f = search(c.pattern, c.text, c.start);
        EXPECT_EQ(f.at, c.at) << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"";
        // For a row without a match the length column is ignored and 0 is required.
        EXPECT_EQ(f.length, c.at == RW_NPOS ? 0 : c.length)
            << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"";
    }
}

constexpr std::size_t none = RW_NPOS;

}  // namespace

TEST(bRegExp, AlternativesEarliestThenLongest) {
    // Position decides first, length second, and order not at all: "x|abc" on "abcx" gives "abc"
    // at 0 although "x" is listed first. In "a|" the empty alternative is dropped; if it counted,
    // "xa" would give an empty match at 0 instead of "a" at 1.
    expectCases({
        {"cat|category", "category", 0, 0, 8},
        {"category|cat", "category", 0, 0, 8},
        {"ab|a", "abc", 0, 0, 2},
        {"a|ab", "abc", 0, 0, 2},
        {"x|abc", "abcx", 0, 0, 3},
        {"a|", "xa", 0, 1, 1},
        {"|a", "xa", 0, 1, 1},
        {"b|a*", "b", 0, 0, 1},
        // "\|" is a bar inside an alternative, and a bar inside a set does not split.
        {"a\\|b", "xa|b", 0, 1, 3},
        {"[|]", "ab|", 0, 2, 1},
        {"a\\\\b", "a\\b", 0, 0, 3},
        // A rejected alternative is skipped; the others still search.
        {"*abc|b", "abc", 0, 1, 1},
    });
}

TEST(bRegExp, ExpressionsWithoutUsableAlternativeNeverMatch) {
    for (const char* pattern :
         {"", "||", "*abc", "+a", "?", "^*", "a**", "a*+", "[abc", "[]", "[^]"}) {
        const bRegExp re{bString(pattern)};
        EXPECT_FALSE(re.fIsUsable()) << pattern;
        // The text holds the special bytes themselves, so an expression wrongly taken literally
        // would be found, such as "?" at 5 or "[]" at 6.
        EXPECT_EQ(search(pattern, "abc*+?[]^").at, none) << pattern;
    }
    // Only usable text counts as an alternative: the empty piece between the two bars is not among
    // the 2.
    EXPECT_EQ(bRegExp(bString("a||b")).aAlternativeCount(), 2u);
    EXPECT_EQ(bRegExp(bString("a|")).aAlternativeCount(), 1u);
}

TEST(bRegExp, Dialect) {
    // Some rows fix unusual choices. The reversed range "[z-a]" acts like "[a-z]" and finds "mq"
    // in "0mq9". In "a*ab" on "aaab" the repetition must leave one "a" for the next element,
    // giving length 4. Parentheses and braces are plain bytes, and "\x" without a hex digit is
    // just "x".
    expectCases({
        // Anchors: "^" at the search start, "$" only as the last byte.
        {"^ab", "xxab", 2, 2, 2},
        {"^ab", "xxab", 0, none, 0},
        {"^ab", "xxab", 1, none, 0},
        {"a$", "aba", 0, 2, 1},
        {"a$", "ab", 0, none, 0},
        {"a$b", "xa$b", 0, 1, 3},
        {"x^", "x^", 0, 0, 2},
        {"^", "abc", 1, 1, 0},
        {"$", "abc", 0, 3, 0},
        {"^$", "", 0, 0, 0},
        {"\\$$", "a$", 0, 1, 1},
        // "." and sets.
        {".", "\n", 0, none, 0},
        {"a.c", "a\nc abc", 0, 4, 3},
        {"[^a]", "a\n", 0, 1, 1},
        {"[^a]", std::string("a\0", 2), 0, 1, 1},
        {"[]a]+", "x]a]", 0, 1, 3},
        {"[^]a]", "]ab", 0, 2, 1},
        {"[z-a]+", "0mq9", 0, 1, 2},
        {"[-a]+", "x-a-", 0, 1, 3},
        {"[a-]+", "x-a-", 0, 1, 3},
        {"[\\]]", "a]", 0, 1, 1},
        {"[\\n]", "a\n", 0, 1, 1},
        // Repetitions are greedy and leftmost.
        {"a*", "baa", 0, 0, 0},
        {"a*", "baa", 1, 1, 2},
        {"a+", "baa", 0, 1, 2},
        {"ba?c", "bc bac", 0, 0, 2},
        {"a*ab", "aaab", 0, 0, 4},
        {"[ab]*b[c]*", "abbc", 0, 0, 4},
        {"(a)", "(a)", 0, 0, 3},
        {"a{2}", "a{2}", 0, 0, 4},
        // Escapes.
        {"\\t\\n\\r\\f\\s\\e\\b", "\t\n\r\f \x1b\b", 0, 0, 7},
        {"\\T\\N", "\t\n", 0, 0, 2},
        {"\\x41\\x4", "A\x04", 0, 0, 2},
        {"\\xg", "xg", 0, 0, 2},
        {"\\101\\7", "A\x07", 0, 0, 2},
        {"\\^a\\^Z", "\x01\x1a", 0, 0, 2},
        {"\\^1", "^1", 0, 0, 2},
        {"\\.", "a.", 0, 1, 1},
        {"a\\", "a\\", 0, 0, 2},
        // Bytes, whatever the locale.
        {"\xe9+", "a\xe9\xe9", 0, 1, 2},
        {"[\xe0-\xff]", "a\xf0", 0, 1, 1},
    });
}

TEST(bRegExp, StartBeyondTheText) {
    // A start equal to the text length is valid and allows an empty match; one past it finds
    // nothing, even for an expression that can match nothing.
    EXPECT_EQ(search("a*", "ab", 2).at, 2u);
    EXPECT_EQ(search("a*", "ab", 3).at, none);
    unsigned length = 7;
    // The unsigned overload has its own no-match value, bRegExp::npos, and must also reset the
    // length from 7 to 0.
    EXPECT_EQ(bRegExp(bString("b")).index(bString("ab"), &length, 5u), bRegExp::npos);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(bRegExp(bString("b")).index(bString("ab"), &length), 1u);
    EXPECT_EQ(length, 1u);
}

TEST(bRegExp, SizeLimitOfTheCompiledForm) {
    // One cell per element and repetition, 17 per set, one end cell: at most 256.
    EXPECT_EQ(RWCRegexp(std::string(255, 'a')).status(), RWCRegexp::OK);
    // 256 elements and the end cell make 257, one too many.
    EXPECT_EQ(RWCRegexp(std::string(256, 'a')).status(), RWCRegexp::TOOLONG);
    // Anchors use a cell each: 1 + 254 + 1 = 256 still fits, and the "$" in the next check makes
    // 257.
    EXPECT_EQ(RWCRegexp("^" + std::string(254, 'a')).status(), RWCRegexp::OK);
    EXPECT_EQ(RWCRegexp("^" + std::string(254, 'a') + "$").status(), RWCRegexp::TOOLONG);
    std::string sets;
    for (int i = 0; i < 15; ++i) {
        sets += "[ab]";
    }
    EXPECT_EQ(RWCRegexp(sets).status(), RWCRegexp::OK);             // 15 * 17 + 1 = 256
    EXPECT_EQ(RWCRegexp(sets + "*").status(), RWCRegexp::TOOLONG);  // 257
    EXPECT_EQ(RWCRegexp(std::string(127, 'a') + "*").status(), RWCRegexp::OK);
    // A long alternative is rejected on its own; a short one beside it still matches.
    EXPECT_EQ(search(std::string(300, 'a') + "|b", "ab").at, 1u);
}

TEST(bRegExp, SearchCostStaysLinear) {
    // A backtracking matcher would not finish this search.
    std::string pattern;
    // Forty repetitions can share out a run of "a" in a huge number of ways, and without a final
    // "b" a backtracking matcher would try them all.
    for (int i = 0; i < 40; ++i) {
        pattern += "a*";
    }
    pattern += "b";
    const std::string text(64 * 1024, 'a');
    EXPECT_EQ(search(pattern, text).at, none);
    EXPECT_EQ(search(pattern, text + "b").at, 0u);
    // The repetitions take all 65536 letters and the "b" ends the match, so the length is 65537.
    EXPECT_EQ(search(pattern, text + "b").length, text.size() + 1);
}

TEST(bRegExp, WildcardForms) {
    bString normal;
    bRegExp::fNormalize(bString("a*b?.c+[x]^$\\\\z\\"), normal);
    // "*" turns into ".*" and "?" into ".", other special bytes are escaped, and "^" and "$" force
    // a match of the whole text. The trailing backslash is doubled too; left single, it would
    // escape the closing "$".
    EXPECT_EQ(normal, bString("^a.*b.\\.c\\+\\[x\\]\\^\\$\\\\\\\\z\\\\$"));

    const bRegExp wild(bString("*.txt"), false);
    std::size_t length = 0;
    EXPECT_EQ(wild.index(bString("notes.txt"), &length, 0), 0u);
    EXPECT_EQ(length, 9u);
    // The closing "$" rejects this name, since ".txt" is not at its end.
    EXPECT_EQ(wild.index(bString("notes.txt.bak"), &length, 0), RW_NPOS);

    // With true the text is a list split at ";". The empty entry is dropped and "\;" stays a plain
    // semicolon, which leaves "*.c", "*.h" and "a;b".
    const bRegExp list(bString("*.c;*.h;;a\\;b"), true);
    EXPECT_EQ(list.aAlternativeCount(), 3u);
    EXPECT_NE(list.index(bString("x.h"), &length, 0), RW_NPOS);
    EXPECT_NE(list.index(bString("a;b"), &length, 0), RW_NPOS);
    EXPECT_EQ(list.index(bString("x.cc"), &length, 0), RW_NPOS);
}

TEST(bRegExp, CopiesAndStoredForm) {
    bRegExp re{bString("b+|x")};
    bRegExp copy(re);
    bRegExp assigned;
    assigned = re;
    const bRegExp& same = assigned;
    // An assignment to itself through a reference; the searches below show that the alternatives
    // survive it.
    assigned = same;
    std::size_t length = 0;
    EXPECT_EQ(copy.index(bString("abb"), &length, 0), 1u);
    EXPECT_EQ(assigned.index(bString("abb"), &length, 0), 1u);
    EXPECT_EQ(length, 2u);

    // Both classes store an empty body: an expression read back never matches.
    EXPECT_EQ(streamtest::write(&re), ":778\n\\[\\]");
    auto back = streamtest::read(streamtest::write(&re));
    ASSERT_NE(back, nullptr);
    auto* read = dynamic_cast<bRegExp*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->index(bString("abb"), &length, 0), RW_NPOS);

    bpSubRegExp sub;
    EXPECT_EQ(streamtest::write(&sub), ":772\n\\[\\]");
    // The default alternative is ".*"; alternatives compare by identity.
    EXPECT_EQ(sub.fIndex(bString("ab\n"), &length, 0), 0u);
    // The "." stops before the line feed, so only 2 of the 3 bytes match.
    EXPECT_EQ(length, 2u);
    bpSubRegExp other;
    EXPECT_FALSE(sub.isEqual(&other));
    EXPECT_TRUE(sub.isEqual(&sub));
    EXPECT_NE(streamtest::read(streamtest::write(&sub)), nullptr);
}
