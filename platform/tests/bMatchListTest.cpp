// Wildcard lists: the conversion of patterns to anchored expressions, the list's invariant and
// its stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectStreamSupport.h"
#include "bInt.h"
#include "files/bMatchList.h"

namespace {

// Entries go in vector order and duplicates are kept, so the uniqueness test can hand over a list
// that still holds "*.b" twice.
bSlistbString patternList(const std::vector<std::string>& patterns) {
    bSlistbString list;
    for (const std::string& pattern : patterns) {
        list.fInsert(bString(pattern));
    }
    return list;
}

std::vector<std::string> patternsOf(const bMatchList& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.aPatterns().entries(); ++i) {
        // The cast is unchecked. It holds because these lists are filled with bString objects
        // alone.
        const auto* pattern = static_cast<const bString*>(list.aPatterns().at(i));
        out.emplace_back(pattern->view());
    }
    return out;
}

// A fresh list with one pattern is built for each call, so no other pattern can account for the
// result.
bool matches(const char* pattern, const char* text, bool caseFold = false) {
    const bMatchList list(patternList({pattern}), caseFold);
    return list.fCheckForMatch(bString(text));
}

}  // namespace

TEST(bMatchListTest, WildcardsMatchTheWholeText) {
    struct Case {
        const char* pattern;
        const char* text;
        bool caseFold;
        bool expected;
    };
    // A star also spans "/", which is why "*.gif" takes "/img/a.gif", and it may stand for
    // nothing, as ".gif" shows. The text "a.gif/b" fails because the match must reach the end. The
    // row with byte 1 checks that a caret plus a letter is not read as a control character.
    const Case cases[] = {
        {"*.gif", "/img/a.gif", false, true},
        {"*.gif", ".gif", false, true},
        {"*.gif", "a.gifs", false, false},
        {"*.gif", "A.GIF", false, false},
        {"*.gif", "A.GIF", true, true},
        {"*.gif", "a.gif/b", false, false},
        // "?" and the other expression characters stand for themselves.
        {"a?c", "a?c", false, true},
        {"a?c", "abc", false, false},
        {"a.c", "abc", false, false},
        {"a+", "aa", false, false},
        {"a+", "a+", false, true},
        {"[ab]", "a", false, false},
        {"[ab]", "[ab]", false, true},
        {"x|y", "x", false, false},
        {"x|y", "x|y", false, true},
        {"^a$", "^a$", false, true},
        {"^a$", "\x01$", false, false},
        {"x^Zy", "x^Zy", true, true},
        {"a\\b", "a\\b", false, true},
        {"(a)", "(a)", false, true},
        // Characters between the two alphabets fold to themselves.
        {"a_`b", "A_`B", true, true},
        {"a_`b", "A-`B", true, false},
        {"", "", false, true},
        {"", "x", false, false},
        {"*", "", false, true},
        {"*", "anything at all", false, true},
        {"*/doc*", "/p/doc1.fm", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches(c.pattern, c.text, c.caseFold), c.expected)
            << c.pattern << " on " << c.text << " folding " << c.caseFold;
    }
}

TEST(bMatchListTest, EmptyListMatchesNothing) {
    // Having no patterns differs from having an empty one: the table above expects the pattern ""
    // to match the text "", while this list must refuse even that.
    const bMatchList list;
    EXPECT_FALSE(list.fCheckForMatch(bString("")));
    EXPECT_FALSE(list.fCheckForMatch(bString("a.gif")));
}

TEST(bMatchListTest, PatternsStayUniqueInOrder) {
    // The second "*.b" is dropped and the first keeps its place, so four inputs leave three
    // patterns.
    bMatchList list(patternList({"*.b", "*.a", "*.b", "*.c"}), false);
    EXPECT_EQ(patternsOf(list), (std::vector<std::string>{"*.b", "*.a", "*.c"}));

    // A false result means the pattern was already there, and the list stays as it was.
    EXPECT_FALSE(list.fInsert(bString("*.a")));
    EXPECT_TRUE(list.fInsert(bString("*.d")));
    EXPECT_EQ(patternsOf(list), (std::vector<std::string>{"*.b", "*.a", "*.c", "*.d"}));
    // Matching straight after the insertion shows that the expression is added along with the
    // pattern.
    EXPECT_TRUE(list.fCheckForMatch(bString("x.d")));

    EXPECT_TRUE(list.fDelete(bString("*.a")));
    EXPECT_FALSE(list.fDelete(bString("*.a")));
    // The expression has to go with its pattern, or deleted patterns would still match.
    EXPECT_FALSE(list.fCheckForMatch(bString("x.a")));
    EXPECT_EQ(patternsOf(list), (std::vector<std::string>{"*.b", "*.c", "*.d"}));
}

TEST(bMatchListTest, CopiesRebuildTheirExpressions) {
    const bMatchList source(patternList({"*.htm"}), true);
    const bMatchList copied(source);
    // The target starts with another pattern and the opposite flag, so anything left over from
    // before the assignment shows up in the checks below.
    bMatchList assigned(patternList({"*.gif"}), false);
    assigned = source;
    // The cast gives both pointers one type. Without it the element type of the braced list could
    // not be deduced.
    for (const bMatchList* list : {&copied, static_cast<const bMatchList*>(&assigned)}) {
        EXPECT_TRUE(list->aCaseFold());
        EXPECT_TRUE(list->fCheckForMatch(bString("A.HTM")));
        EXPECT_FALSE(list->fCheckForMatch(bString("a.gif")));
    }
}

TEST(bMatchListTest, StoredFormRebuildsExpressions) {
    // The empty base body, the pattern list as one record, then the flag.
    EXPECT_EQ(objecttest::written(bMatchList(patternList({"*.vdt"}), true)),
              ":272\n\\[:544\n\\[1\n:263\n\\[5\n\"*.vdt\"\\]\\]1\n\\]");

    const bMatchList source(patternList({"*.vdt", "*.mif"}), true);
    const std::string bytes = objecttest::written(source);

    // Starting from true makes the check fail if the read never sets the flag.
    bool failed = true;
    const auto restored = objecttest::readBack<bMatchList>(bytes, &failed);
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(patternsOf(*restored), (std::vector<std::string>{"*.vdt", "*.mif"}));
    EXPECT_TRUE(restored->aCaseFold());
    // This text needs both the second pattern's rebuilt expression and the restored case folding.
    EXPECT_TRUE(restored->fCheckForMatch(bString("/t/A.MIF")));
}

TEST(bMatchListTest, PatternOfAnotherClassIsMalformed) {
    std::string bytes = objecttest::written(bMatchList(patternList({"*.vdt"}), false));
    const std::string pattern = objecttest::written(bString("*.vdt"));
    const std::size_t at = bytes.find(pattern);
    ASSERT_NE(at, std::string::npos);
    // A complete record takes the place of a complete record, so the stream stays well formed and
    // the class of the element is the one thing wrong.
    bytes.replace(at, pattern.size(), objecttest::written(bInt(42)));
    bool failed = false;
    const auto restored = objecttest::readBack<bMatchList>(bytes, &failed);
    EXPECT_TRUE(failed);
    // Either outcome is accepted, no object or an object with an empty list, but never one that
    // holds the foreign element.
    if (restored != nullptr) {
        EXPECT_TRUE(restored->aPatterns().isEmpty());
    }
}
