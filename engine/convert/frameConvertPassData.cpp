// What the macro processor asks of the pass (vdtMacroProcessorData): the current style, the
// conversion time, file macros, the link and initialising tests and the permissions for actions.
// The system values and the other tests are frameConvertPassSystemValues.cpp's, those with
// parameters and the image action frameConvertPassSystemParams.cpp's; the engine's
// iterators and the renaming of the output file are frameConvertPassIterators.cpp's.
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"

void frameConvertPass::fMPDGetCurrentStyle(vdtFSToken& category, bString& name) {
    category = mCurrentStyleType;
    name = mCurrentStyleName;
}

const bTime& frameConvertPass::fMPDGetConversionTime() {
    return mConversionTime;
}

const bFile& frameConvertPass::fMPDGetSystemFileMacroReference() {
    static const bFile none;
    return mDocument != nullptr ? mDocument->FileInfo() : none;
}

bool frameConvertPass::fMPDGetSystemFileMacro(const bString& name, vdtMacroInfo::MacroID,
                                              bFile*& file) {
    if (!mFileMacros.fLookup(name)) {
        return false;
    }
    file = &mFileMacros.aValue();
    return true;
}

bool frameConvertPass::fMPDGetIfLinkResolved() {
    return mLinks.aLinkResolved();
}

bool frameConvertPass::fMPDGetIfInitializing() const {
    return mPreConvert;
}

bool frameConvertPass::fMPDExecuteMacro(vdtMacroInfo::MacroID id) {
    if (id == vdtMacroInfo::eMakeImage || id == vdtMacroInfo::eCopyImage) {
        return mImageActionsAllowed;
    }
    return mActionsAllowed;
}

void frameConvertPass::fMPDSetExecuteMacroResult(bool success, const bString& text) {
    if (!success) {
        mMacroFailed = true;
        mError = text;
    }
}
