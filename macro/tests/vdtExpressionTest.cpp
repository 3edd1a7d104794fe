// Expressions: the mode and count derived from what was written, the shared pattern cache, and
// the walk over the matches of a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vdtExpression.h"
#include "vdtSearchReplace.h"

namespace {

// The table shows the rules. A replacing expression takes its mode from a whole word, whatever its
// case: "iter" iterates, but "GG" is no mode word and falls back to replacing once. Without a
// replacement only L is special, so "G" and "ITER" extract once. A number is read past a leading
// blank and up to the first other character, so " 7th" gives 7, while "0" and "-4" give 1. Modes
// that do not count matches carry 0.
TEST(vdtExpression, DerivesModeAndCountFromTheReplacementAndTheModeWord) {
    struct Case {
        bool replacing;
        const char* word;
        vdtExpression::Mode mode;
        int count;
    };
    const Case cases[] = {
        {false, "", vdtExpression::eExtract, 1},
        {false, "3", vdtExpression::eExtract, 3},
        {false, "0", vdtExpression::eExtract, 1},
        {false, "-4", vdtExpression::eExtract, 1},
        {false, " 7th", vdtExpression::eExtract, 7},
        {false, "L", vdtExpression::eExtractLast, 0},
        {false, "l", vdtExpression::eExtractLast, 0},
        {false, "G", vdtExpression::eExtract, 1},
        {false, "ITER", vdtExpression::eExtract, 1},
        {true, "", vdtExpression::eReplaceAll, 0},
        {true, "G", vdtExpression::eReplaceAll, 0},
        {true, "g", vdtExpression::eReplaceAll, 0},
        {true, "L", vdtExpression::eReplaceLast, 0},
        {true, "iter", vdtExpression::eIterate, 0},
        {true, "Replace", vdtExpression::eReplaceByMacro, 0},
        {true, "2", vdtExpression::eReplace, 2},
        {true, "xyz", vdtExpression::eReplace, 1},
        {true, "GG", vdtExpression::eReplace, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.replacing ? "replacing, " : "") + "'" + c.word + "'");
        // The replacement text is empty in every case, so the mode must follow from the flag and
        // the word, not from whether there is text to insert.
        const vdtExpression expression(c.replacing, bString("x"), bString(), bString(c.word));
        EXPECT_EQ(expression.aMode(), c.mode);
        EXPECT_EQ(expression.aCount().aValue(), c.count);
        EXPECT_FALSE(expression.aPrefixGiven());
    }
}

TEST(vdtExpression, AnEmptyPrefixStandsForLatin1) {
    // The five-argument form takes the prefix first. Passing an empty one still counts as giving
    // it, unlike the four-argument form, which leaves aPrefixGiven false.
    const vdtExpression empty(bString(), false, bString("x"), bString(), bString());
    EXPECT_TRUE(empty.aPrefixGiven());
    EXPECT_EQ(empty.aPrefix(), bString("ISO-8859-1"));
    EXPECT_EQ(empty.aMode(), vdtExpression::eExtract);
    EXPECT_EQ(empty.aCount().aValue(), 1);
    const vdtExpression given(bString("UTF-8"), true, bString("x"), bString("y"), bString());
    EXPECT_EQ(given.aPrefix(), bString("UTF-8"));
    EXPECT_EQ(given.aMode(), vdtExpression::eReplaceAll);
}

TEST(vdtExpression, CompilesEachPatternTextOnceForAllExpressions) {
    const vdtExpression first(false, bString("[a-z]+x"), bString(), bString());
    const vdtExpression second(true, bString("[a-z]+x"), bString("y"), bString("L"));
    const vdtExpression other(false, bString("[a-z]+y"), bString(), bString());
    // Comparing addresses proves sharing, which equal contents would not. The two expressions
    // differ in mode and replacement, so the cache depends on the pattern text alone.
    EXPECT_EQ(&first.fGetRegExp(), &second.fGetRegExp());
    EXPECT_NE(&first.fGetRegExp(), &other.fGetRegExp());

    const vdtExpression copy(first);
    EXPECT_EQ(copy.aPattern(), first.aPattern());
    EXPECT_EQ(&copy.fGetRegExp(), &first.fGetRegExp());
    // An assigned expression searches with its new pattern, not the one it had compiled.
    vdtExpression assigned(false, bString("q"), bString(), bString());
    // This call also makes the expression look up "q" before the assignment, so a stale compiled
    // pattern would show in the next comparison.
    EXPECT_NE(&assigned.fGetRegExp(), &other.fGetRegExp());
    assigned = other;
    EXPECT_EQ(&assigned.fGetRegExp(), &other.fGetRegExp());
    EXPECT_EQ(assigned.aMode(), other.aMode());
}

struct Walk {
    std::vector<std::string> matches;
    std::string result;
};

// Runs one whole walk. A null replacement builds an extracting expression and leaves the text
// alone; an empty one is a real replacement and deletes each match.
Walk walk(const char* pattern, const std::string& text, const char* replacement) {
    const vdtExpression expression(replacement != nullptr, bString(pattern),
                                   bString(replacement ? replacement : ""), bString());
    vdtSearchReplace cursor(expression, bString(text));
    Walk out;
    bString match;
    // fFind comes first in each round, since the match read and replaced is the one it found.
    while (cursor.fFind()) {
        cursor.fGetMatch(match);
        out.matches.push_back(match.str());
        if (replacement != nullptr) {
            cursor.fReplace(expression.aReplacement());
        }
        // Needed after empty matches too. With "a*" on "baa", the empty match before b becomes
        // "-", b is kept, "aa" becomes "-", and the empty match at the end adds another, giving
        // "-b--".
        cursor.fAdvance();
    }
    bString result;
    cursor.fGetString(result);
    out.result = result.str();
    return out;
}

TEST(vdtSearchReplace, WalksTheMatchesOfItsOwnCopyOfTheText) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* replacement;
        std::vector<std::string> matches;
        const char* result;
    };
    const Case cases[] = {
        {"a*", "baa", "-", {"", "aa", ""}, "-b--"},
        {"[0-9]+", "a1b22c333", nullptr, {"1", "22", "333"}, "a1b22c333"},
        {"[0-9]+", "a1b22", "#", {"1", "22"}, "a#b#"},
        {"x", "abc", "-", {}, "abc"},
        // Leftmost first, then longest among the alternatives.
        {"b|ab", "aab", nullptr, {"ab"}, "aab"},
        // Inserted text is never searched again.
        {"a", "aa", "aa", {"a", "a"}, "aaaa"},
        // The minus form: an empty replacement deletes every match.
        {"[ ]+", "a  b c", "", {"  ", " "}, "abc"},
        // A pattern with no usable alternative finds nothing.
        {"", "abc", "-", {}, "abc"},
        {"*", "a*b", "-", {}, "a*b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        const Walk result = walk(c.pattern, c.text, c.replacement);
        EXPECT_EQ(result.matches, c.matches);
        EXPECT_EQ(result.result, c.result);
    }
}

TEST(vdtSearchReplace, ResetWalksTheCopyAsItNowStands) {
    const vdtExpression expression(true, bString("a"), bString("ba"), bString());
    vdtSearchReplace cursor(expression, bString("aXa"));
    while (cursor.fFind()) {
        cursor.fReplace(expression.aReplacement());
        cursor.fAdvance();
    }
    // The first walk has run to the end and turned "aXa" into "baXba". The second starts over on
    // that text, finds the a at offsets 1 and 4, and replaces nothing, so the result stays as it
    // was.
    cursor.fReset();
    int found = 0;
    while (cursor.fFind()) {
        ++found;
        cursor.fAdvance();
    }
    EXPECT_EQ(found, 2);
    bString result;
    cursor.fGetString(result);
    EXPECT_EQ(result.str(), "baXba");
}

TEST(vdtSearchReplace, FailsInTimeLinearInTheTextWhereBacktrackingWouldNotEnd) {
    std::string pattern;
    // Forty starred items can share a run of a's in a vast number of ways, and the final b, absent
    // from the text, rules out each of them. No time is measured: a search that tried every split
    // would simply not finish.
    for (int i = 0; i < 40; ++i) {
        pattern += "a*";
    }
    pattern += "b";
    const Walk result = walk(pattern.c_str(), std::string(64 * 1024, 'a'), nullptr);
    EXPECT_TRUE(result.matches.empty());
}

}  // namespace
