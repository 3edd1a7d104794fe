// The notes of an output page (or of a table or element that collects its own): the footnotes
// referenced there, in reference order, written by mNotes (frameConvertNotes) into the file that
// the page's template reads as "NOTES". The pass gives it the work file and expands the notes
// that hold an element.
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"

bool frameConvertPass::fCollectNotes(bFile& notesFile) {
    class Writer final : public frameConvertNotes::Writer {
      public:
        explicit Writer(frameConvertPass& pass) : pass_(pass) {}
        bool fMakeNotesFile(bFile& file, bOfstream& stream) override {
            return pass_.fMakeWorkStream(bString("notes"), file, stream);
        }
        bool fNoteElementBlock(bString& blockText) override {
            return pass_.fElementBlock(blockText) && pass_.mDocument != nullptr;
        }
        void fExpandNoteElement(const bString& tag, const bInt& number, const bString& text,
                                const bString& element, const bHashbStringbString& attributes,
                                const bString& blockText, bOfstream& stream) override {
            bString styleName;
            pass_.mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eParagraphs), tag, styleName);
            pass_.fSetCurrentStyle(vdtFSToken(vdtFSToken::eParagraphs), styleName);
            pass_.fPushElement(element, tag, attributes);
            pass_.fSaveCommonStyleData(styleName, tag, number, pass_.mPgfNumString);
            pass_.fSaveStyleData(styleName, text, text);
            pass_.fSetSystemValue("ELEMENTTYPE", "footnote", false);
            pass_.fAppendStyleData(styleName, text, true, blockText, stream);
            pass_.mSystemValues.fDelete(bString("ELEMENTTYPE"));
            pass_.fPopElement(element);
        }
        void fNoteLostOutput() override { pass_.fNoteLostOutput(); }

      private:
        frameConvertPass& pass_;
    };
    Writer writer(*this);
    return mNotes.fCollectNotes(mScanInfo, writer, notesFile);
}

void frameConvertPass::fCollectTableNotes() {
    bFile notes;
    if (fCollectNotes(notes)) {
        mNotes.fClearPageNotes();
        mTables.fKeepFile(frameConvertTables::kNotesFile, mTblUnique, notes);
    } else {
        // Notes an earlier table of the same Unique left are not this table's.
        mTables.fForgetFile(frameConvertTables::kNotesFile, mTblUnique);
    }
}
