// The paragraph and text hooks: a paragraph from its start (which may begin a new output page)
// through its autonumber, strings, special characters, line ends and character runs to its end,
// where the paragraph's template style is expanded over the collected content.
//
// Every piece of line text is mapped in two forms: the content form goes into the run that
// character styles wrap, the text form into the paragraph text that the template can ask for as
// data.
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "frameMifEscapes.h"
#include "framePatterns.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameScanInfo.h"
#include "scaninfo/frameSyncScanInfo.h"
#include "styles/vdtStyle_Data.h"
#include "vdtMacroOutputStack.h"

namespace {

// Paragraph style options the line hooks test.
constexpr int kJoinAutoHyphens = 0x01;
constexpr int kJoinLines = 0x02;

bString decimal(long long value) {
    return bString(std::to_string(value));
}

// The length of the pattern's match at the start of the text; 0 when there is none.
std::size_t leadingMatch(const bRegExp& pattern, const bString& text) {
    std::size_t length = 0;
    return pattern.index(text, &length, 0) == 0 ? length : 0;
}

// Glues the text to a word hyphenated at the previous line end: its first word (up to the first
// blank), then the line ending, then the rest without the blanks after that word. Only the
// blank counts: the joined word ends where the line ending now stands.
void joinHyphenated(const bString& lineEnding, bString& text) {
    const std::size_t word = leadingMatch(frameStartLineNoWhitespaceTemplate(), text);
    const std::size_t skipped = leadingMatch(frameStartLineWithWhitespaceTemplate(), text);
    bString joined(text(0, word));
    joined += lineEnding;
    joined += bString(text(skipped, text.length() - skipped));
    text = joined;
}

// A string longer than this is mapped a piece of about this size at a time, where that gives the
// same text: its work areas then stay as small as an ordinary string's, instead of the whole
// string being copied several times over (escapes removed, decoded, mapped, encoded).
constexpr std::size_t kMifTextPiece = 16 * 1024;

bool hasOption(const vdtStyle_Data& style, int option) {
    return (style.Options().aValue() & option) != 0;
}

}  // namespace

bool frameConvertPass::fTextIsContent() const {
    if (mDocument == nullptr) {
        return false;
    }
    if (mInNotes) {
        return mInFootnote;
    }
    // A line outside a text flow (a table cell's) lies in no text rectangle, whatever the last
    // line read said.
    return (mContext == stTextFlow && mInBodyText) || mTables.aInTextTable();
}

const vdtStyle_Data& frameConvertPass::fParagraphStyle(bString& styleName) const {
    return mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eParagraphs), CurParaScopeTag(),
                                       styleName);
}

void frameConvertPass::Para_Unique2(int unique) {
    mLastPgfNumString = bString();
    if (mScanInfo == nullptr) {
        return;
    }
    int id = unique;
    // A footnote's paragraphs belong to the output page of the paragraph that refers to it.
    if (mInNotes && mScanInfo->FNoteRefParas().fLookup(mFNoteID)) {
        id = mScanInfo->FNoteRefParas().aValue().aValue();
    }
    bInt body;
    bInt anchor;
    bInt file;
    if (!frameResolveBodyParaInfo(*mScanInfo, bInt(id), bInt(0), bInt(0), body, anchor, file)) {
        return;
    }
    if (body.aValue() == id && !mInNotes && mScanInfo->PageStartParas().fContains(body)) {
        // The body written is that of the page the text before came from, whatever page a
        // footnote read since has selected.
        fUpdateFileMacros(bInt(mBodyFileIndex));
        fWriteNewFile();
        fUpdateFileMacros(file);
        fExecutePreMacro();
    } else {
        fUpdateFileMacros(file);
    }
    if (!mInNotes) {
        mBodyFileIndex = file.aValue();
    }
}

void frameConvertPass::Para_PgfNumString(const bString& text) {
    bString mapped;
    fMapNormalCharacters(text, fConditionalPassThruText(), true, mapped);
    mPgfNumString = mapped;
    mLastPgfNumString = mapped;
}

void frameConvertPass::fAppendLineText(const bString& contentForm, const bString& textForm) {
    mRunContent.fAppend(contentForm);
    mParaBuffer.fAppend(textForm);
    mRunText.fAppend(textForm);
    // In element output the element hooks write the paragraph: its text goes out as it comes.
    if (fCheckForElements()) {
        mOutput->fAppend(contentForm);
    }
}

void frameConvertPass::ParaLine_String(const bString& text) {
    if (!fTextIsContent() || !fContentShown()) {
        return;
    }
    fAppendMifText(text);
}

void frameConvertPass::fAppendMifText(const bString& text) {
    const bool passThrough = fConditionalPassThruText();
    bString& textForm = mLineText;
    bString& contentForm = mLineContent;
    // A word hyphenated at the line end before is joined over the whole of the next text.
    if (text.length() > kMifTextPiece && aMIFTextUTF8() && !mJoinHyphenPending &&
        mCharMapping.fMapsInPieces(text, passThrough)) {
        const std::string_view whole = text.view();
        for (std::size_t from = 0; from < whole.size();) {
            const std::size_t end = frameMIF8PieceEnd(whole, from, kMifTextPiece);
            const bString piece(whole.substr(from, end - from));
            fMapNormalCharacterForms(piece, passThrough, textForm, contentForm);
            fAppendMappedText(piece, textForm, contentForm);
            from = end;
        }
        return;
    }
    fMapNormalCharacterForms(text, passThrough, textForm, contentForm);
    fAppendMappedText(text, textForm, contentForm);
}

void frameConvertPass::fAppendLineEnding() {
    const bString& lineEnding = mProject.Options().LineEndings();
    // Before MIF 8 the document's text is FrameRoman, where a line feed is FrameMaker's end of
    // paragraph: decoded as that, a line ending would turn into a paragraph separator, which
    // most character sets lack. The line ending is the output's own text: the same bytes in
    // every MIF version, still mapped through the set.
    bString& textForm = mLineText;
    bString& contentForm = mLineContent;
    fMapLineEnding(lineEnding, fConditionalPassThruText(), textForm);
    contentForm = textForm;
    fAppendMappedText(lineEnding, textForm, contentForm);
}

void frameConvertPass::fAppendMappedText(const bString& source, bString& textForm,
                                         bString& contentForm) {
    if (mJoinHyphenPending) {
        const bString& lineEnding = mProject.Options().LineEndings();
        joinHyphenated(lineEnding, textForm);
        joinHyphenated(lineEnding, contentForm);
        mJoinHyphenPending = false;
    }
    // Text after a soft hyphen means the line did not break there.
    if (!source.isNull()) {
        mSoftHyphen = false;
    }
    fAppendLineText(contentForm, textForm);
}

void frameConvertPass::ParaLine_Char(MIFKeyword character, const bString& text) {
    if (!fTextIsContent() || !fContentShown()) {
        return;
    }
    if (character == kwSoftHyphen) {
        mSoftHyphen = true;
        return;
    }
    mSoftHyphen = false;
    bString mapped(text);
    fMapSymbolicCharacters(mapped, fConditionalPassThruText());
    fAppendLineText(mapped, mapped);
}

void frameConvertPass::ParaLine_End() {
    if (!fTextIsContent()) {
        return;
    }
    // A line that ends in hidden text ends where that text would be: nowhere in the output. The
    // line ending is no content of its own, so it shows no paragraph either.
    if (!fTextIsVisible()) {
        mSoftHyphen = false;
        return;
    }
    bString styleName;
    const vdtStyle_Data& style = fParagraphStyle(styleName);
    if (hasOption(style, kJoinLines)) {
        // One output line per paragraph: nothing at a line end, and a soft hyphen is dropped.
    } else if (!mSoftHyphen) {
        fAppendLineEnding();
    } else if (hasOption(style, kJoinAutoHyphens)) {
        // The next text glues to the hyphenated word and breaks the line after it.
        mJoinHyphenPending = true;
    } else {
        fAppendMifText(bString("-"));
        fAppendLineEnding();
    }
    mSoftHyphen = false;
}

void frameConvertPass::Font_End2() {
    if (!fTextIsContent()) {
        return;
    }
    // The open run's tag and override stand in mCharFormatName and mPrevOverrideProps until
    // the base's last step of this Font; the Font's own in mOverrideName and mOverrideProps.
    if (mCharFormatName == mOverrideName && mPrevOverrideProps == mOverrideProps) {
        return;
    }
    fCloseFStyleBuffer();
}

void frameConvertPass::fPrefixFootnote() {
    bString noteStyleName;
    const vdtStyle_Data& noteStyle = mDocument->fTranslateStyles(
        vdtFSToken(vdtFSToken::eMarkers), bString("Footnote"), noteStyleName);
    const bString noteText = noteStyle.Macro();
    bString noteNumber;
    if (!mPreConvert && mScanInfo != nullptr && mScanInfo->FNoteNumbers().fLookup(mFNoteID)) {
        noteNumber = decimal(mScanInfo->FNoteNumbers().aValue().aValue());
    }
    fSaveStyleData(bString("NOTENUMBER"), noteNumber, noteNumber);
    fSaveStyleData(noteStyleName, noteNumber, noteNumber);
    fSetSystemValue("LINKCONTEXT", bString(), true);
    bString key;
    if (const vdtExternFile_Data* page = fCurrentPageEntry(key)) {
        fSetFileMacro("LINKFILE", sfRecordFile(*page));
    }
    mLinkValuesSet = true;
    if (mScanInfo != nullptr && mScanInfo->FNoteRefParas().fLookup(mFNoteID)) {
        fSetSystemValue("LINKTAG", decimal(mScanInfo->FNoteRefParas().aValue().aValue()), true);
    }
    mMarkerBuffer->fClear();
    fAppendStyleData(noteStyleName, mParaBuffer, true, noteText, *mMarkerBuffer);
    // The prefix goes in front: the content moves behind it and back (a buffer copies by
    // appending, never by assignment).
    mMarkerBuffer->fAppend(mParaContent);
    mParaContent.fClear();
    mParaContent.fAppend(*mMarkerBuffer);
    mMarkerBuffer->fClear();
}

void frameConvertPass::Para_End2() {
    // A paragraph whose every piece of content was hidden is left out whole: no empty paragraph
    // and no list level opened or closed for it.
    const bool allHidden = mParaHiddenContent && !mParaShownContent;
    if (fTextIsContent() && !allHidden) {
        fCloseFStyleBuffer();
        bString styleName;
        const vdtStyle_Data& style = fParagraphStyle(styleName);
        fSetCurrentStyle(vdtFSToken(vdtFSToken::eParagraphs), styleName);
        // In element output the element hooks write the content; what the paragraph style
        // makes here is produced for its effects and dropped.
        const bool elements = fCheckForElements();
        if (elements) {
            fPushOutput(*mScratchBuffer);
        }
        fSaveCommonStyleData(styleName, CurPgfTag(), mParaUnique, mPgfNumString);
        fSaveStyleData(styleName, mParaContent, mParaBuffer);
        if (mLinks.aMarkerLinkCount() == 0) {
            fSaveStyleData(bString("LINKHEADER"), mParaContent, mParaBuffer);
        }
        fExpandListText(styleName, style);
        if (mInNotes && mFootnotePrefixPending) {
            fPrefixFootnote();
            mFootnotePrefixPending = false;
        }
        fAppendStyleData(styleName, mParaContent, true, style.Macro());
        if (elements) {
            fPopOutput(*mScratchBuffer);
            mScratchBuffer->fClear();
        }
    }
    fClearParagraph();
}

void frameConvertPass::fClearParagraph() {
    mPgfNumString = bString();
    mParaBuffer.fClear();
    mParaContent.fClear();
    // A run of text that was not content never reached a run end; it must not open the next
    // paragraph. Nor may a hyphenated word wait across the paragraph's end.
    mRunContent.fClear();
    mRunText.fClear();
    mSoftHyphen = false;
    mJoinHyphenPending = false;
    mParaShownContent = false;
    mParaHiddenContent = false;
    mLinks.fClearParagraph();
    // Most paragraphs publish no link: values nothing has set since they were emptied are left
    // as they are, saving two look-ups a paragraph.
    if (mLinkValuesSet) {
        fSetFileMacro("LINKFILE", bFile());
        fSetSystemValue("LINKTAG", bString(), true);
        mLinkValuesSet = false;
    }
}
