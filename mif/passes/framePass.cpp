#include "passes/framePass.h"

#include "files/bcFileOperations.h"
#include "passes/framePassEngine.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "vdtApp.h"

namespace {

// The building block whose presence in style set 0 turns element scoping of paragraphs off:
// the template then maps elements itself.
const char kElementBuildingBlock[] = "BZElement";
// A MIF version from which literal text is UTF-8.
constexpr double kUTF8Version = 8.0;

vdtFile* documentAt(vdtFileSet& project, int index) {
    const vdtSelection_Files& files = project.Files();
    if (index < 0 || index >= files.aRows()) {
        return nullptr;
    }
    return &project.Files().Data().fAtIndex(index);
}

// Assigns only a text that differs: a step that changes nothing should copy nothing.
void assignChanged(bString& target, const bString& value) {
    if (!target.fIsEqual(value)) {
        target = value;
    }
}

template <class Element>
Element& elementAt(const bSlist& list, std::size_t position) {
    return *static_cast<Element*>(list.at(position));
}

}  // namespace

framePass::framePass(vdtFileSet& project, int index)
    : mProject(project),
      mDocument(documentAt(project, index)),
      mIndex(index),
      mResolvedTemp(project.fTempFolder()),
      mCurPgfProps(std::make_shared<const framePropertySet>()),
      mCurFontProps(mCurPgfProps) {
    // Only a folder that resolves to an absolute path: a project without a project folder must
    // not make one wherever the program happens to run.
    // Resolving the folder has just read its status: one that is there needs no making, which
    // would read the status twice more.
    if (mResolvedTemp.aAbsPath().view().starts_with('/') && mResolvedTemp.aNotFound()) {
        bcMakeDirHier(mResolvedTemp, bcDirMode, bString());
        mTempFolderMade = true;
    }
}

framePass::~framePass() = default;

bool framePass::CreateMif(int index) {
    vdtFile* document = documentAt(mProject, index);
    if (document == nullptr) {
        mMifReady = false;
        mError = "The document is not in the project.";
        return false;
    }
    bFile& mif = document->TempFile();
    mMifReady = !mif.aAbsPath().isNull() && mif.QueryStat();
    if (mMifReady) {
        return true;
    }
    const bool newName = mif.aPath().isNull();
    CreateMifFile(document->FileInfo(), mif);
    mProject.fMarkAllNeedConvertScan();
    if (newName && mMifReady) {
        mProject.fSetModified(true);
    }
    return mMifReady;
}

bool framePass::CreateMifFile(const bFile& source, bFile& mif) {
    // MIF is made through FrameMaker by the main program only; another program kind reads the
    // MIF it is given.
    if (vdtAppExists() && vdtAppInfo().aAppType() != vdtApp::eMainProgram) {
        mMifReady = false;
        mError = "This program does not make MIF files.";
        return false;
    }
    mMifReady =
        framePassEngine::sfInstalled().fCreateMifFile(source, mProject.fTempFolder(), mif, mError);
    return mMifReady;
}

void framePass::fPushElement(const bString& tag, const bString& scope,
                             const bHashbStringbString& attributes) {
    mElementAttributes.fInsert(attributes);
    mElementTags.fInsert(tag);
    mElementScopes.fInsert(scope);
    mElementCounters.fInsert(bInt(0));
    mInnermostElementTag = tag;
}

bool framePass::fElementPosition(const bString& tag, std::size_t& position) const {
    position = mElementTags.entries();
    while (position > 0) {
        --position;
        if (elementAt<bString>(mElementTags, position).fIsEqual(tag)) {
            return true;
        }
    }
    return false;
}

void framePass::fPopElement(const bString& tag) {
    std::size_t position = 0;
    if (!fElementPosition(tag, position)) {
        return;
    }
    const bInt at(static_cast<int>(position));
    mElementTags.fDeleteAt(at);
    mElementScopes.fDeleteAt(at);
    mElementCounters.fDeleteAt(at);
    mElementAttributes.fDeleteAt(at);
    if (mElementTags.isEmpty()) {
        mInnermostElementTag = bString();
    } else {
        assignChanged(mInnermostElementTag,
                      elementAt<bString>(mElementTags, mElementTags.entries() - 1));
    }
}

bool framePass::fElementsForParagraphs() const {
    const vdtFileSet& project = mProject;
    if (project.Options().UsesElementsForParagraphs().aValue() == 0) {
        return false;
    }
    const vdtSelection_StyleSets& sets = project.StyleSets();
    if (sets.aRows() == 0) {
        return true;
    }
    const vdtStyleSet_Entry& blocks = sets.Data().fAt(0).BuildingBlocks();
    return !blocks.aIsBuilt() || blocks.fRowOf(kElementBuildingBlock) < 0;
}

const bString& framePass::CurParaScopeTag() const {
    // The cheap test first: the scope text is empty in every project that does not map
    // elements to paragraphs.
    if (mElementScopeText.isNull() || !fElementsForParagraphs()) {
        return CurPgfTag();
    }
    return mElementScopeText;
}

void framePass::MIFVersion(const bFloat& version) {
    mMIFVersion = version;
    mMIFTextUTF8 = version.aValue() >= kUTF8Version;
}

void framePass::TextRect_ID(int id) {
    if (mContext == stPage) {
        (mPageType == kwBodyPage ? mBodyPageTextRects : mOtherPageTextRects).fInsert(bInt(id));
    } else if (mContext == stAFrames) {
        mTextRectFrames.fInsert(bInt(id), mFrameID);
    }
}

void framePass::Para_Unique1(int unique, bool negative) {
    if (mTableTail != nullptr) {
        mTableTail->fParagraph(unique);
    }
    mParaUniqueSeen = true;
    mParaUnique = unique;
    mParaUniqueNegative = negative;
    mElementScopePending = true;
    mParaElementBegun = false;
    fClearCharacterState();
    if (!mCurElementAttributes.isEmpty()) {
        mCurElementAttributes.clearAndDestroy();
    }
}

void framePass::fSetPgfTag(const bString& tag) {
    assignChanged(mPgfTag, tag);
    if (!mElementScopes.isEmpty()) {
        assignChanged(elementAt<bString>(mElementScopes, mElementScopes.entries() - 1), mPgfTag);
    }
}

void framePass::Para_PgfTag(const bString& tag) {
    fSetPgfTag(tag);
    fSetPgfProperties(tag);
}

void framePass::Pgf_PgfTag(const bString& tag) {
    fSetPgfTag(tag);
    fSetPgfProperties(tag);
}

void framePass::Para_End3() {
    mParaUniqueSeen = false;
    mParaFormatSeen = false;
    mParaFormatFromState = false;
    if (mInBodyText) {
        mFirstBodyParaPending = false;
    }
}

void framePass::ParaLine_TextRectID(int id) {
    fBlockTableTail();
    mTextRectID = id;
    const bInt key(id);
    if (mBodyPageTextRects.fContains(key)) {
        mInBodyText = true;
        mInFrameText = false;
        return;
    }
    mInBodyText = false;
    mInFrameText = !mOtherPageTextRects.fContains(key) && mTextRectFrames.fLookup(key);
    if (mInFrameText) {
        mFrameID = mTextRectFrames.aValue();
    }
}

void framePass::ParaLine_SetElementScope() {
    if (!mElementScopePending) {
        return;
    }
    // Without an open element the scope text is empty whether or not the project maps elements
    // to paragraphs (nothing else sets it), so the project is asked only when one is open.
    if (mElementTags.isEmpty()) {
        if (!mElementScopeText.isNull()) {
            mElementScopeText = bString();
        }
    } else if (fElementsForParagraphs()) {
        bString scope;
        for (std::size_t i = 0; i < mElementTags.entries(); ++i) {
            if (i > 0) {
                scope += ":";
            }
            scope += elementAt<bString>(mElementTags, i);
        }
        assignChanged(mElementScopeText, scope);
    }
    if (!mElementCounters.isEmpty()) {
        elementAt<bInt>(mElementCounters, mElementCounters.entries() - 1) = 1;
    }
    mElementScopePending = false;
}

void framePass::ParaLine_ATbl0(int id) {
    if (mInTable && !mAnchoredTblCurrent) {
        mAnchoredTblCurrent = true;
        mEnclosingTblID = mTblID;
        mEnclosingTblTag = mTblTag;
        mEnclosingTblUnique = mTblUnique;
    }
    mTblID = id;
    const bInt key(id);
    mTblTag = mTblTags.fLookup(key) ? mTblTags.aValue() : bString();
    if (mTblUniques.fLookup(key)) {
        mTblUnique = mTblUniques.aValue();
    }
}

void framePass::ParaLine_ATbl2() {
    if (!mAnchoredTblCurrent) {
        return;
    }
    mAnchoredTblCurrent = false;
    mTblID = mEnclosingTblID;
    mTblTag = mEnclosingTblTag;
    mTblUnique = mEnclosingTblUnique;
    mEnclosingTblID = 0;
}

void framePass::FNote_ID(int id) {
    fBlockTableTail();
    mFNoteID = id;
    mFNoteElementBegun = false;
}

void framePass::Frame_Element(const bString& tag, const bHashbStringbString& attributes) {
    mFrameElementTags.fDelete(mFrameID);
    mFrameElementTags.fInsert(mFrameID, tag);
    mFrameElementAttributes.fDelete(mFrameID);
    mFrameElementAttributes.fInsert(mFrameID, attributes);
}

void framePass::Tbl_TblID(int id) {
    fBlockTableTail();
    // A table statement read after an anchored table's hooks were cut short starts afresh.
    mAnchoredTblCurrent = false;
    mEnclosingTblID = 0;
    fClearParaUnique();
    mTblID = id;
    // A table's tag is its own: one without a TblTag has none, never the table's before.
    mTblTag = bString();
    mTblElementBegun = false;
}

void framePass::Tbl_TblTag1(const bString& tag) {
    mTblTag = tag;
    mTblTags.fInsert(mTblID, tag);
}

void framePass::Tbl_Unique0(int unique) {
    mInTable = true;
    mTblUnique = unique;
    mTblUniques.fInsert(mTblID, mTblUnique);
    // A second Unique in one table blocks the records of both.
    frameTableTail* const first = mTableTail;
    mTableTail = fTableTailFor(unique);
    if (first != nullptr) {
        first->fBlock();
        if (mTableTail != nullptr) {
            mTableTail->fBlock();
        }
    }
}

void framePass::Tbl_End2() {
    mTableTail = nullptr;
    mInTable = false;
    mAnchoredTblCurrent = false;
    mEnclosingTblID = 0;
}

void framePass::ElementBegin_ETag(const bString& tag, const bHashbStringbString& attributes) {
    fBlockTableTail();
    fPushElement(tag, CurPgfTag(), attributes);
    mParaElementBegun = true;
    mTblElementBegun = true;
    mFNoteElementBegun = true;
}

void framePass::ElementEnd_Begin0(const bString& tag) {
    fBlockTableTail();
    assignChanged(mEndingElementTag, tag);
    fClosePendingHypertext();
}

void framePass::Element_Attrs(const bHashbStringbString& attributes) {
    fBlockTableTail();
    if (!attributes.isEmpty()) {
        mCurElementAttributes += attributes;
    }
}
