// Style data: what each template style produced during the document, kept by mStyleData
// (frameConvertStyleData) for macros that ask for another style's text or page later in the
// document; and the end of a character run, where a character style produces such data.
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "styles/vdtStyle_Data.h"

namespace {

// The paragraph option that expands character styles over the runs of its paragraphs.
constexpr int kUseCharacterStyles = 0x04;

}  // namespace

void frameConvertPass::fSaveStyleData(const bString& key, const bVBuffer& contentForm,
                                      const bVBuffer& textForm) {
    if (!mStyleData.fSaveStyleData(key, contentForm, textForm)) {
        fNoteLostOutput();
    }
}

void frameConvertPass::fSaveStyleData(const bString& key, const bString& contentForm,
                                      const bString& textForm) {
    if (!mStyleData.fSaveStyleData(key, contentForm, textForm)) {
        fNoteLostOutput();
    }
}

void frameConvertPass::fSaveHashData(const bString& key, const bVBuffer& data,
                                     bHashbStringbString& texts, bHashbStringbFile& files) {
    // The data to be read later lacks what it lost, or all of it: what reads it is short.
    if (!mStyleData.fSaveHashData(key, data, texts, files)) {
        fNoteLostOutput();
    }
}

void frameConvertPass::fSaveHashData(const bString& key, const bString& data,
                                     bHashbStringbString& texts, bHashbStringbFile& files) {
    if (!mStyleData.fSaveHashData(key, data, texts, files)) {
        fNoteLostOutput();
    }
}

void frameConvertPass::fClearHashData(bHashbStringbString& texts, bHashbStringbFile& files) {
    mStyleData.fClearHashData(texts, files);
}

void frameConvertPass::fSaveCommonStyleData(const bString& key, const bString& sourceTag,
                                            const bInt& pgfId, const bString& numString) {
    const bString page("PAGE");
    static const bFile none;
    const bFile& current = mFileMacros.fLookup(page) ? mFileMacros.aValue() : none;
    mStyleData.fSaveCommonStyleData(key, sourceTag, pgfId, numString, aCharFormatName(), current);
}

void frameConvertPass::fClearStyleData() {
    mStyleData.fClearStyleData();
}

RWCollectable* frameConvertPass::fFindStyleData(const bString& key, bool raw) {
    return mStyleData.fFindStyleData(key, raw);
}

void frameConvertPass::fCloseFStyleBuffer() {
    const bString& format = aCharFormatName();
    bool wrap = false;
    if (!format.isNull() && mRunContent.aTotal() > 0 && mDocument != nullptr) {
        bString paragraphStyle;
        const vdtStyle_Data& paragraph = mDocument->fTranslateStyles(
            vdtFSToken(vdtFSToken::eParagraphs), CurParaScopeTag(), paragraphStyle);
        wrap = (paragraph.Options().aValue() & kUseCharacterStyles) != 0;
    }
    if (!wrap) {
        mParaContent.fAppend(mRunContent);
    } else {
        bString name;
        const vdtStyle_Data& style =
            mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eCharacters), format, name);
        // The style may be the shared default; its text is copied before the expansion.
        const bString text = style.Macro();
        fSetCurrentStyle(vdtFSToken(vdtFSToken::eCharacters), name);
        fSaveCommonStyleData(name, CurPgfTag(), mParaUnique, mPgfNumString);
        fSaveStyleData(name, mRunContent, mRunText);
        const bool outer = mInCharStyle;
        mInCharStyle = true;
        fAppendStyleData(name, mRunContent, true, text, mParaContent);
        mInCharStyle = outer;
    }
    mRunClosed = true;
    mRunContent.fClear();
    mRunText.fClear();
}
