// The scan pass's cleanup: which frames and tables body text uses, and the hand-over of the
// inventory to the document and the project.
#include <charconv>
#include <string>
#include <unordered_set>

#include "document/vdtFile.h"
#include "passes/frameScanPass.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameScanInfo.h"
#include "scaninfo/frameSyncScanInfo.h"

namespace {

// Moves every name of `names` into the scanned set, an equal name there giving way.
void moveNames(const bSetbString& names, vdtScan_Styles_Set& into) {
    bSetbStringIter walk(const_cast<bSetbString&>(names));
    while (const auto* name = static_cast<const bString*>(walk())) {
        into.fDelete(*name);
        into.fInsert(*name);
    }
}

}  // namespace

bool frameScanPass::fUsedThroughContainers(const bString& start) const {
    // Containers come from the document, so they may form a ring: a key met twice ends the
    // walk.
    const bHashbStringbString& containers = mScanInfo->Containers();
    std::unordered_set<std::string> visited{std::string(start.view())};
    bString key = start;
    while (containers.fLookup(key)) {
        const bString container = containers.aValue();
        if (!container.view().starts_with('T')) {
            // Inside an anchored frame, or a key of no known form: the frame's text becomes
            // part of an image, so nothing in it counts.
            return false;
        }
        if (!visited.insert(std::string(container.view())).second) {
            return false;
        }
        if (!containers.fLookup(container)) {
            const std::string_view digits = container.view().substr(1);
            int id = 0;
            const auto [end, failure] =
                std::from_chars(digits.data(), digits.data() + digits.size(), id);
            return failure == std::errc() && end == digits.data() + digits.size() &&
                   mScanInfo->BodyTables().fContains(bInt(id));
        }
        key = container;
    }
    return false;
}

void frameScanPass::fReconcileAFramesOrATables(bool frames, const bHashbIntbInt& ids,
                                               std::set<int>& used) const {
    if (mScanInfo == nullptr) {
        return;
    }
    const bSetbInt& body = frames ? mScanInfo->BodyFrames() : mScanInfo->BodyTables();
    bHashbIntbIntIter walk(const_cast<bHashbIntbInt&>(ids));
    while (const auto* id = static_cast<const bInt*>(walk())) {
        if (body.fContains(*id) ||
            fUsedThroughContainers(sfContainerKey(frames ? 'A' : 'T', id->aValue()))) {
            used.insert(id->aValue());
        }
    }
}

void frameScanPass::fReconcileTagsInTables(const bHashbIntbSetbString& namesByTable,
                                           bSetbString& names) const {
    if (mScanInfo == nullptr) {
        return;
    }
    bTypedHashIter<bHashbIntbSetbString> walk(const_cast<bHashbIntbSetbString&>(namesByTable));
    while (const auto* id = static_cast<const bInt*>(walk())) {
        if (!mScanInfo->BodyTables().fContains(*id) &&
            !fUsedThroughContainers(sfContainerKey('T', id->aValue()))) {
            continue;
        }
        bSetbStringIter names_walk(*static_cast<bSetbString*>(walk.value()));
        while (const auto* name = static_cast<const bString*>(names_walk())) {
            names.fInsert(*name);
        }
    }
}

void frameScanPass::fMoveNames() {
    vdtScan_Styles& styles = mDocument->aScan().Styles();
    const struct {
        const bSetbString& scanned;
        const bHashbIntbSetbString& byTable;
        vdtScan_Styles_Set& into;
    } categories[] = {
        {mScannedParaNames, mTblParaNames, styles.Paragraphs()},
        {mScannedCharNames, mTblCharNames, styles.Characters()},
        {mScannedFontFamilies, mTblFontFamilies, styles.Fonts()},
    };
    for (const auto& category : categories) {
        moveNames(category.scanned, category.into);
        bSetbString inTables;
        fReconcileTagsInTables(category.byTable, inTables);
        moveNames(inTables, category.into);
    }
}

void frameScanPass::fMoveConditionsAndFormats() {
    vdtScan& scan = mDocument->aScan();
    bSetbStringIter tags(mUsedConditionTags);
    while (const auto* tag = static_cast<const bString*>(tags())) {
        // A condition the catalog does not define counts as hidden.
        const bInt state = mConditionCatalog.fLookup(*tag) ? mConditionCatalog.aValue() : bInt(0);
        scan.Conditions().fDelete(*tag);
        scan.Conditions().fInsert(*tag, state);
    }
    bSetbStringIter formats(mUsedXRefFormats);
    while (const auto* name = static_cast<const bString*>(formats())) {
        if (mXRefFormats.fLookup(*name)) {
            scan.XRefFormats().fInsert(*name, mXRefFormats.aValue());
        }
    }
}

void frameScanPass::fMoveFramesAndTables() {
    vdtScan& scan = mDocument->aScan();
    std::set<int> frames;
    fReconcileAFramesOrATables(true, mScanInfo->FrameUniques(), frames);
    for (const int id : frames) {
        const auto found = mFrameRecords.find(id);
        if (found == mFrameRecords.end()) {
            continue;
        }
        mScanInfo->UsedFrameNames().fInsert(found->second->Name());
        scan.Files().AnchoredFrames().fInsertReference(found->second.release());
        mFrameRecords.erase(found);
    }
    std::set<int> tables;
    fReconcileAFramesOrATables(false, mTblUniques, tables);
    for (const int id : tables) {
        const bInt key(id);
        if (!mTblUniques.fLookup(key)) {
            continue;
        }
        // A table without a TblTag is the writer's content all the same: it is converted with
        // the style an unmapped format gets, and has no format to list for mapping.
        const bool tagged = mScanInfo->TableTags().fLookup(key);
        if (mScanInfo->UsedTableUniques().fInsert(mTblUniques.aValue()) && tagged &&
            !mScanInfo->TableTags().aValue().isNull()) {
            scan.Styles().Tables().fInsert(mScanInfo->TableTags().aValue());
        }
    }
}

void frameScanPass::fMergeIntoDefaults() {
    vdtSelection_Files& files = mProject.Files();
    if (mIndex.aValue() == 0 || files.aRows() == 0) {
        return;
    }
    vdtFile& defaults = files.Data().fAtIndex(0);
    defaults.Mappings().fAddAndOrReplaceEntries(true, false, mDocument->Mappings());
    defaults.Conditions().fAddAndOrReplaceEntries(true, false, mDocument->Conditions());
}

bool frameScanPass::fCleanup() {
    if (mDocument == nullptr || mScanInfo == nullptr) {
        return aMifReady();
    }
    fMoveNames();
    fMoveConditionsAndFormats();
    fMoveFramesAndTables();
    frameSyncScanInfo(mProject, *mDocument);
    mDocument->fRemoveExtraMappings();
    fMergeIntoDefaults();
    return aMifReady();
}
