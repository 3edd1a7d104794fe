// A document's user macros: the NUL that marks a template text, look-ups and overrides, the
// display strings, written-back edits, merges, and the stored form with its NUL bytes.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "document/vdtMacros.h"

using namespace std::string_literals;

namespace {

// Builds user macros from name and text pairs, changes them through overrides, edits and merges,
// and compares the outcome as one string. The listed() helper looks each row up by its name and
// marks template texts, while shown() reads the display string of a row. The two are separate
// state: replacing a text leaves the display string as it was until fUpdateDisplay() runs.
vdtMacros macros(std::initializer_list<std::pair<std::string, std::string>> rows) {
    vdtMacros made;
    made.fConstruct();
    for (const auto& [name, text] : rows) {
        // The strings are built from std::string, which carries a length, so a NUL inside or at
        // the end survives into the table.
        made.User().fInsertData(new bString(name), new bString(text));
    }
    return made;
}

std::string shown(const vdtMacros& made, int row) {
    return std::string(made.User().Display().fAt(row).view());
}

// "name=text;" per row, in row order.
std::string listed(const vdtMacros& made) {
    std::string text;
    const vdtMacros_Entry& user = made.User();
    for (int row = 0; row < user.aRows(); ++row) {
        bString value;
        bool isOverride = false;
        // A failed look-up is reported but does not stop the listing; the row then appears with an
        // empty value and the template mark.
        EXPECT_TRUE(user.fLookupMacro(user.fNameAt(row), value, isOverride));
        text += std::string(user.fNameAt(row).view()) + "=" + std::string(value.view()) +
                (isOverride ? "" : "(template)") + ";";
    }
    return text;
}

}  // namespace

TEST(vdtMacrosTest, NewMacrosHaveOneUserCategory) {
    vdtMacros made;
    EXPECT_EQ(made.fConstruct(), vdtpObject::eConstructComplete);
    // Asserted rather than expected, because the following lines read entry 0.
    ASSERT_EQ(made.Selection().Data().fEntries(), 1u);
    EXPECT_EQ(made.Selection().Display().fAt(0).view(), "User Macros");
    EXPECT_EQ(made.Selection().Data().fAt(0).aToken(), vdtFSToken::eUser);
    EXPECT_EQ(made.Selection().aIndex(), 0);
    EXPECT_EQ(made.fSelect(0), &made.User());
    // An index past the single category gives null, as does a token that has no category, on the
    // next line.
    EXPECT_EQ(made.fSelect(1), nullptr);
    EXPECT_EQ(made.fEntry(vdtFSToken(vdtFSToken::eShow)), nullptr);
    EXPECT_EQ(made.User().aRows(), 0);
}

TEST(vdtMacrosTest, ATrailingNulMarksTheTemplateText) {
    // The s suffix keeps the NULs: "abc\0"s has four characters, whereas a plain literal turned
    // into a string would end at the first NUL.
    const vdtMacros made = macros({{"Hdr", "abc\0"s}, {"Empty", ""}, {"Own", "x\0y"s}});
    const struct {
        const char* name;
        bool found;
        std::string text;
        bool isOverride;
    } cases[] = {
        {"Hdr", true, "abc", false},
        // An empty text is an override to nothing.
        {"Empty", true, "", true},
        // A NUL inside the text is a byte like any other.
        {"Own", true, "x\0y"s, true},
        {"Missing", false, "untouched", true},
    };
    for (const auto& c : cases) {
        // Both outputs start with values that a failed look-up must leave alone, which the
        // "Missing" row checks.
        bString text("untouched");
        bool isOverride = true;
        EXPECT_EQ(made.User().fLookupMacro(c.name, text, isOverride), c.found) << c.name;
        EXPECT_EQ(std::string(text.view()), c.text) << c.name;
        EXPECT_EQ(isOverride, c.isOverride) << c.name;
    }
}

TEST(vdtMacrosTest, DisplayStringsShowTheNameColumnAndTheFirstLine) {
    // The name column is 22 wide: up to 20 characters of the name, then padding, so "Hdr" gets 19
    // spaces and a 25-character name is cut to 20 plus two. The text stops at the first CR and
    // after 58 characters, 80 in all. Only the last NUL is dropped as the mark, and an empty name
    // shows "New Macro" alone.
    const std::string name25 = "abcdefghijklmnopqrstuvwxy";
    const struct {
        std::string name;
        std::string text;
        std::string display;
    } cases[] = {
        {"Hdr", "abc\0"s, "Hdr" + std::string(19, ' ') + "abc"},
        {"", "text", "New Macro"},
        {name25, "t", name25.substr(0, 20) + "  t"},
        {"M", "one\r\ntwo", "M" + std::string(21, ' ') + "one"},
        {"M", "one\rtwo\0"s, "M" + std::string(21, ' ') + "one"},
        {"M", "a\0b\0"s, "M" + std::string(21, ' ') + "a\0b"s},
        {"M", std::string(70, 'x'), "M" + std::string(21, ' ') + std::string(58, 'x')},
        {"M", "", "M" + std::string(21, ' ')},
    };
    for (const auto& c : cases) {
        const vdtMacros made = macros({{c.name, c.text}});
        EXPECT_EQ(shown(made, 0), c.display) << c.name << "/" << c.text;
    }
}

TEST(vdtMacrosTest, OverridesReplaceTheTextButNotTheDisplayString) {
    vdtMacros made = macros({{"Hdr", "abc\0"s}});
    // The new text has no trailing NUL, so the row also stops being a template.
    made.User().fOverrideMacro("Hdr", "mine");
    // Overriding an unknown name adds no row, as the listing with its single entry shows.
    made.User().fOverrideMacro("Missing", "mine");
    EXPECT_EQ(listed(made), "Hdr=mine;");
    EXPECT_EQ(shown(made, 0), "Hdr" + std::string(19, ' ') + "abc");
    made.User().fUpdateDisplay();
    EXPECT_EQ(shown(made, 0), "Hdr" + std::string(19, ' ') + "mine");
}

TEST(vdtMacrosTest, EditsReplaceTextsAndInsertNewNamesInSortedPlace) {
    vdtMacros made = macros({{"B", "b\0"s}, {"D", "d\0"s}});
    bHashbStringbString edited;
    // D exists and is replaced in place; C is new and must land between B and D, although it was
    // inserted here after D.
    edited.fInsert(bString("D"), bString("dd"));
    edited.fInsert(bString("C"), bString("cc"));
    made.fUpdateUserEntries(edited);
    EXPECT_EQ(listed(made), "B=b(template);C=cc;D=dd;");
    // The new row shows its text; the replaced one keeps its string.
    EXPECT_EQ(shown(made, 1), "C" + std::string(21, ' ') + "cc");
    EXPECT_EQ(shown(made, 2), "D" + std::string(21, ' ') + "d");
}

TEST(vdtMacrosTest, MergesAddAndReplaceAsAsked) {
    // "A" is in both sets and "New" only in this one, so each flag has exactly one row to act on.
    const vdtMacros other = macros({{"A", "a2"}, {"New", "n"}});
    const struct {
        bool add;
        bool replace;
        const char* result;
    } cases[] = {
        {false, false, "A=a1;"},
        {true, false, "A=a1;New=n;"},
        {false, true, "A=a2;"},
        {true, true, "A=a2;New=n;"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, since the merge changes it.
        vdtMacros mine = macros({{"A", "a1"}});
        mine.fAddAndOrReplaceEntries(c.add, c.replace, other);
        EXPECT_EQ(listed(mine), c.result) << c.add << c.replace;
    }
    vdtMacros mine = macros({{"A", "a1"}});
    mine.fClearContents();
    EXPECT_EQ(listed(mine), "");
    // With no rows left the selection index is -1.
    EXPECT_EQ(mine.User().aIndex(), -1);
}

TEST(vdtMacrosTest, TheStoredFormKeepsNulBytes) {
    // The second text is two NULs: the last is the template mark and the first is the text itself,
    // so the listing shows one NUL before "(template)". The name has a NUL too, and must still be
    // found by look-up after reading.
    const vdtMacros made = macros({{"Hdr", "abc\0"s}, {"N\0ame"s, "\0\0"s}});
    const std::string bytes = objecttest::written(made);
    auto read = objecttest::readBack<vdtMacros>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(objecttest::written(*read), bytes);
    EXPECT_EQ(listed(*read), "Hdr=abc(template);N\0ame=\0(template);"s);
}
