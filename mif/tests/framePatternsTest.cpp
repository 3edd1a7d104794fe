// The engine's fixed expressions: each built once, and each matching what its callers split.
#include <gtest/gtest.h>

#include <string>

#include "bRegExp.h"
#include "bString.h"
#include "framePatterns.h"

// Runs a table of cases over the functions that hand out the engine's expressions. Each case names
// a function, a text and the part of it the match must cover, as a start position and a length.
// The loop calls the function twice to see that one object serves both calls, then lets index()
// find the match. A case depends on nothing but its own row, so rows can be added in any order.
TEST(framePatternsTest, EachExpressionIsBuiltOnceAndMatchesItsPart) {
    struct Case {
        const char* name;
        const bRegExp& (*pattern)();
        const char* text;
        unsigned position;  // bRegExp::npos: no match
        unsigned length;
    };
    const unsigned none = bRegExp::npos;
    // Positions count from 0. In "a.b.html" the match starts at 4, past the last dot, and its 4
    // characters are "html". A drive letter's colon does not end a file name: C:\docs\a.fm is 12
    // characters, and 13 with the colon that follows it.
    const Case cases[] = {
        {"extension", frameExtensionTemplate, "a.b.html", 4, 4},
        {"extension of a name without a dot", frameExtensionTemplate, "abc", 0, 3},
        {"cross-reference link tag", frameXRefLinkTagTemplate, "42: Intro", 0, 2},
        {"link tag needs a leading number", frameXRefLinkTagTemplate, "x42", none, 0},
        {"first token", frameFirstTokenTemplate, "  gotolink here", 2, 8},
        {"rest of", frameRestOfTemplate, "   tail of it", 3, 10},
        {"object type", frameJustObjectTypeTemplate, "ab7c", 2, 1},
        {"object id", frameJustObjectIdTemplate, "::ab12Z!", 2, 5},
        {"tag", frameJustTagTemplate, "::tag:x", 2, 5},
        {"not colon", frameNotColonTemplate, "host:4001", 0, 4},
        {"white space", frameWhiteSpaceTemplate, "a \n\t b", 1, 4},
        {"one line of a request", frameNotNormalLineEndingTemplate, "\n\nline one\nline", 2, 8},
        {"one space", frameOneSpaceTemplate, "ab  c", 2, 1},
        {"start without blanks", frameStartLineNoWhitespaceTemplate, "word  rest", 0, 4},
        {"start without blanks may be empty", frameStartLineNoWhitespaceTemplate, " x", 0, 0},
        {"start with its blanks", frameStartLineWithWhitespaceTemplate, "word  rest", 0, 6},
        {"command with its blank", frameMarkerCmdWithSpaceTemplate, "gotolink file:x", 0, 9},
        {"command needs its blank", frameMarkerCmdWithSpaceTemplate, "gotolink", none, 0},
        {"file with colon: the drive letter's alternative is the longer",
         frameMarkerFilenameWithColonTemplate, "C:\\docs\\a.fm:Intro", 0, 13},
        {"file with colon, no drive", frameMarkerFilenameWithColonTemplate, "a.fm:Intro", 0, 5},
        {"file without colon", frameMarkerFilenameTemplate, "C:\\docs\\a.fm:Intro", 0, 12},
        {"object type with blank", frameMarkerObjectTypeWithSpaceTemplate, "3 1234", 0, 2},
        {"object id", frameMarkerObjectIdTemplate, "1234 x", 0, 4},
        {"link name", frameMarkerLinkNameTemplate, " \tIntro here", 2, 10},
        {"MIF hex code", frameMifHexCharTemplate, "ab\\xe4 c", 2, 5},
        {"MIF hex code is lower case", frameMifHexCharTemplate, "\\xE4 ", none, 0},
        {"escaped character", frameMifEscapedCharTemplate, "a\\>b", 1, 2},
    };
    for (const Case& c : cases) {
        const bRegExp& first = c.pattern();
        EXPECT_EQ(&first, &c.pattern()) << c.name;
        // A missing match is told by the position, not the length: "x42" expects none with length
        // 0, while " x" expects an empty match at 0, also with length 0.
        unsigned length = 0;
        EXPECT_EQ(first.index(bString(c.text), &length), c.position) << c.name;
        EXPECT_EQ(length, c.length) << c.name;
    }
}
