#include "convert/frameConvertNotes.h"

#include "scaninfo/frameScanInfo.h"

void frameConvertNotes::fKeepNoteText(const bInt& id, const bString& text) {
    // An id that Notes lists twice keeps its first text: the second converted into a text that
    // is dropped here.
    if (!mNoteTexts.fContains(id)) {
        mNoteTexts.fInsert(id, text);
    }
}

bString frameConvertNotes::fNoteText(const bInt& id) const {
    return mNoteTexts.fLookup(id) ? mNoteTexts.aValue() : bString();
}

void frameConvertNotes::fKeepNoteElement(const bInt& id, const bString& text,
                                         const bString& element,
                                         const bHashbStringbString& attributes) {
    mNoteElementText.fDelete(id);
    mNoteElementText.fInsert(id, text);
    mNoteElementName.fDelete(id);
    mNoteElementName.fInsert(id, element);
    mNoteElementAttrs.fDelete(id);
    mNoteElementAttrs.fInsert(id, attributes);
}

std::size_t frameConvertNotes::fAddPageNote(const bInt& id) {
    mPageNotes.fInsert(id);
    return mPageNotes.entries();
}

void frameConvertNotes::fClearPageNotes() {
    mPageNotes.clearAndDestroy();
}

bool frameConvertNotes::fCollectNotes(frameScanInfo* scan, Writer& writer, bFile& notesFile) {
    if (mPageNotes.entries() == 0) {
        return false;
    }
    bOfstream stream;
    if (!writer.fMakeNotesFile(notesFile, stream)) {
        writer.fNoteLostOutput();
        return false;
    }
    bString blockText;
    const bool elements = writer.fNoteElementBlock(blockText);
    bSlistbIntIter walk(mPageNotes);
    while (const auto* id = static_cast<const bInt*>(walk())) {
        // A note the scan did not record (no paragraph tag or number) cannot be placed.
        if (scan == nullptr || !mNoteTexts.fLookup(*id) || !scan->FNoteParaTags().fLookup(*id) ||
            !scan->FNoteNumbers().fLookup(*id)) {
            continue;
        }
        const bString tag = scan->FNoteParaTags().aValue();
        const bInt number = scan->FNoteNumbers().aValue();
        const bool structured = elements && mNoteElementText.fLookup(*id) &&
                                mNoteElementName.fLookup(*id) && mNoteElementAttrs.fLookup(*id);
        if (!structured) {
            stream.fWrite(mNoteTexts.aValue());
            continue;
        }
        const bString text = mNoteElementText.aValue();
        const bString element = mNoteElementName.aValue();
        const bHashbStringbString attributes = mNoteElementAttrs.aValue();
        mCollectingNotes = true;
        writer.fExpandNoteElement(tag, number, text, element, attributes, blockText, stream);
        mCollectingNotes = false;
    }
    // The notes written short are a loss of the page or table that reads them.
    if (!stream.fClose()) {
        writer.fNoteLostOutput();
    }
    return true;
}
