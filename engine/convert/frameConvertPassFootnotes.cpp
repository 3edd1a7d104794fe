// Footnotes. A text flow's Notes statement, which MIF writes before the flow's paragraphs,
// holds the footnotes' texts: each footnote that the scan lists for conversion is converted into
// a text of its own. The reference, met later in a paragraph line, numbers the footnote within
// the current output file (or table, whose notes are collected apart), expands the
// "Footnote Number" marker style into the run and puts the footnote on the notes of the file.
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "scaninfo/frameScanInfo.h"
#include "styles/vdtStyle_Data.h"
#include "vdtMacroOutputStack.h"

void frameConvertPass::Notes_Begin2() {}

void frameConvertPass::FNote_Begin(int footnoteId) {
    // A second ID in one footnote starts another footnote: the first one ends here.
    fEndFootnote();
    mInFootnote = false;
    mFootnotePrefixPending = false;
    if (mScanInfo == nullptr || !mScanInfo->FNoteFirstParas().fContains(bInt(footnoteId))) {
        return;
    }
    mInFootnote = true;
    mFootnotePrefixPending = true;
    mFootnoteText = bString();
    mFootnoteTextId = footnoteId;
    fPushOutput(mFootnoteText);
    mFootnotePushed = true;
}

void frameConvertPass::FNote_End() {
    fEndFootnote();
    mInFootnote = false;
    mFootnotePrefixPending = false;
}

void frameConvertPass::fEndFootnote() {
    if (!mFootnotePushed) {
        return;
    }
    mFootnotePushed = false;
    fCloseListText();
    // Exactly the text this footnote pushed comes off the stack; a sink that malformed content
    // left above it stays where it is.
    fRemoveOutput(mFootnoteText);
    mNotes.fKeepNoteText(mFootnoteTextId, mFootnoteText);
    mFootnoteText = bString();
}

void frameConvertPass::ParaLine_FNote(int footnoteId) {
    if (!fTextIsContent() || !fContentShown()) {
        return;
    }
    const bInt id(footnoteId);
    bString styleName;
    // The style may be the shared default: its text is copied before anything expands.
    const bString macroText = mDocument
                                  ->fTranslateStyles(vdtFSToken(vdtFSToken::eMarkers),
                                                     bString("Footnote Number"), styleName)
                                  .Macro();
    const std::size_t noteNumber = mNotes.fAddPageNote(id);
    const bString number = sfDecimal(static_cast<long long>(noteNumber));

    // The reference links to the note: the note's first paragraph in the current output file.
    fSetSystemValue("LINKCONTEXT", bString(), true);
    bString key;
    if (const vdtExternFile_Data* page = fCurrentPageEntry(key)) {
        fSetFileMacro("LINKFILE", sfRecordFile(*page));
    }
    // A footnote the scan did not list has no note to link to; the tag of an earlier reference
    // in the paragraph must not stand for it.
    bString noteTag;
    if (mScanInfo != nullptr && mScanInfo->FNoteFirstParas().fLookup(id)) {
        noteTag = sfDecimal(mScanInfo->FNoteFirstParas().aValue().aValue());
    }
    fSetSystemValue("LINKTAG", noteTag, true);
    mLinkValuesSet = true;

    const bString numberKey("NOTENUMBER");
    fSaveCommonStyleData(numberKey, CurPgfTag(), mParaUnique, mPgfNumString);
    fSaveStyleData(numberKey, number, number);
    fSaveStyleData(styleName, number, number);
    if (mScanInfo != nullptr) {
        mScanInfo->fSetFNoteNumber(id, bInt(static_cast<int>(noteNumber)));
    }

    // In element output the note stands at its reference: the style expanded over the note's
    // text, then the text itself.
    if (fCheckForElements()) {
        const bString noteText = mNotes.fNoteText(id);
        bString expanded;
        fAppendStyleData(styleName, noteText, true, macroText, expanded);
        mOutput->fAppend(expanded);
        mOutput->fAppend(noteText);
    }
    fAppendStyleData(styleName, number, true, macroText, mRunContent);
}
