// Splitting command lines into words, and parsing an argument vector against an option table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bArgList.h"

namespace {

// Copies the list into a vector that can be compared and printed. The iterator yields base-class
// pointers and null at the end; the cast is valid only for lists that hold bString entries.
std::vector<std::string> texts(bSlistbString& words) {
    std::vector<std::string> out;
    bSlistbStringIter walk(words);
    while (const RWCollectable* word = walk()) {
        out.emplace_back(static_cast<const bString*>(word)->view());
    }
    return out;
}

}  // namespace

TEST(bArgListTest, SplitsWordsAndQuotedWords) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A run of blanks separates words once, while blanks and tabs inside quotes belong to the
    // word. An empty pair of quotes still counts as a word, and bytes outside ASCII pass through
    // unchanged. A line of blanks succeeds with no words, unlike the line without characters in
    // the next test.
    const Case cases[] = {
        {"ls -l  /tmp", {"ls", "-l", "/tmp"}},
        {"\"a b\" \"c\td\"", {"a b", "c\td"}},
        {" \t\r\n ", {}},
        {"x \"\" y", {"x", "", "y"}},
        {"\"last\"", {"last"}},
        {"\"\"", {""}},
        {"a\x01\xe9 b", {"a\x01\xe9", "b"}},
        {"\"q\"\n", {"q"}},
    };
    for (const Case& c : cases) {
        bSlistbString words;
        bString error;
        EXPECT_TRUE(bArgList::fParseStringIntoSlist(c.line, words, error)) << c.line;
        EXPECT_EQ(texts(words), c.words) << c.line;
        EXPECT_EQ(error, bString("")) << c.line;
    }
}

TEST(bArgListTest, ReportsMalformedLinesKeepingTheWordsFoundBefore) {
    struct Case {
        const char* line;
        const char* error;
        std::vector<std::string> words;
    };
    // The word being read when the fault is met is dropped: ab is missing from the result of both
    // the first and the last case, but the finished word "one" stays.
    const Case cases[] = {
        {"\"ab\"x", "Unexpected character x found after a quoted string.", {}},
        {"one \"abc", "A closing \" was not found.", {"one"}},
        {"", "An empty command line was provided.", {}},
        {"one ab\"c\"", "Unexpected \" found in command line.", {"one"}},
    };
    for (const Case& c : cases) {
        bSlistbString words;
        // The list and the error text start out filled to show that the parser appends to both and
        // clears neither.
        words.fInsert(bString("kept"));
        bString error("previous. ");
        EXPECT_FALSE(bArgList::fParseStringIntoSlist(c.line, words, error)) << c.line;
        EXPECT_EQ(error, "previous. " + bString(c.error)) << c.line;
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(texts(words), expected) << c.line;
    }
}

TEST(bArgListTest, ParsesOptionsAgainstTheTable) {
    // A null second field marks an option without an argument, the last field makes an option
    // required, and the entry of nulls ends the table.
    const bpArgListItem items[] = {
        {"-v", nullptr, "verbose", false},
        {"-o", "file", "output file", true},
        {nullptr, nullptr, nullptr, false},
    };
    bArgList good("prog -v -o out.txt in1 in2", items, "test");
    EXPECT_FALSE(good.aParseFailed());
    EXPECT_EQ(good.aProgramName(), bString("prog"));
    // Filled beforehand so that the check shows fGetOption overwriting it even for an option that
    // carries no argument.
    bString value("x");
    EXPECT_TRUE(good.fGetOption("-v", value));
    EXPECT_EQ(value, bString(""));
    // findValue returns a pointer, so it is tested before the next line dereferences it.
    ASSERT_NE(good.findValue("-o"), nullptr);
    EXPECT_EQ(*good.findValue("-o"), bString("out.txt"));
    EXPECT_EQ(good.aArguments().fEntries(), 2u);

    // The required -o is missing here too, but the message names the unknown option alone.
    bArgList unknown("prog -x", items, "test");
    EXPECT_TRUE(unknown.aParseFailed());
    EXPECT_EQ(unknown.aParseError(), bString("Invalid command line option -x.\n"));
    // A known option is not taken as the argument of the one before it, so -o counts as having
    // none.
    bArgList missingArgument("prog -o -v", items, "test");
    EXPECT_EQ(missingArgument.aParseError(),
              bString("Option -o should be followed by an argument.\n"));
    bArgList missingRequired("prog -v", items, "test");
    EXPECT_EQ(missingRequired.aParseError(), bString("Option -o is required.\n"));
    // -help is not in the table, yet it draws no complaint about that or about the missing -o;
    // parsing still counts as failed, so a caller has to look at the flag and not just at the
    // message.
    bArgList help("prog -help", items, "test");
    EXPECT_TRUE(help.aParseFailed());
    EXPECT_EQ(help.aParseError(), bString(""));
}
