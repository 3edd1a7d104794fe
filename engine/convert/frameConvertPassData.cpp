// What the macro processor asks of the pass (vdtMacroProcessorData). This part answers from the
// state the pass keeps of styles, pages, file macros and permissions; the operations that need
// what later hooks collect answer "no value" until they are built.
#include "convert/frameConvertPass.h"
#include "vdtFile.h"

namespace {

bool storedValue(vdtMacroInfo::MacroID id) {
    // DOCNUMBER to ELEMENTTYPE, SGML_ATTRITERTOTAL to RUBITEXT, TABLEALIGN.
    return (id >= vdtMacroInfo::eDocNumber && id <= vdtMacroInfo::eElementType) ||
           (id >= vdtMacroInfo::eSgml_AttrIterTotal && id <= vdtMacroInfo::eRubiText) ||
           id == vdtMacroInfo::eTableAlign;
}

bool fileDataValue(vdtMacroInfo::MacroID id) {
    // NOTES, TABLETITLE, TABLENOTES.
    return id >= vdtMacroInfo::eNotes && id <= vdtMacroInfo::eTableNotes;
}

}  // namespace

bool frameConvertPass::fMPDEncodingConversionFromVDT(const bString&, const bString&, bString&) {
    return false;
}

void frameConvertPass::fMPDGetUserMacro(const bString&, bString&) {}

void frameConvertPass::fMPDGetBuildingBlock(const bString&, bString&) {}

void frameConvertPass::fMPDGetCurrentStyle(vdtFSToken& category, bString& name) {
    category = mCurrentStyleType;
    name = mCurrentStyleName;
}

void frameConvertPass::fMPDGetCurrentStylesInScope(bString& paragraph, bString& character,
                                                   bString& table) {
    paragraph = bString();
    character = bString();
    table = bString();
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

bool frameConvertPass::fMPDGetSystemMacro(const bString& name, vdtMacroInfo::MacroID id,
                                          RWCollectable*& value) {
    if (id == vdtMacroInfo::eData) {
        value = mProcessData;
        return mProcessData != nullptr;
    }
    if (storedValue(id) && mSystemValues.fLookup(name)) {
        value = &mSystemValues.aValue();
        return true;
    }
    if (fileDataValue(id) && mFileData.fLookup(name)) {
        value = &mFileData.aValue();
        return true;
    }
    return false;
}

bool frameConvertPass::fMPDGetSystemMacroWithParams(const bString&, vdtMacroInfo::MacroID,
                                                    const bSlistbString&, RWCollectable*&) {
    return false;
}

void frameConvertPass::fMPDSystemIter(vdtMacroInfo::MacroID, const bString&, bString&,
                                      vdtMacroProcessor&) {}

bool frameConvertPass::fMPDGetIfLinkResolved() {
    return mLinkResolved;
}

bool frameConvertPass::fMPDGetIfSGMLAttrExists(const bString&, const bString&) {
    return false;
}

bool frameConvertPass::fMPDGetIfOverride(const bString&) {
    return false;
}

bool frameConvertPass::fMPDGetIfInitializing() const {
    return mPreConvert;
}

void frameConvertPass::fMPDSetFilename(const bString&) {}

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

bool frameConvertPass::fMPDMakeImage(const bFile&, const bFile&, const bInt&, const bInt&,
                                     const bString&) {
    return false;
}
