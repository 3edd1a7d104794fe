// The notes of an output page (or of a table or element that collects its own): the footnotes
// referenced there, in reference order, written into the file that the page's template reads
// as "NOTES".
#include "convert/frameConvertPass.h"
#include "frameScanInfo.h"
#include "vdtFile.h"
#include "vdtFileSet.h"
#include "vdtStyleSet.h"

bool frameConvertPass::fCollectNotes(bFile& notesFile) {
    if (mPageNotes.entries() == 0) {
        return false;
    }
    bOfstream stream;
    if (!fMakeWorkStream(bString("notes"), notesFile, stream)) {
        fNoteLostOutput();
        return false;
    }
    bString blockText;
    const bool elements = fElementBlock(blockText);
    const bString elementType("ELEMENTTYPE");
    bSlistbIntIter walk(mPageNotes);
    while (const auto* id = static_cast<const bInt*>(walk())) {
        // A note the scan did not record (no paragraph tag or number) cannot be placed.
        if (mScanInfo == nullptr || !mNoteTexts.fLookup(*id) ||
            !mScanInfo->FNoteParaTags().fLookup(*id) || !mScanInfo->FNoteNumbers().fLookup(*id)) {
            continue;
        }
        const bString tag = mScanInfo->FNoteParaTags().aValue();
        const bInt number = mScanInfo->FNoteNumbers().aValue();
        const bool structured = elements && mNoteElementText.fLookup(*id) &&
                                mNoteElementName.fLookup(*id) && mNoteElementAttrs.fLookup(*id);
        if (!structured || mDocument == nullptr) {
            stream.fWrite(mNoteTexts.aValue());
            continue;
        }
        const bString text = mNoteElementText.aValue();
        const bString element = mNoteElementName.aValue();
        const bHashbStringbString attributes = mNoteElementAttrs.aValue();
        bString styleName;
        mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eParagraphs), tag, styleName);
        fSetCurrentStyle(vdtFSToken(vdtFSToken::eParagraphs), styleName);
        fPushElement(element, tag, attributes);
        fSaveCommonStyleData(styleName, tag, number, mPgfNumString);
        fSaveStyleData(styleName, text, text);
        fSetSystemValue("ELEMENTTYPE", "footnote", false);
        mCollectingNotes = true;
        fAppendStyleData(styleName, text, true, blockText, stream);
        mCollectingNotes = false;
        mSystemValues.fDelete(elementType);
        fPopElement(element);
    }
    // The notes written short are a loss of the page or table that reads them.
    if (!stream.fClose()) {
        fNoteLostOutput();
    }
    return true;
}

void frameConvertPass::fCollectTableNotes() {
    bFile notes;
    if (fCollectNotes(notes)) {
        mPageNotes.clearAndDestroy();
        mTables.fKeepFile(frameConvertTables::kNotesFile, mTblUnique, notes);
    } else {
        // Notes an earlier table of the same Unique left are not this table's.
        mTables.fForgetFile(frameConvertTables::kNotesFile, mTblUnique);
    }
}
