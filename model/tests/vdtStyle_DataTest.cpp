// Styles: the build of stored styles (negative levels, properties added later, missing members),
// comparison, and the validation of a style's texts by category.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "styles/vdtStyle_Data.h"

namespace {

vdtStyle_Data madeStyleData() {
    vdtStyle_Data style;
    style.fConstruct();
    return style;
}

// Removing a member before storing produces a style as it would have been written without that
// member.
void removeStyleDataToken(vdtpObject& object, vdtFSToken::Tokens token) {
    const vdtFSToken key(token);
    object.removeAndDestroy(&key);
}

// The relative bit is added to the bits already there: 0x04 with 0x10 gives 0x14. The status stays
// complete, so this counts as an upgrade and not as a repair.
TEST(vdtStyle_DataTest, AStoredNegativeLevelBecomesZeroAndAddsTheRelativeBit) {
    vdtStyle_Data style = madeStyleData();
    style.Level().aValue() = -1;
    style.Options().aValue() = 0x04;
    const auto read = modeltest::roundTrip(style);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Level().aValue(), 0);
    EXPECT_EQ(read->Options().aValue(), 0x14);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
}

// Properties may be absent in a stored style, so the build supplies empty ones without logging or
// lowering the status. The next test shows the other outcome, for a text that should have been
// there.
TEST(vdtStyle_DataTest, AStyleStoredBeforePropertiesIsCompleteWithEmptyOnes) {
    modeltest::LogApp app;
    vdtStyle_Data style = madeStyleData();
    style.Macro() = "<p>";
    removeStyleDataToken(style, vdtFSToken::eProps);
    const auto read = modeltest::roundTrip(style);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(read->Props().Hash().fEntries(), 0u);
    EXPECT_EQ(read->Macro(), "<p>");
    EXPECT_TRUE(app.logged.empty());
}

TEST(vdtStyle_DataTest, AStyleMissingATextKeepsTheRestAndSaysSo) {
    modeltest::LogApp app;
    vdtStyle_Data style = madeStyleData();
    style.Macro() = "<p>";
    removeStyleDataToken(style, vdtFSToken::eStyleData_1);
    const auto read = modeltest::roundTrip(style);
    ASSERT_NE(read, nullptr);
    // One missing text lowers the status to defaulted and logs a single message naming the class
    // and the member, while the rest of the style is read as stored.
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructDefaulted);
    EXPECT_EQ(read->Macro(), "<p>");
    EXPECT_EQ(read->StyleData_1(), "");
    ASSERT_EQ(app.logged.size(), 1u);
    EXPECT_EQ(app.logged[0],
              "1 A stored vdtStyle_Data was incomplete: StyleData_1 received default values.");
}

// compareTo only tells equal from different: it gives 1 in both directions, so it cannot be used
// to sort styles.
TEST(vdtStyle_DataTest, StylesAreEqualWhenTheyHoldTheSameTokensAndValues) {
    const vdtStyle_Data style = madeStyleData();
    vdtStyle_Data other(style);
    EXPECT_EQ(style.compareTo(&other), 0);
    EXPECT_TRUE(style.isEqual(&other));

    other.Props().fSetProp("raz:extension", "htm");
    EXPECT_EQ(style.compareTo(&other), 1);
    EXPECT_EQ(other.compareTo(&style), 1);
    // Assigning the original again undoes the previous change, so each check below rests on one
    // difference.
    other = style;
    other.Cell() = "<td>";
    EXPECT_FALSE(style.isEqual(&other));
    other = style;
    // An extra token makes the styles differ even though its text is empty, because the tokens
    // held are compared as well as the values.
    other.insertKeyAndValue(new vdtFSToken(vdtFSToken::eExtension), new bString(""));
    EXPECT_FALSE(style.isEqual(&other));
    const bString text;
    EXPECT_EQ(style.compareTo(&text), 1);
}

TEST(vdtStyle_DataTest, TheDefaultStyleIsSharedAndHoldsDefaults) {
    const vdtStyle_Data& shared = vdtStyle_Data::aDefaultStyle_Data();
    EXPECT_EQ(&shared, &vdtStyle_Data::aDefaultStyle_Data());
    const vdtStyle_Data fresh = madeStyleData();
    EXPECT_TRUE(shared.isEqual(&fresh));
}

// A style whose texts are good but for the named member, which holds "x!".
vdtStyle_Data failingIn(vdtFSToken::Tokens member) {
    vdtStyle_Data style = madeStyleData();
    RWCollectable* value = nullptr;
    const vdtFSToken key(member);
    // The value pointer is used without a check, so the member must be one that a constructed
    // style holds, and it must be a text.
    style.findKeyAndValue(&key, value);
    *static_cast<bString*>(value) = "x!";
    return style;
}

// Puts one bad text at a time into a style and validates it under a category. The installed check
// rejects "!", so "x!" fails at position 1 in fields that the category checks and goes unnoticed
// in the others.
TEST(vdtStyle_DataTest, EachCategoryChecksItsTextsAndReportsTheFieldAsTheDialogsNameIt) {
    modeltest::LogApp app;
    modeltest::InstalledBangCheck check;
    using T = vdtFSToken;
    const struct {
        // New files report under other names than the member: a bad Close comes back as ePreMacro
        // with 5115, and a bad Open as ePostMacro with 5116.
        T::Tokens category;
        T::Tokens member;
        // The reported token and message; 0 when the category does not check the member.
        int reported;
        // The number of the text that opens the reported message; the words of the installed
        // check, "bang", follow it.
        unsigned message;
    } cases[] = {
        {T::eParagraphs, T::eMacro, T::eMacro, 5100},
        {T::eParagraphs, T::eOpen, T::eOpen, 5102},
        {T::eParagraphs, T::eClose, T::eClose, 5103},
        {T::eParagraphs, T::eOpenPad, T::eOpenPad, 5104},
        {T::eParagraphs, T::eClosePad, T::eClosePad, 5105},
        {T::eParagraphs, T::eCell, 0, 0},
        {T::eTables, T::eCell, T::eCell, 5106},
        {T::eTables, T::eOpen, T::eOpen, 5107},
        {T::eTables, T::eClose, T::eClose, 5108},
        {T::eTables, T::eNotes, T::eNotes, 5109},
        {T::eTables, T::eOpenPad, T::eOpenPad, 5110},
        {T::eTables, T::eClosePad, T::eClosePad, 5111},
        {T::eTables, T::eStyleData_1, T::eStyleData_1, 5112},
        {T::eTables, T::eTitle, T::eTitle, 5113},
        {T::eTables, T::eRow, T::eRow, 5114},
        {T::eNewFiles, T::eClose, T::ePreMacro, 5115},
        {T::eNewFiles, T::eMacro, T::eMacro, 5100},
        {T::eNewFiles, T::eOpen, T::ePostMacro, 5116},
        {T::eNewFiles, T::eOpenPad, 0, 0},
        {T::eCharacters, T::eMacro, T::eMacro, 5100},
        {T::eCharacters, T::eOpen, 0, 0},
        {T::eScripts, T::eMacro, T::eMacro, 5100},
        {T::eAnchoredFrames, T::eTitle, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " " + std::to_string(c.member));
        const vdtStyle_Data style = failingIn(c.member);
        vdtFSToken failed(T::eIndex);
        // Starts at 99 because a successful validation still sets the position to 0, whereas the
        // token and the message keep their earlier values.
        unsigned position = 99;
        bString message("untouched");
        const bool valid =
            vdtStyle_Data::fValidateData(vdtFSToken(c.category), style, failed, position, message);
        if (c.reported == 0) {
            EXPECT_TRUE(valid);
            EXPECT_EQ(failed.aValue(), T::eIndex);
            EXPECT_EQ(message, "untouched");
            EXPECT_EQ(position, 0u);
            continue;
        }
        EXPECT_FALSE(valid);
        EXPECT_EQ(failed.aValue(), c.reported);
        EXPECT_EQ(position, 1u);
        EXPECT_EQ(message, std::string(vdtMsg::sfEnglish(c.message)) + "bang");
    }
}

TEST(vdtStyle_DataTest, TheFirstFailureInTheCategoryOrderIsReported) {
    modeltest::LogApp app;
    modeltest::InstalledBangCheck check;
    vdtFSToken failed;
    unsigned position = 0;
    bString message;

    vdtStyle_Data paragraph = failingIn(vdtFSToken::eOpen);
    // The style now fails twice, by its Open text and by its level. The level is checked first, so
    // it is the one reported.
    paragraph.Level().aValue() = -2;
    EXPECT_FALSE(vdtStyle_Data::fValidateData(vdtFSToken(vdtFSToken::eParagraphs), paragraph,
                                              failed, position, message));
    EXPECT_EQ(failed.aValue(), vdtFSToken::eLevel);
    EXPECT_EQ(message, "The indentation level for paragraph styles\ncan not be less than zero.");

    vdtStyle_Data page = failingIn(vdtFSToken::eOpen);
    // Both Close and Open are bad, and Close comes first for new files. The position confirms it:
    // "!" fails at 0, while the "x!" in Open would give 1.
    page.Close() = "!";
    EXPECT_FALSE(vdtStyle_Data::fValidateData(vdtFSToken(vdtFSToken::eNewFiles), page, failed,
                                              position, message));
    EXPECT_EQ(failed.aValue(), vdtFSToken::ePreMacro);
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // message begins with text 5115.
    EXPECT_EQ(std::string(message.view()).rfind(vdtMsg::sfEnglish(5115), 0), 0u);
    EXPECT_EQ(position, 0u);

    bString name("Good_Name1");
    EXPECT_TRUE(vdtStyle_Data::fValidateName(name, position, message));
    EXPECT_FALSE(vdtStyle_Data::fValidateName("Bad!", position, message));
    // Positions count from zero, so the "!" in "Bad!" is at 3.
    EXPECT_EQ(position, 3u);
}

TEST(vdtStyle_DataTest, ValidatingWithoutAnInstalledCheckStopsTheProgram) {
    // sfInstall returns the check that was in place. The death test runs its statement in a child
    // process, so this process carries on with no check installed until the old one is put back at
    // the end.
    vdtMacroTextCheck* const before = vdtMacroTextCheck::sfInstall(nullptr);
    vdtFSToken failed;
    unsigned position = 0;
    bString message;
    // The texts are left at their defaults, so the program stops because no check is installed,
    // not because of a bad text.
    const vdtStyle_Data style = madeStyleData();
    EXPECT_DEATH(vdtStyle_Data::fValidateData(vdtFSToken(vdtFSToken::eMarkers), style, failed,
                                              position, message),
                 "no text check installed");
    vdtMacroTextCheck::sfInstall(before);
}

}  // namespace
