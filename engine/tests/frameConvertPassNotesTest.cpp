// The notes of a page: plain notes as their text, notes holding an element through the
// "BZElement" building block, in reference order, leaving out notes without text or without
// the scan's tag and number; and the page's "NOTES" file, filled from them.
#include <string>

#include "ConvertPassTestSupport.h"

namespace {

using convertpasstest::PassTest;
using convertpasstest::readAll;

const char* const kPlain = R"(style paragraph Body
style paragraph Footnote
style page Default
  Macro $DATA;
  prop raz:extension html
)";

class frameConvertPassNotesTest : public PassTest {
  protected:
    // Footnotes 7, 8 and 9 referenced on the page in that order, 7 and 9 with texts, all three
    // numbered by the scan; 10 has a text but the scan does not know it.
    void fReference(frameConvertPass& pass) {
        using probe = frameConvertPassProbe;
        frameScanInfo* scan = probe::scanInfo(pass);
        ASSERT_NE(scan, nullptr);
        for (int id : {7, 8, 9, 10}) {
            probe::pageNotes(pass).fInsert(bInt(id));
            if (id != 8) {
                probe::noteTexts(pass).fInsert(bInt(id),
                                               bString("note " + std::to_string(id) + "\n"));
            }
            if (id != 10) {
                scan->FNoteParaTags().fDelete(bInt(id));
                scan->FNoteParaTags().fInsert(bInt(id), bString("Footnote"));
                scan->fSetFNoteNumber(bInt(id), bInt(id - 6));
            }
        }
    }
    // The footnote holds an element: its text "element ID", its name and attributes.
    static void fGiveElement(frameConvertPass& pass, int id) {
        using probe = frameConvertPassProbe;
        bHashbStringbString attributes;
        attributes.fInsert(bString("id"), bString("n" + std::to_string(id)));
        probe::noteElementText(pass).fInsert(bInt(id), bString("element " + std::to_string(id)));
        probe::noteElementName(pass).fInsert(bInt(id), bString("FootnoteElement"));
        probe::noteElementAttrs(pass).fInsert(bInt(id), attributes);
    }
};

TEST_F(frameConvertPassNotesTest, PlainNotesAreWrittenInReferenceOrder) {
    fMake(kPlain);
    frameConvertPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    fReference(pass);
    // Element data without the building block changes nothing: the note's text is written.
    fGiveElement(pass, 9);
    bFile notes;
    ASSERT_TRUE(pass.fCollectNotes(notes));
    EXPECT_EQ(readAll(notes.aAbsPath().str()), "note 7\nnote 9\n");
    EXPECT_EQ(fWorkFiles("note").size(), 1u);
}

TEST_F(frameConvertPassNotesTest, APageWithoutNotesMakesNoNotesFile) {
    fMake(kPlain);
    frameConvertPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    bFile notes;
    EXPECT_FALSE(pass.fCollectNotes(notes));
    EXPECT_TRUE(notes.aAbsPath().isNull());
    EXPECT_TRUE(fWorkFiles("note").empty());
}

TEST_F(frameConvertPassNotesTest, ANoteHoldingAnElementGoesThroughTheBuildingBlock) {
    std::string description = kPlain;
    description += "block BZElement <fn type=\"$ELEMENTTYPE;\">$DATA;</fn>\n";
    fMake(description);
    using probe = frameConvertPassProbe;
    frameConvertPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    fReference(pass);
    for (int id : {8, 9}) {
        fGiveElement(pass, id);
    }
    bFile notes;
    ASSERT_TRUE(pass.fCollectNotes(notes));
    // Note 8 has no text of its own and stays out, element or not.
    EXPECT_EQ(readAll(notes.aAbsPath().str()), "note 7\n<fn type=\"footnote\">element 9</fn>");
    EXPECT_FALSE(pass.aSystemValues().fContains(bString("ELEMENTTYPE")));
    EXPECT_EQ(probe::openElements(pass), 0);
    vdtFSToken category;
    bString style;
    pass.fMPDGetCurrentStyle(category, style);
    EXPECT_EQ(category.aToken(), vdtFSToken::eParagraphs);
    EXPECT_EQ(style.str(), "Footnote");
    RWCollectable* data = pass.fFindStyleData(bString("Footnote"), false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(static_cast<bString*>(data)->str(), "element 9");
    EXPECT_EQ(probe::common(pass, "pgfid", "Footnote"), "3");
    EXPECT_EQ(probe::common(pass, "source", "Footnote"), "Footnote");
}

TEST_F(frameConvertPassNotesTest, ThePagesNotesFileHoldsTheNotesAndGoesAfterThePage) {
    std::string description = kPlain;
    // The page shows its notes after the body: NOTES yields the notes file's content.
    description += "style page Default\n  Macro $DATA;|$NOTES;\n";
    fMake(description);
    {
        frameConvertPass pass(project, 1);
        ASSERT_TRUE(pass.fSetup());
        fReference(pass);
        ASSERT_TRUE(pass.fCleanup());
        EXPECT_EQ(frameConvertPassProbe::pageNotes(pass).entries(), 0u);
    }
    EXPECT_EQ(readAll(fixture.scratch.root + "/project/out/a.html"), "|note 7\nnote 9\n");
    EXPECT_TRUE(fWorkFiles("note").empty());
}

}  // namespace
