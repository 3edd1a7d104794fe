/*
 * Checks the cursor that walks a bString match by match, then the bString operations that search,
 * replace and take substrings by expression. A walk repeats fFind, an optional fReplace and
 * fAdvance until fFind fails. The hard part is the empty match, where the walk must move on
 * without looping or skipping a later match. Other checks make sure that a constant text cannot be
 * changed through a cursor or a substring.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "bRegExp.h"
#include "bSeRe.h"

TEST(bSeRe, WalkVisitsEmptyMatchesAndMovesOn) {
    const bString text("baa");
    bSeRe cursor(text);
    const bRegExp re{bString("a*")};
    std::vector<std::pair<long long, std::string>> visits;
    while (cursor.fFind(re)) {
        visits.emplace_back(cursor.aPosition(), std::string(bString(cursor.fSubString()).view()));
        // After an empty match this must step over one byte, or the same match would be found
        // forever. On "baa" the positions are 0, 1 and 3, and the next find fails.
        cursor.fAdvance();
    }
    const std::vector<std::pair<long long, std::string>> expected = {{0, ""}, {1, "aa"}, {3, ""}};
    EXPECT_EQ(visits, expected);
    // A search-only cursor never changes its text.
    cursor.fReset();
    ASSERT_TRUE(cursor.fFind(re));
    cursor.fReplace(bString("-"));
    EXPECT_EQ(text, bString("baa"));
    // The match at 0 was empty and stays so: the ignored replacement does not count as one byte.
    EXPECT_EQ(cursor.aLength(), 0u);
}

TEST(bSeRe, ReplacingWalk) {
    bString text("baa");
    bSeRe cursor(text);
    const bRegExp re{bString("a*")};
    while (cursor.fFind(re)) {
        cursor.fReplace(bString("-"));
        cursor.fAdvance();
    }
    // The empty match at 0 becomes "-" and the walk steps over "b"; "aa" becomes the second "-",
    // and the empty match at the end the third. The inserted bytes are not searched.
    EXPECT_EQ(text, bString("-b--"));

    // Without a successful find nothing is replaced, and advancing moves by one.
    bString other("xyz");
    bSeRe idle(other);
    idle.fReplace(bString("!"));
    EXPECT_EQ(other, bString("xyz"));
    idle.fAdvance();
    // The first advance lands on 0, so a new cursor stands just before the text and not on its
    // first byte.
    EXPECT_EQ(idle.aPosition(), 0);
    idle.fAdvance();
    EXPECT_EQ(idle.aPosition(), 1);
    // The search begins at the current position, 1, so the "x" at 0 is not seen.
    EXPECT_FALSE(idle.fFind(bRegExp(bString("x"))));
    EXPECT_TRUE(idle.fSubString().isNull());
}

TEST(bSeRe, CursorsNeitherOutliveTheirTextNorWriteThroughAReadOnlyOne) {
    // The cursor keeps its text by reference: one over a temporary would dangle at once.
    EXPECT_FALSE((std::is_constructible_v<bSeRe, bString>));
    EXPECT_FALSE((std::is_constructible_v<bSeRe, const bString>));
    // A literal would first be turned into a temporary bString, so it must be refused as well.
    EXPECT_FALSE((std::is_constructible_v<bSeRe, const char*>));
    EXPECT_TRUE((std::is_constructible_v<bSeRe, const bString&>));
    EXPECT_TRUE((std::is_constructible_v<bSeRe, bString&>));
    // The current match is handed out to read.
    const bString text("a b");
    bSeRe cursor(text);
    ASSERT_TRUE(cursor.fFind(bRegExp(bString("b"))));
    EXPECT_FALSE((std::is_convertible_v<decltype(cursor.fSubString()), bSubString>));
    EXPECT_TRUE(cursor.fSubString() == "b");
}

TEST(bString, ReplaceAllNeverSearchesInsertedText) {
    struct Case {
        const char* pattern;
        const char* replacement;
        const char* text;
        const char* result;
    };
    // "a" to "aa" would never end if inserted text were searched again. "^" stands for the start
    // of each search, which is why "^a" replaces all three letters of "aaa". The empty expression
    // has no usable alternative and changes nothing.
    const Case cases[] = {
        {"a", "aa", "banana", "baanaanaa"},  {"a*", "-", "baa", "-b--"}, {"", "-", "abc", "abc"},
        {"an|b", "<>", "banana", "<><><>a"}, {"x*", "", "axxb", "ab"},   {"$", "!", "ab", "ab!"},
        {"^a", "-", "aaa", "---"},
    };
    for (const Case& c : cases) {
        bString text(c.text);
        text.fReplaceAll(bRegExp(bString(c.pattern)), bString(c.replacement));
        EXPECT_EQ(text, bString(c.result)) << c.pattern << " in " << c.text;
    }
}

TEST(bString, SearchesAndSubstringsByExpression) {
    bString text("one two three");
    const bRegExp word{bString("[a-z]+")};
    EXPECT_EQ(text.index(word), 0u);
    EXPECT_EQ(text.index(word, 3), 4u);
    std::size_t length = 0;
    EXPECT_EQ(text.index(word, &length, 8), 8u);
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(text.index(bRegExp(bString("z"))), RW_NPOS);
    // The plain-text search is still there beside the expression forms.
    EXPECT_EQ(text.index("two"), 4u);

    EXPECT_EQ(bString(text(word, 4)), bString("two"));
    // Starting at 5 skips the "t" of "two" at 4, so the match is "three" at 8, and the assignment
    // writes into text itself.
    text(bRegExp(bString("t[a-z]*")), 5) = "2";
    EXPECT_EQ(text, bString("one two 2"));

    bSubString missing = text(bRegExp(bString("q")));
    EXPECT_TRUE(missing.isNull());
    // Assigning to the null substring of a failed search must leave the text alone.
    missing = "changed";
    EXPECT_EQ(text, bString("one two 2"));

    const bString fixed("abc");
    EXPECT_EQ(bString(fixed(bRegExp(bString("b.")))), bString("bc"));
    // A substring of a constant string must not convert to the writable kind, which would allow
    // the string to be changed.
    EXPECT_FALSE((std::is_convertible_v<decltype(fixed(word)), bSubString>));
}
