// The scan pass's collection: what each statement hook records while the document is read.
#include "passes/frameScanPass.h"

#include <string>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "document/vdtFile.h"
#include "project/vdtFileSet.h"
#include "read/frameDIString.h"
#include "read/frameMifReadMessages.h"
#include "scaninfo/frameScanInfo.h"
#include "tokens/vdtMessages.h"

namespace {

bString decimal(int value) {
    return bString(std::to_string(value));
}

bString linkString(frameLinks::LinkType kind, const bString& target) {
    return frameLinks::sfLinkString(kind, target.view());
}

// The entry of a key in a map whose values are containers, made empty when missing.
template <class Map, class Value>
Value& entryOf(Map& map, const bInt& key) {
    if (!map.fLookup(key)) {
        map.fInsert(key, Value());
        map.fLookup(key);
    }
    return map.aValue();
}

bSetbString& namesOf(bHashbIntbSetbString& map, int id) {
    return entryOf<bHashbIntbSetbString, bSetbString>(map, bInt(id));
}

bHashbStringbInt& targetsOf(bHashbIntbHbSbI& map, int id) {
    return entryOf<bHashbIntbHbSbI, bHashbStringbInt>(map, bInt(id));
}

// The marker types that name no format of their own: conditional text, and hypertext and
// cross-reference markers whose links are recorded as targets instead.
constexpr const char* kUnlistedMarkers[] = {"Conditional Text", framePass::HyperUnknown,
                                            framePass::HyperTag, framePass::XRefTag};

bool listedMarker(const bString& type) {
    for (const char* name : kUnlistedMarkers) {
        if (type.fIsEqual(name)) {
            return false;
        }
    }
    return true;
}

// The element attributes whose value is a cross-reference target.
bool idAttribute(const bString& name) {
    return name.fIsEqualIgnoreCase(bString("ID")) || name.fIsEqualIgnoreCase(bString("UID"));
}

}  // namespace

frameScanPass::frameScanPass(vdtFileSet& project, int index, bool applyConditions)
    : framePass(project, index), mApplyConditions(applyConditions) {
    if (mDocument != nullptr) {
        // The document's run-time dictionary takes the record over, replacing the last one.
        mScanInfo = new frameScanInfo(*mDocument);
    }
}

frameScanPass::~frameScanPass() = default;

bool frameScanPass::fSetup() {
    if (mDocument != nullptr) {
        mDocument->aScan().fReset();
    }
    return CreateMif(mIndex.aValue());
}

const bFile& frameScanPass::FileToScan() {
    return mDocument != nullptr ? mDocument->TempFile() : mNoFile;
}

bool frameScanPass::fInBodyText() const {
    return mContext == stTextFlow && mInBodyText && !mInNotes;
}

bool frameScanPass::fInFrameText() const {
    return mContext == stTextFlow && mInFrameText && !mInNotes;
}

void frameScanPass::fRegisterLink(const bString& link) {
    if (mScanInfo == nullptr) {
        return;
    }
    if (fInBodyText()) {
        mScanInfo->BodyLinkTargets().fInsert(link, mParaUnique);
    } else if (fInFrameText()) {
        fAddFrameTag(link, mParaUnique.aValue());
    } else if (fInTable()) {
        fAddTblTag(link, mParaUnique.aValue());
    } else if (fInNotes()) {
        fAddFNoteTag(link, mParaUnique.aValue());
    }
}

void frameScanPass::fAddFrame(int frameId, int unique) {
    auto& record = mFrameRecords[frameId];
    if (record == nullptr) {
        record = std::make_unique<vdtNameTypeList>();
        record->Name() = decimal(unique);
    }
}

void frameScanPass::fAddImportedFile(const bFile& file, int frameId) {
    const auto found = mFrameRecords.find(frameId);
    if (found != mFrameRecords.end()) {
        found->second->ImportedFiles().fInsert(file);
    }
}

void frameScanPass::fAddImportedFacet(int frameId, const bString& facet) {
    const auto found = mFrameRecords.find(frameId);
    if (found != mFrameRecords.end()) {
        found->second->ImportedFacets().fInsert(facet);
    }
}

void frameScanPass::fAddFrameTag(const bString& link, int paragraph) {
    if (paragraph == 0) {
        mPendingFrameLinks.fInsert(link);
    } else if (mScanInfo != nullptr) {
        targetsOf(mScanInfo->FrameLinkTargets(), mFrameID.aValue()).fInsert(link, bInt(paragraph));
    }
}

void frameScanPass::fAddTblTag(const bString& link, int paragraph) {
    if (paragraph == 0) {
        mPendingTblLinks.fInsert(link);
    } else if (mScanInfo != nullptr) {
        targetsOf(mScanInfo->TableLinkTargets(), mTblID.aValue()).fInsert(link, bInt(paragraph));
    }
}

void frameScanPass::fAddFNoteTag(const bString& link, int paragraph) {
    if (mScanInfo != nullptr) {
        targetsOf(mScanInfo->FNoteLinkTargets(), mCurFNoteID.aValue())
            .fInsert(link, bInt(paragraph));
    }
}

void frameScanPass::fAddOwnTarget(bHashbIntbHbSbI& maps, std::vector<std::pair<int, int>>& own,
                                  const bInt& holder, int paragraph) {
    // The holder's entry, as storing the target would make it; the paragraphs of one holder
    // mostly come one after the other, and its entry is never taken out during the scan.
    if (own.empty() || own.back().first != holder.aValue()) {
        targetsOf(maps, holder.aValue());
    }
    own.emplace_back(holder.aValue(), paragraph);
}

void frameScanPass::fAddMarkerName(const char* name) {
    if (mDocument != nullptr) {
        mDocument->aScan().Styles().Markers().fInsert(bString(name));
    }
}

void frameScanPass::Condition_End(const bString& tag, MIFKeyword state) {
    if (mContext == stConditionCatalog && !tag.isNull()) {
        mConditionCatalog.fInsert(tag, bInt(state == kwCShown ? 1 : 0));
    }
}

void frameScanPass::Conditional_End(const bSetbString& tags) {
    if (mTableTail != nullptr) {
        mTableTail->fConditions(tags);
    }
    if (mApplyConditions) {
        mTextConditions = tags;
    }
    bSetbStringIter walk(const_cast<bSetbString&>(tags));
    while (const auto* tag = static_cast<const bString*>(walk())) {
        mUsedConditionTags.fInsert(*tag);
    }
}

void frameScanPass::XRefFormat_End(const bString& name, const bString& definition) {
    mXRefFormats.fInsert(name, definition);
}

void frameScanPass::XRef_XRefName(const bString& name) {
    mUsedXRefFormats.fInsert(name);
}

void frameScanPass::Para_Unique2(int unique) {
    if (mCurFNoteStart.aValue() == 0) {
        mCurFNoteStart = unique;
    }
}

bool frameScanPass::CollectedNames::fRepeats(bool inBodyNow, int tableNow, const bString& nameNow,
                                             const bString& familyNow) {
    if (valid && inBody == inBodyNow && table == tableNow && name.view() == nameNow.view() &&
        family.view() == familyNow.view()) {
        return true;
    }
    valid = true;
    inBody = inBodyNow;
    table = tableNow;
    name = nameNow;
    family = familyNow;
    return false;
}

void frameScanPass::fCollectRun() {
    const bString& name = mCharFormatName;
    const bString& family = mCurFontFamily;
    const bool inBody = fInBodyText() || fInNotes();
    if (!inBody && !fInTable()) {
        return;
    }
    const int table = inBody ? 0 : mTblID.aValue();
    if (mLastRun.fRepeats(inBody, table, name, family)) {
        return;
    }
    if (inBody) {
        if (!name.isNull()) {
            mScannedCharNames.fInsert(name);
        }
        if (!family.isNull()) {
            mScannedFontFamilies.fInsert(family);
        }
    } else {
        if (!name.isNull()) {
            namesOf(mTblCharNames, mTblID.aValue()).fInsert(name);
        }
        if (!family.isNull()) {
            namesOf(mTblFontFamilies, mTblID.aValue()).fInsert(family);
        }
    }
}

void frameScanPass::ParaLine_End() {
    fCollectRun();
}

void frameScanPass::Font_End2() {
    fCollectRun();
}

void frameScanPass::fAddPendingLinks(const bSlistbString& pending,
                                     void (frameScanPass::*add)(const bString&, int), int unique) {
    // Without a Unique every waiting link would only wait again, in the list being walked.
    if (unique == 0) {
        return;
    }
    bSlistbStringIter walk(const_cast<bSlistbString&>(pending));
    while (const auto* link = static_cast<const bString*>(walk())) {
        (this->*add)(*link, unique);
    }
}

void frameScanPass::fAwaitAfreshParagraph() {
    if (mTailsAwaiting.empty()) {
        return;
    }
    if (mParaUniqueSeen && mParaFormatSeen) {
        if (!mInTable) {
            mTailsAwaiting.clear();
            mTailChain = -1;
        }
        return;
    }
    // What it takes over goes no further than the next paragraph while its text reaches no
    // page (master and reference page text) and no format it adds depends on it. A table's
    // text reaches one when the table is converted, which only the conversion knows: the
    // table joins the chain of the tables waiting.
    const bool reaches = fInBodyText() || fInNotes() || fInFrameText() || mParaFormatFromState;
    if (!reaches && mTableTail != nullptr && mScanInfo != nullptr && mTailChain >= 0) {
        std::vector<int>& chain = mScanInfo->TailChains()[static_cast<std::size_t>(mTailChain)];
        const int table = mTblUnique.aValue();
        if (chain.empty() || chain.back() != table) {
            chain.push_back(table);
        }
        return;
    }
    if (reaches || mContext == stTbls || mTableTail != nullptr) {
        for (frameTableTail* tail : mTailsAwaiting) {
            tail->fBlock();
        }
        mTailsAwaiting.clear();
        mTailChain = -1;
    }
}

void frameScanPass::Tbl_End() {
    if (mTableTail == nullptr || mScanInfo == nullptr) {
        return;
    }
    std::vector<std::vector<int>>& chains = mScanInfo->TailChains();
    if (mTailChain < 0) {
        mTailChain = static_cast<int>(chains.size());
        chains.emplace_back();
    }
    mTableTail->chain = mTailChain;
    mTableTail->from = chains[static_cast<std::size_t>(mTailChain)].size();
    mTailsAwaiting.push_back(mTableTail);
}

void frameScanPass::Para_End2() {
    fAwaitAfreshParagraph();
    const bString& scope = CurParaScopeTag();
    const int unique = mParaUnique.aValue();
    const bool inBody = fInBodyText() || fInNotes();
    if ((inBody || fInTable()) && !scope.isNull()) {
        const int table = inBody ? 0 : mTblID.aValue();
        static const bString noFamily;
        if (!mLastParaName.fRepeats(inBody, table, scope, noFamily)) {
            if (inBody) {
                mScannedParaNames.fInsert(scope);
            } else {
                namesOf(mTblParaNames, table).fInsert(scope);
            }
        }
    }
    if (mScanInfo != nullptr) {
        frameScanInfo& scan = *mScanInfo;
        if (fInBodyText()) {
            // The conversion leaves out a paragraph whose every piece of content is hidden; one
            // of text alone is no paragraph of the record either, so no page file starts at it.
            if (!(mParaTextHidden && !mParaTextShown && !mParaHoldsMore)) {
                fRecordBodyParagraph(unique, scope);
            }
        } else if (fInFrameText()) {
            scan.FrameParas().fPut(unique, mFrameID.aValue(), false);
            // A paragraph without a Unique has no target of its own: a link to it could land
            // nowhere.
            if (unique != 0) {
                fAddOwnTarget(scan.FrameLinkTargets(), scan.OwnFrameTargets(), mFrameID, unique);
            }
            fAddPendingLinks(mPendingFrameLinks, &frameScanPass::fAddFrameTag, unique);
        } else if (fInTable()) {
            scan.TableParas().fPut(unique, mTblID.aValue(), false);
            if (unique != 0) {
                fAddOwnTarget(scan.TableLinkTargets(), scan.OwnTableTargets(), mTblID, unique);
            }
            fAddPendingLinks(mPendingTblLinks, &frameScanPass::fAddTblTag, unique);
        }
        if (fInNotes()) {
            scan.FNoteParas().fPut(unique, mCurFNoteID.aValue(), false);
            fAddOwnTarget(scan.FNoteLinkTargets(), scan.OwnFNoteTargets(), mCurFNoteID, unique);
            scan.FNoteParaTags().fInsert(mCurFNoteID, CurPgfTag());
        }
    }
    mParaTextShown = false;
    mParaTextHidden = false;
    mParaHoldsMore = false;
    // Links that waited in a paragraph without a Unique have no paragraph to land on: they go
    // with it. Mostly none wait, and emptying an empty list still costs a walk.
    if (!mPendingFrameLinks.isEmpty()) {
        mPendingFrameLinks.clearAndDestroy();
    }
    if (!mPendingTblLinks.isEmpty()) {
        mPendingTblLinks.clearAndDestroy();
    }
}

void frameScanPass::fRecordBodyParagraph(int unique, const bString& scope) {
    if (!mScanInfo->BodyParaScopes().fInsert(unique, scope)) {
        const bString message = bAppInfo().fGenMessage(
            kMsgMifParaUniqueTwice, vdtMsg::sfShownPath(mDocument->FileInfo().aAbsPath()),
            // The Unique as the MIF writes it: the id it gives has no sign.
            bString((mParaUniqueNegative ? "-" : "") + std::to_string(unique)));
        bAppInfo().fLogMsg(message, bInt(2));
        return;
    }
    // Its own target follows from the order (frameScanInfo::fEachBodyLinkTarget).
    mScanInfo->BodyParaOrder().fInsert(unique);
    mDocument->aScan().ParaCounts().fInsert(scope);
}

bString frameScanPass::sfContainerKey(char kind, int id) {
    return bString(std::string(1, kind) + std::to_string(id));
}

void frameScanPass::fAddContainer(char kind, int id, const bInt& table) {
    const bString key = sfContainerKey(kind, id);
    if (fInFrameText()) {
        mScanInfo->Containers().fInsert(key, sfContainerKey('A', mFrameID.aValue()));
    } else if (fInTable()) {
        mScanInfo->Containers().fInsert(key, sfContainerKey('T', table.aValue()));
    }
}

void frameScanPass::ParaLine_AFrame(int frameId) {
    mParaHoldsMore = true;
    if (mScanInfo == nullptr) {
        return;
    }
    frameScanInfo& scan = *mScanInfo;
    scan.FrameAnchors().fInsert(bInt(frameId), mParaUnique);
    fAddContainer('A', frameId, mTblID);
    if (fInBodyText() || fInNotes()) {
        scan.BodyFrames().fInsert(bInt(frameId));
    }
    if (fInBodyText() || fInTable() || fInNotes()) {
        scan.PlacedFrameAnchors().fInsert(bInt(frameId), mParaUnique);
    }
}

void frameScanPass::ParaLine_ATbl1(int tableId) {
    mParaHoldsMore = true;
    if (mScanInfo == nullptr) {
        return;
    }
    frameScanInfo& scan = *mScanInfo;
    scan.TableAnchors().fInsert(bInt(tableId), mParaUnique);
    // The anchored table is current by now: the table whose cell holds the anchor is the one
    // kept aside while it is.
    fAddContainer('T', tableId, mEnclosingTblID);
    if (fInBodyText() || fInNotes()) {
        scan.BodyTables().fInsert(bInt(tableId));
    }
}

void frameScanPass::ParaLine_FNote(int footnoteId) {
    mParaHoldsMore = true;
    fBlockTableTail();
    if (mScanInfo == nullptr) {
        return;
    }
    frameScanInfo& scan = *mScanInfo;
    const bInt id(footnoteId);
    scan.FNoteAnchors().fInsert(id, mParaUnique);
    if (fInBodyText() || fInTable() || fInNotes()) {
        fAddMarkerName("Footnote");
        fAddMarkerName("Footnote Number");
        if (mFNoteStarts.fLookup(id)) {
            scan.FNoteFirstParas().fInsert(id, mFNoteStarts.aValue());
            scan.FNoteRefParas().fInsert(id, mParaUnique);
        }
    }
}

void frameScanPass::Notes_Begin2() {
    // Every text flow and table cell has its Notes, mostly without a footnote.
    if (!mFNoteStarts.isEmpty()) {
        mFNoteStarts.clearAndDestroy();
    }
}

void frameScanPass::FNote_Begin(int footnoteId) {
    mCurFNoteID = footnoteId;
    mCurFNoteStart = 0;
}

void frameScanPass::FNote_End() {
    // An id that Notes lists twice keeps its first footnote, whose text the conversion keeps:
    // the reference links to that one.
    if (!mFNoteStarts.fContains(mCurFNoteID)) {
        mFNoteStarts.fInsert(mCurFNoteID, mCurFNoteStart);
    }
}

frameTableTail* frameScanPass::fTableTailFor(int unique) {
    return mScanInfo != nullptr ? &mScanInfo->fTableTail(unique) : nullptr;
}

void frameScanPass::Row_Begin() {
    if (mTableTail != nullptr) {
        mTableTail->fRowBegin();
    }
}

void frameScanPass::Row_End() {
    if (mTableTail != nullptr) {
        mTableTail->fRowEnd();
    }
    // Condition tags apply to one row, as the conversion reads them.
    fClearTextConditions();
}

void frameScanPass::CellContent_Begin() {
    if (mTableTail != nullptr) {
        mTableTail->fCellBegin();
    }
}

void frameScanPass::CellContent_End(int columns, int rows) {
    if (mTableTail != nullptr) {
        mTableTail->fCellEnd(columns, rows);
    }
}

void frameScanPass::Unconditional() {
    if (mTableTail != nullptr) {
        mTableTail->fConditions(bSetbString());
    }
    fClearTextConditions();
}

void frameScanPass::TextFlow_End() {
    fClearTextConditions();
}

void frameScanPass::Tbl_Unique() {
    // The table's own tag, never one left over from the table before: a table whose tag comes
    // after its Unique is recorded at its tag.
    if (mScanInfo != nullptr && mTblTags.fLookup(mTblID)) {
        mScanInfo->TableTags().fInsert(mTblID, mTblTags.aValue());
    }
}

void frameScanPass::Tbl_TblTag2() {
    fBlockTableTail();
    if (mInTable) {
        Tbl_Unique();
    }
}

void frameScanPass::Frame_Unique(int frameId, int unique) {
    fAddFrame(frameId, unique);
    if (mScanInfo != nullptr) {
        mScanInfo->FrameUniques().fInsert(bInt(frameId), bInt(unique));
    }
}

void frameScanPass::Frame_End(int frameId, bool hasObjects, MIFKeyword, MIFKeyword) {
    const auto found = mFrameRecords.find(frameId);
    if (found != mFrameRecords.end()) {
        found->second->HasCallOuts() = hasObjects ? 1 : 0;
    }
}

void frameScanPass::ImportObject_ImportObFileDI(const bString& path, int frameId, int) {
    // The path is relative to the MIF, which lies in the temporary folder.
    bFile file;
    frameConvertDIString(path, file, mProject.fTempFolder(), aMIFTextUTF8());
    fAddImportedFile(file, frameId);
}

void frameScanPass::ImportImageDump_Begin() {
    fAddImportedFacet(mFrameID.aValue(), bString("svg"));
}

void frameScanPass::Marker_End() {
    fBodyText();
    fBlockTableTail();
    bString xref;
    ParseXRefLinkTag(mMarkerText, xref);
    const bString markerLink =
        linkString(frameLinks::eMarkerUnique, decimal(mMarkerUnique.aValue()));
    const bool hyperTag = mMarkerTypeName.fIsEqual(HyperTag);
    const bool xrefTag = mMarkerTypeName.fIsEqual(XRefTag);
    if (listedMarker(mMarkerTypeName) && mDocument != nullptr) {
        mDocument->aScan().Styles().Markers().fInsert(mMarkerTypeName);
    }
    if (hyperTag) {
        bString file;
        frameLinks named;
        bool isURL = false;
        ParseHypertextFileAndTag(mMarkerText, file, named, isURL);
        fRegisterLink(named.aLinkString());
    } else if (xrefTag) {
        fRegisterLink(linkString(frameLinks::eXRefTag, xref));
    }
    fRegisterLink(markerLink);
}

void frameScanPass::XRef_XRefSrcText(const bString& text) {
    if (fInBodyText() || fInFrameText() || fInTable() || fInNotes()) {
        ParseXRefLinkTag(text, mXRefSrcTag);
    }
}

void frameScanPass::XRef_XRefSrcFile(const bString&) {
    if (!(fInBodyText() || fInFrameText() || fInTable() || fInNotes())) {
        return;
    }
    const bool tag = !mXRefSrcTag.isNull();
    if (fInFrameText()) {
        fAddMarkerName(tag ? "Image X-Ref Goto File&Tag" : "Image X-Ref Goto File");
    } else {
        fAddMarkerName(tag ? "X-Ref Goto File&Tag" : "X-Ref Goto File");
    }
}

void frameScanPass::XRef_End() {
    fBodyText();
    fBlockTableTail();
    fRegisterLink(linkString(frameLinks::eXRefUnique, decimal(mXRefUnique.aValue())));
}

void frameScanPass::XRefEnd() {
    if (fInBodyText() || fInTable() || fInNotes()) {
        fAddMarkerName("X-Ref End");
    } else if (fInFrameText()) {
        fAddMarkerName("Image X-Ref End");
    }
}

void frameScanPass::RubiComposite_End(const bString&, const bString&) {
    mParaHoldsMore = true;
    fBlockTableTail();
    if (fInTable() || fInBodyText() || fInNotes()) {
        fAddMarkerName("RubiComposite");
    }
}

void frameScanPass::Element_Unique(int unique) {
    mParaHoldsMore = true;
    fBlockTableTail();
    fRegisterLink(linkString(frameLinks::eElementUnique, decimal(unique)));
}

void frameScanPass::Element_Attribute(const bString& name, const bString& value) {
    if (idAttribute(name) && !value.isNull()) {
        fRegisterLink(linkString(frameLinks::eXRefTag, value));
    }
}

void frameScanPass::TextRect_ShapeRect(int textRectId, const bFloat& x, const bFloat& y,
                                       const bFloat& width, const bFloat& height) {
    if (mContext != stAFrames || mScanInfo == nullptr) {
        return;
    }
    const bInt id(textRectId);
    entryOf<bHashbIntbSetbInt, bSetbInt>(mScanInfo->FrameTextRects(), mFrameID).fInsert(id);
    mScanInfo->TextRectGeometry().fDelete(id);
    mScanInfo->TextRectGeometry().fInsert(id, frameTextRectInfo(x, y, width, height));
}

void frameScanPass::ElementDef_End(const bString& tag,
                                   const bHashbStringbString& attributeDefinitions,
                                   const bString&) {
    if (mScanInfo != nullptr && !tag.isNull() && !attributeDefinitions.isEmpty()) {
        mScanInfo->ElementDefs().fInsert(tag, attributeDefinitions);
    }
}
