// The conditionals: the comparison rule of the ordering tests, the tests of variables and of
// the conversion, and the expansion of only the chosen text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MacroProcessorTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "document/vdtExternFile_Data.h"

namespace {

using macrotest::vdtMacroProcessorTest;
using vdtMacroConditionalsTest = vdtMacroProcessorTest;

// Both operands must be of one kind to be compared as numbers. "5" against "5.0" mixes an integer
// with a decimal, so bytes decide and the shorter text is less. In the same way "10a" is below "9"
// because '1' is below '9', and "1e3" is above "1000" because 'e' is above '0'.
TEST_F(vdtMacroConditionalsTest, ComparesIntegersDecimalsAndTexts) {
    const struct {
        std::string a;
        std::string b;
        char order;
    } cases[] = {
        // Integers, signed, compared as numbers.
        {"10", "9", '>'},
        {"+5", "5", '='},
        {"-3", "2", '<'},
        {"007", "7", '='},
        {"-0", "+0", '='},
        {"2147483648", "2147483647", '>'},
        {"-9223372036854775808", "-9223372036854775807", '<'},
        // Beyond 64 bits the operands are held at the limits.
        {"99999999999999999999", "9223372036854775807", '='},
        {"-99999999999999999999", "-9223372036854775808", '='},
        // Decimals, compared as doubles.
        {".5", "0.50", '='},
        {"5.0", "5.00", '='},
        {"-1.5", "-.25", '<'},
        {"+2.5", "2.50", '='},
        {"1" + std::string(400, '0') + ".5", "1.5", '>'},
        {"-1" + std::string(400, '0') + ".5", "-1.5", '<'},
        {"0." + std::string(400, '0') + "1", "0.0", '='},
        // Anything else compared as bytes.
        {"5", "5.0", '<'},
        {"10a", "9", '<'},
        {"abc", "ABC", '>'},
        {" 5", "5", '<'},
        {"5.", "5.0", '<'},
        {"1e3", "1000", '>'},
        {"", "a", '<'},
        {"ab", "abc", '<'},
        {"", "", '='},
    };
    // The operands come from globals, so that they may hold blanks and commas.
    const std::string text =
        "$IF_LESS($GET_GLOBAL(a);, $GET_GLOBAL(b);, 1, 0);"
        "$IF_LESSOREQUAL($GET_GLOBAL(a);, $GET_GLOBAL(b);, 1, 0);"
        "$IF_EQUAL($GET_GLOBAL(a);, $GET_GLOBAL(b);, 1, 0);"
        "$IF_NOTEQUAL($GET_GLOBAL(a);, $GET_GLOBAL(b);, 1, 0);"
        "$IF_GREATEROREQUAL($GET_GLOBAL(a);, $GET_GLOBAL(b);, 1, 0);"
        "$IF_GREATER($GET_GLOBAL(a);, $GET_GLOBAL(b);, 1, 0);";
    for (const auto& c : cases) {
        // The project outlives each expansion, so both globals are emptied and set anew for the
        // next pair.
        project.aGlobals().fClearAndDestroy();
        project.aGlobals().fInsert(bString("a"), bString(c.a));
        project.aGlobals().fInsert(bString("b"), bString(c.b));
        // One digit for each test in the order of the text: less, less or equal, equal, not equal,
        // greater or equal, greater. For '<' the first, second and fourth hold, which gives
        // "110100".
        const char* expected = c.order == '<' ? "110100" : c.order == '=' ? "011010" : "000111";
        EXPECT_EQ(expand(text).output, expected)
            << "[" << c.a << "] " << c.order << " [" << c.b << "]";
    }
}

TEST_F(vdtMacroConditionalsTest, TestsTextsVariablesAndTheConversion) {
    project.aGlobals().fInsert(bString("g"), bString("x"));
    // A counter exists as long as it is not zero, so -2 counts as existing. A later case sets it
    // to 0 and finds it gone, which is why that case stands after the one that needs it.
    project.aCounters().fInsert(bString("c"), bInt(-2));
    data.linkResolved = true;
    data.overridden.insert("Heading");
    // The pair is ordered: the case asking for (id, lang) finds it, the one asking for (lang, id)
    // does not.
    data.sgmlAttributes.insert({"id", "lang"});
    const struct {
        const char* text;
        const char* output;
    } cases[] = {
        {"$IF_EQUAL_IGNORECASE(Title, TITLE, y, n);", "y"},
        {"$IF_EQUAL_IGNORECASE(Title, TITLES, y, n);", "n"},
        {"$IF_NOTEQUAL_IGNORECASE(Title, TITLE, y, n);", "n"},
        {"$IF_NOTEQUAL_IGNORECASE(Title, Titles, y, n);", "y"},
        {"$IF_EXISTS(a, y, n);$IF_EXISTS($GET_GLOBAL(none);, y, n);", "yn"},
        {"$IF_NOTEXISTS($GET_GLOBAL(none);, y, n);$IF_NOTEXISTS(a, y, n);", "yn"},
        {"$IF_GLOBAL_EXISTS(g, y, n);$IF_GLOBAL_EXISTS(G, y, n);", "yn"},
        {"$IF_COUNTER_EXISTS(c, y, n);$IF_COUNTER_EXISTS(d, y, n);", "yn"},
        {"@SET_COUNTER(c, 0);$IF_COUNTER_EXISTS(c, y, n);", "n"},
        {"$IF_LINKRESOLVED(y, n);", "y"},
        {"$IF_OVERRIDE(Heading, y, n);$IF_OVERRIDE(Body, y, n);", "yn"},
        {"$IF_SGML_ATTR_EXISTS(id, lang, y, n);$IF_SGML_ATTR_EXISTS(lang, id, y, n);", "yn"},
        {"$IF_INITIALIZING(i, g);$IF_GENERATING(G);", "gG"},
        // Without an else-text a failing test outputs nothing.
        {"[$IF_EXISTS(, y);$IF_LINKRESOLVED(y);]", "[y]"},
        // Either text may hold macros; only the chosen one is expanded.
        {"$IF_EXISTS(a, <$GET_GLOBAL(g);>, $GET_GLOBAL(g););", "<x>"},
    };
    for (const auto& c : cases) {
        const Result result = expand(c.text);
        EXPECT_EQ(result.output, c.output) << c.text;
        // A failing test without an else-text is a normal result and leaves no error message.
        EXPECT_EQ(result.message, "") << c.text;
    }
    data.initializing = true;
    // The two are opposites. While initializing, $IF_GENERATING fails and has no else-text, so
    // only the "i" remains.
    EXPECT_EQ(expand("$IF_INITIALIZING(i, g);$IF_GENERATING(G);").output, "i");
    EXPECT_TRUE(app.log.empty());
}

TEST_F(vdtMacroConditionalsTest, RunsTheActionsOfTheChosenTextOnly) {
    // Had the unchosen action run, the brackets would hold 1.
    EXPECT_EQ(expand("$IF_EQUAL(a, b, @SET_GLOBAL(g, 1);, x);[$GET_GLOBAL(g);]").output, "x[]");
    // The counter goes from 0 to 1 in the first conditional and to 6 in the second. Running an
    // unchosen text as well would give 5 or 7 instead.
    EXPECT_EQ(expand("$IF_EQUAL(a, a, @INC_COUNTER(c);, @DEC_COUNTER(c););"
                     "$IF_EQUAL(a, b, @INC_COUNTER(c);, @INC_COUNTER(c, 5););$GET_COUNTER(c);")
                  .output,
              "6");
    // A conditional inside a chosen text is tested in its turn.
    EXPECT_EQ(expand("$IF_EXISTS(a, $IF_EXISTS(, no, <$IF_EQUAL(1, +1, yes);>););").output,
              "<yes>");
}

TEST_F(vdtMacroConditionalsTest, FindsAttributesByTheNamesTheProjectWrites) {
    // The record carries a long and a DOS name for one file, and the tests ask for it by file name
    // alone. Which of the two names matches depends on the project option switched below.
    const std::unique_ptr<vdtExternFile_Data> record(
        modeltest::newRecord("/out/chapter one.html", "", "/out/chapte~1.htm"));
    project.SplitFilesInfo().fAdd(*record);
    // Makes the record the current file, so that @SET_ATTR stores its attribute there.
    data.files["FILE"] = record->RegFileInfo();
    const std::string tests =
        "$IF_ATTR_EXISTS(chapter one.html, t, r, -);"
        "$IF_ATTR_EXISTS(CHAPTE~1.HTM, t, d, -);"
        "$IF_ATTR_EXISTS(chapter one.html, other, r, -);";
    // Only the long name together with the attribute t is found: "r", then "-" for the DOS name
    // and "-" for the attribute that was never set.
    EXPECT_EQ(expand("@SET_ATTR(t, v);" + tests).output, "r--");
    project.Options().UseDOSFileInfo() = bInt(1);
    // Now only the DOS name matches. This expansion sets no attribute itself and relies on the one
    // the first expansion stored.
    EXPECT_EQ(expand(tests).output, "-d-");
}

}  // namespace
