// The shared fixed expressions: what each recognises, and that each is built once.
#include <gtest/gtest.h>

#include <string>

#include "bPathPatterns.h"

namespace {

struct Probe {
    const char* name;
    // Holds the function itself, so an expression is fetched when its row runs, not while the
    // table is being filled.
    const bRegExp& (*pattern)();
    std::string text;
    unsigned position;  // bRegExp::npos when nothing may match
    unsigned length;
};

}  // namespace

// Position and length are both compared, so a match that starts in the right place but ends too
// early or too late fails as well.
TEST(bPathPatterns, MatchWhereTheNotationSays) {
    const unsigned none = bRegExp::npos;
    // Positions count the bytes left after C++ unescaping. In "a.tar.gz" the points are at 1 and
    // 5; the row wants 5 with length 3, so the match is ".gz" and not ".tar.gz". A length of 0 has
    // two meanings here: with position 0, as for "/x", it is an empty match, and with none it is
    // no match.
    const Probe probes[] = {
        {"hex code with blank", aMIFEscapedHexCodeTemplate, "a\\x41 b", 1, 5},
        {"hex code without blank", aMIFEscapedHexCodeTemplate, "a\\x41", none, 0},
        {"DOS file", aDOSFileTemplate, "readme.txt", 0, 10},
        {"DOS file in capitals", aDOSFileTemplate, "README.TXT", none, 0},
        {"DOS directory", aDOSDirectoryTemplate, "My_Dir(1)", 0, 9},
        {"DOS directory with point", aDOSDirectoryTemplate, "a.b", none, 0},
        {"DOS directory with hyphen", aDOSDirectoryTemplate, "a-b", 0, 3},
        {"URL entry may be empty", aURLEntryTemplate, "/x", 0, 0},
        {"DOS entry may not", aDOSEntryTemplate, "/x", none, 0},
        {"signed int", bcIsIntTemplate, "-12", 0, 3},
        {"plus int", bcIsIntTemplate, "+7", 0, 2},
        {"decimal is no int", bcIsIntTemplate, "1.5", none, 0},
        {"bare fraction", bcIsDecimalTemplate, ".5", 0, 2},
        {"negative decimal", bcIsDecimalTemplate, "-0.25", 0, 5},
        {"int is no decimal", bcIsDecimalTemplate, "12", none, 0},
        {"last extension", bcDotAndExtensionTemplate, "a.tar.gz", 5, 3},
        {"point in a folder only", bcDotAndExtensionTemplate, "dir.d/file", none, 0},
        {"server name stops at backslash", aDOSServerNameTemplate, "srv\\share", 0, 3},
        {"MIF escape", aMIFEscCharTemplate, "a\\>b", 1, 2},
        {"escaped MIF escape", aMIFEscapedEscCharTemplate, "\\\\\\>", 0, 4},
        {"bytes to escape again", aMIFToEscapeTemplate, "ab>", 2, 1},
        {"URL scheme", aURLTypeTemplate, "http://h/p", 0, 7},
        {"URL port", aURLColonPortTemplate, "host:8080", 4, 5},
        {"URL query", aURLCGIParametersTemplate, "p?a=1", 1, 4},
        {"URL problem byte", aURLProblemTemplate, "ab|c", 2, 1},
        {"URL problem bracket", aURLProblemTemplate, "ab]c", 2, 1},
        {"dollar reference", bUNIXEnvVarTemplate, "x/$HOME/y", 2, 5},
        {"percent reference", bDOSEnvVarTemplate, "%PATH%;", 0, 6},
        {"white space run", bWSTemplate, "a \r\n\tb", 1, 4},
        {"carriage return is not white space here", bNotWSTemplate, "ab\rc d", 0, 4},
        {"line without its end", bNotEolTemplate, "\r\nab\r\n", 2, 2},
        {"header record", aBrenvikFileInfoTemplate, ":263\\[14\"brenvik-vdt-70\"\\]", 0, 26},
        {"XML after blanks", aXMLFileTemplate, " \n<?xml version", 0, 8},
        {"project as XML", aVDTAsXMLFileTemplate, "<?xml v=\"1\"?>\n<VDT>", 0, 18},
        {"temporary prefix", bcAlphaNumericTemplate, "--ab12.x", 2, 4},
    };
    for (const Probe& probe : probes) {
        // No row expects 99, so a search that leaves length unwritten fails, also in the rows
        // without a match, which want 0.
        unsigned length = 99;
        EXPECT_EQ(probe.pattern().index(bString(probe.text), &length), probe.position)
            << probe.name;
        EXPECT_EQ(length, probe.length) << probe.name;
    }
}

// All four checks compare addresses, not expressions: two calls of one function must return the
// same object, and the paired functions must return different ones.
TEST(bPathPatterns, EachTemplateIsBuiltOnceAndEqualTextsStaySeparate) {
    EXPECT_EQ(&aMIFEscapedHexCodeTemplate(), &aMIFEscapedHexCodeTemplate());
    EXPECT_EQ(&bNotEolTemplate(), &bNotEolTemplate());
    // A cache keyed by the expression's text could hand both functions one object, and this check
    // would then fail.
    EXPECT_NE(&aDOSEntryTemplate(), &aUNIXEntryTemplate());
    EXPECT_NE(&bMacEnvVarTemplate(), &bUNIXEnvVarTemplate());
}
