// Notes apart from the pass: a footnote keeps its first text, references number the notes of a
// page, and the collection writes them in reference order (notes holding an element through the
// writer, only while the writer has a building block), leaving out what the scan did not record;
// without references no file is made, and a file that cannot be made is a loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MifMakeTestSupport.h"
#include "ScratchFolder.h"
#include "bpEnableRuntimeObjects.h"
#include "convert/frameConvertNotes.h"
#include "scaninfo/frameScanInfo.h"

namespace {

// Makes the notes file in a scratch folder and records what it is asked.
class NotesWriter final : public frameConvertNotes::Writer {
  public:
    NotesWriter(const frameConvertNotes& notes, const ScratchFolder& folder)
        : notes_(notes), folder_(folder) {}

    bool fMakeNotesFile(bFile& file, bOfstream& stream) override {
        ++made;
        if (refuse) {
            return false;
        }
        file = mifmaketest::file(folder_ / "notes.txt");
        return stream.fOpen(file, bpFileStreambuf::eOut | bpFileStreambuf::eTruncate, 0600);
    }
    bool fNoteElementBlock(bString& blockText) override {
        blockText = "block";
        return hasBlock;
    }
    void fExpandNoteElement(const bString& tag, const bInt& number, const bString& text,
                            const bString& element, const bHashbStringbString& attributes,
                            const bString& blockText, bOfstream& stream) override {
        const std::string id = attributes.fLookup(bString("id")) ? attributes.aValue().str() : "-";
        stream.fWrite(bString("<" + element.str() + " " + id + " " + tag.str() + " " +
                              std::to_string(number.aValue()) + " " + blockText.str() + ">" +
                              text.str() + "|"));
        collectingSeen.push_back(notes_.aCollectingNotes());
    }
    void fNoteLostOutput() override { ++lost; }

    bool refuse = false;
    bool hasBlock = false;
    int made = 0;
    int lost = 0;
    std::vector<bool> collectingSeen;

  private:
    const frameConvertNotes& notes_;
    const ScratchFolder& folder_;
};

class frameConvertNotesTest : public ::testing::Test {
  protected:
    frameConvertNotesTest() { bpEnableRuntimeObjects(); }

    // Footnotes 7 to 11 referenced in the order 9, 7, 8, 10, 11: 8 has no text, the scan knows
    // no tag of 10 and no number of 11; 9 holds an element.
    void fReference() {
        for (int id : {9, 7, 8, 10, 11}) {
            notes.fAddPageNote(bInt(id));
            if (id != 8) {
                notes.fKeepNoteText(bInt(id), bString("note " + std::to_string(id) + "|"));
            }
            if (id != 10) {
                scan.FNoteParaTags().fInsert(bInt(id), bString("Footnote"));
            }
            if (id != 11) {
                scan.fSetFNoteNumber(bInt(id), bInt(id - 6));
            }
        }
        bHashbStringbString attributes;
        attributes.fInsert(bString("id"), bString("n9"));
        notes.fKeepNoteElement(bInt(9), bString("element 9"), bString("Fn"), attributes);
    }

    ScratchFolder folder{"notes"};
    frameConvertNotes notes;
    frameScanInfo scan;
};

TEST_F(frameConvertNotesTest, NotesAreWrittenInReferenceOrder) {
    fReference();
    for (const bool block : {false, true}) {
        SCOPED_TRACE(block);
        NotesWriter writer(notes, folder);
        writer.hasBlock = block;
        bFile file;
        ASSERT_TRUE(notes.fCollectNotes(&scan, writer, file));
        EXPECT_EQ(mifmaketest::readAll(file.aAbsPath().str()),
                  block ? "<Fn n9 Footnote 3 block>element 9|note 7|" : "note 9|note 7|");
        EXPECT_EQ(writer.collectingSeen, std::vector<bool>(block ? 1 : 0, true));
        EXPECT_FALSE(notes.aCollectingNotes());
        EXPECT_EQ(writer.lost, 0);
    }
    // Without the scan's record no note can be placed: the file is made and stays empty.
    NotesWriter writer(notes, folder);
    bFile file;
    ASSERT_TRUE(notes.fCollectNotes(nullptr, writer, file));
    EXPECT_EQ(mifmaketest::readAll(file.aAbsPath().str()), "");
}

TEST_F(frameConvertNotesTest, ReferencesNumberThePageNotesUntilCleared) {
    EXPECT_EQ(notes.fAddPageNote(bInt(4)), 1u);
    EXPECT_EQ(notes.fAddPageNote(bInt(2)), 2u);
    // A footnote keeps its first text.
    notes.fKeepNoteText(bInt(4), bString("first"));
    notes.fKeepNoteText(bInt(4), bString("second"));
    EXPECT_EQ(notes.fNoteText(bInt(4)).str(), "first");
    EXPECT_EQ(notes.fNoteText(bInt(2)).str(), "");
    notes.fClearPageNotes();
    EXPECT_EQ(notes.fAddPageNote(bInt(2)), 1u);
}

TEST_F(frameConvertNotesTest, NoReferencesNoFileAndAFileNotMadeIsALoss) {
    NotesWriter writer(notes, folder);
    bFile file;
    EXPECT_FALSE(notes.fCollectNotes(&scan, writer, file));
    EXPECT_EQ(writer.made, 0);
    EXPECT_EQ(writer.lost, 0);
    fReference();
    writer.refuse = true;
    EXPECT_FALSE(notes.fCollectNotes(&scan, writer, file));
    EXPECT_EQ(writer.lost, 1);
    EXPECT_TRUE(file.aAbsPath().isNull());
    EXPECT_TRUE(mifmaketest::namesIn(folder.path()).empty());
}

}  // namespace
