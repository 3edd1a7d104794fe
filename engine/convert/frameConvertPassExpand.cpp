// The expansion primitive: a template style's macro text expanded over a piece of content into
// an output, with the current style, the process style and the action permissions the macro
// processor asks for; and the closing of list levels.
#include "convert/frameConvertPass.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroProcessor.h"

void frameConvertPass::fSetCurrentStyle(const vdtFSToken& category, const bString& name) {
    mCurrentStyleType = category;
    mCurrentStyleName = name;
}

void frameConvertPass::fSetProcessStyle(const bString& name, const bString& content,
                                        bool imagesAllowed) {
    fSetProcessStylePrivate(name, const_cast<bString*>(&content), imagesAllowed);
}

void frameConvertPass::fSetProcessStyle(const bString& name, const bVBuffer& content,
                                        bool imagesAllowed) {
    fSetProcessStylePrivate(name, const_cast<bVBuffer*>(&content), imagesAllowed);
}

void frameConvertPass::fSetProcessStyle(const bString& name, const bFile& content,
                                        bool imagesAllowed) {
    fSetProcessStylePrivate(name, const_cast<bFile*>(&content), imagesAllowed);
}

void frameConvertPass::fSetProcessStylePrivate(const bString& name, RWCollectable* content,
                                               bool imagesAllowed) {
    mProcessStyleName = name;
    mProcessData = content;
    // The pre-conversion plans; nothing it expands may act on the world.
    mActionsAllowed = !mPreConvert;
    mImageActionsAllowed = !mPreConvert && imagesAllowed;
}

void frameConvertPass::fAppendStyleData(const bString& name, const bString& content,
                                        bool imagesAllowed, const bString& macroText,
                                        bString& output) {
    fAppendStyleDataPrivate(name, &content, imagesAllowed, macroText, &output);
}

void frameConvertPass::fAppendStyleData(const bString& name, const bString& content,
                                        bool imagesAllowed, const bString& macroText,
                                        bVBuffer& output) {
    fAppendStyleDataPrivate(name, &content, imagesAllowed, macroText, &output);
}

void frameConvertPass::fAppendStyleData(const bString& name, const bVBuffer& content,
                                        bool imagesAllowed, const bString& macroText,
                                        bVBuffer& output) {
    fAppendStyleDataPrivate(name, &content, imagesAllowed, macroText, &output);
}

void frameConvertPass::fAppendStyleData(const bString& name, const bString& content,
                                        bool imagesAllowed, const bString& macroText,
                                        bOfstream& output) {
    fAppendStyleDataPrivate(name, &content, imagesAllowed, macroText, &output);
}

void frameConvertPass::fAppendStyleData(const bString& name, const bString& content,
                                        bool imagesAllowed, const bString& macroText) {
    fAppendStyleDataPrivate(name, &content, imagesAllowed, macroText, nullptr);
}

void frameConvertPass::fAppendStyleData(const bString& name, const bVBuffer& content,
                                        bool imagesAllowed, const bString& macroText) {
    fAppendStyleDataPrivate(name, &content, imagesAllowed, macroText, nullptr);
}

void frameConvertPass::fAppendStyleData(const bString& name, const bFile& content,
                                        bool imagesAllowed, const bString& macroText) {
    fAppendStyleDataPrivate(name, &content, imagesAllowed, macroText, nullptr);
}

void frameConvertPass::fAppendStyleDataPrivate(const bString& name, const RWCollectable* content,
                                               bool imagesAllowed, const bString& macroText,
                                               RWCollectable* output) {
    // An expansion asked for by a macro of another expansion gives that one back its style,
    // content and permissions when it ends; between expansions there is no process style, and
    // the permissions stay as the last expansion set them.
    const bString outerName = mProcessStyleName;
    RWCollectable* const outerData = mProcessData;
    const bool outerActions = mActionsAllowed;
    const bool outerImageActions = mImageActionsAllowed;
    const bool outerBusy = mProcessorBusy;
    // The content's class decides what DATA yields: a string, a spilling buffer or a file.
    const RWClassID kind = content != nullptr ? content->isA() : RWClassID{0};
    if (kind == bString::classIsA()) {
        fSetProcessStyle(name, *static_cast<const bString*>(content), imagesAllowed);
    } else if (kind == bVBuffer::classIsA()) {
        fSetProcessStyle(name, *static_cast<const bVBuffer*>(content), imagesAllowed);
    } else if (kind == bFile::classIsA()) {
        fSetProcessStyle(name, *static_cast<const bFile*>(content), imagesAllowed);
    }
    const bool pushed = output != nullptr && mOutput->fPushOutput(*output);
    mProcessorBusy = true;
    mProcessor->fProcessMacros(macroText, *mOutput, mProcessResult);
    mProcessorBusy = outerBusy;
    if (pushed) {
        fPopOutput(*output);
    }
    if (outerBusy) {
        mProcessStyleName = outerName;
        mProcessData = outerData;
        mActionsAllowed = outerActions;
        mImageActionsAllowed = outerImageActions;
    } else {
        mProcessStyleName = bString();
        mProcessData = nullptr;
    }
}

void frameConvertPass::fCloseListText() {
    // In element output the element building block makes the structure: the closing texts are
    // dropped.
    const bool elements = fCheckForElements();
    // Nor is what the dropped texts lose on their way lost.
    const bool pending = elements && mOutput->fTakeFailure();
    if (elements) {
        fPushOutput(*mScratchBuffer);
    }
    mListLevels.fCloseAllLevels();
    if (elements) {
        fPopOutput(*mScratchBuffer);
        mScratchBuffer->fClear();
        mOutput->fTakeFailure();
        if (pending) {
            mOutput->fNoteFailure();
        }
    }
}

bool frameConvertPass::fCheckForElements() const {
    const vdtStyleSet& set = mProject.StyleSets().Data().fAt(0);
    if (!set.BuildingBlocks().Hash().fLookup(bString("BZElement"))) {
        return false;
    }
    return mElementTags.entries() > 0 || mParaElementBegun ||
           (mTables.aInTextTable() && mTblElementBegun) || (mInFootnote && mFNoteElementBegun);
}
