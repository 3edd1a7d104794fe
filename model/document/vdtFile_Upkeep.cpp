// The upkeep of a document between its file on disk and its stored tables: the temporary MIF,
// the page files a scan yields, what FrameMaker must apply before a scan is usable, and the
// removal of generated output.
#include <string>
#include <utility>
#include <vector>

#include "document/vdtFile.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyle_Data.h"

namespace {

constexpr std::int32_t splitAlways = 0x08;
constexpr std::int32_t splitAfterPlain = 0x40;

// The mapping categories in the mappings' member order; the scan names each by the same token.
constexpr vdtFSToken::Tokens mappingCategories[] = {vdtFSToken::eParagraphs,
                                                    vdtFSToken::eCharacters, vdtFSToken::eMarkers,
                                                    vdtFSToken::eTables, vdtFSToken::eFonts};

// Whether a scanned cross-reference definition differs from the wanted one. An empty definition
// travels to FrameMaker as one blank, so a wanted empty one matches a scanned " ".
bool definitionDiffers(const bString& wanted, const bString& found) {
    // The exception runs one way only: a wanted empty text accepts a found " ", but a wanted " "
    // against a found empty text still counts as different.
    return wanted.view() != found.view() && !(wanted.isNull() && found.view() == " ");
}

}  // namespace

void vdtFile::fSyncScan(vdtFileSet& project) {
    // The mappings go first because fSyncNewFiles translates each paragraph through them to decide
    // where pages split. The generated-file records follow the page files so that they are handed
    // a document whose page list is already rebuilt.
    Mappings().fSyncScan(project, *this);
    fSyncNewFiles();
    ExternFiles().fSyncScan(project, *this);
    Conditions().fSyncScan(aScan().Conditions(), project);
    fSyncXRefFormats(aScan().XRefFormats(), project);
    // Cleared last, so a step that throws leaves the document still marked for synchronisation.
    fSetNeedsSync(false);
}

void vdtFile::fSyncXRefFormats(const bHashbStringbString& scanned, vdtFileSet& project) {
    // Row 0 is read below as the defaults document, so an empty project leaves the formats
    // untouched and unsorted.
    if (project.Files().aRows() == 0) {
        return;
    }
    vdtFile& defaults = project.Files().Data().fAt(0);
    vdtOrderedHash& own = aXRefFormats();
    const vdtOrderedHash& defaultFormats = defaults.aXRefFormats();
    vdtpEachPair<bString>(scanned, [&](const bString& name, const bString& definition) {
        // A format the document already holds keeps its definition even when the scan found
        // another; fNeedToSetXRefFormats reports that difference.
        if (own.fContains(name)) {
            return;
        }
        own.fInsert(name, defaultFormats.fLookup(name) ? defaultFormats.fValue() : definition);
    });
    std::vector<vdtFile*> documents{this};
    for (vdtFile* learner :
         {&defaults, &project.DefaultsFirstFile(), &project.DefaultsLastFile()}) {
        // When this document is itself one of the defaults documents, it took in the scanned
        // formats above and is already queued for sorting.
        if (learner != this) {
            learner->aXRefFormats().fAddAndOrReplaceEntries(true, false, scanned);
            documents.push_back(learner);
        }
    }
    for (vdtFile* document : documents) {
        document->aXRefFormats().fSort();
    }
}

void vdtFile::fRemoveExtraMappings() {
    for (const vdtFSToken::Tokens token : mappingCategories) {
        const vdtFSToken category(token);
        vdtMappings_Entry* table = Mappings().fEntry(category);
        const vdtScan_Styles_Set* scanned = aScan().Styles().fEntry(category);
        // A category without a scanned set is left as it is rather than emptied.
        if (table != nullptr && scanned != nullptr) {
            table->fRemoveExtras(*scanned);
        }
    }
}

void vdtFile::fRemoveUnmappedMappings() {
    for (const vdtFSToken::Tokens token : mappingCategories) {
        if (vdtMappings_Entry* table = Mappings().fEntry(vdtFSToken(token))) {
            table->fRemoveUnmapped();
        }
    }
}

void vdtFile::fUpdateMappings(const vdtMappings& before, const vdtMappings& after,
                              const bool& addNew) {
    for (const vdtFSToken::Tokens token : mappingCategories) {
        const vdtFSToken category(token);
        const vdtMappings_Entry* was = before.fEntry(category);
        const vdtMappings_Entry* now = after.fEntry(category);
        if (now == nullptr) {
            continue;
        }
        // Collects only what the edit changed. With A to X and B to Y before, and A to X, B to Z
        // and C to W after, it holds B to Z and C to W. A source missing from the later table is
        // not noticed, so this never removes a mapping.
        bHashbStringbString changed;
        for (int row = 0; row < now->aRows(); ++row) {
            const bString& source = now->fNameAt(row);
            if (!now->Hash().fLookup(source)) {
                continue;
            }
            // Copied out because fValue reads the result of the latest lookup, and the next lookup
            // may run on the same table when both arguments are the same object.
            const bString target = now->Hash().fValue();
            if (was != nullptr && was->Hash().fLookup(source) &&
                was->Hash().fValue().view() == target.view()) {
                continue;
            }
            changed.fInsert(source, target);
        }
        Mappings().fUpdateEntries(category, changed, addNew);
    }
}

void vdtFile::fUpdateConditions(const vdtConditions& before, const vdtConditions& after,
                                const bool& addNew) {
    vdtConditions collected;
    collected.fConstruct();
    // Both arrays list Show before Hide, and the index g pairs them, so their order must stay the
    // same.
    const std::pair<const vdtConditions_Entry*, const vdtConditions_Entry*> groups[] = {
        {&before.Show(), &after.Show()}, {&before.Hide(), &after.Hide()}};
    vdtConditions_Entry* targets[] = {&collected.Show(), &collected.Hide()};
    for (std::size_t g = 0; g < 2; ++g) {
        const auto [was, now] = groups[g];
        for (int row = 0; row < now->aRows(); ++row) {
            const bString& name = now->fNameAt(row);
            int value = 0;
            int old = 0;
            // The comparison stays within one group. A name that moved from Hide to Show is absent
            // from the earlier Show group, so it is collected for Show even if its flag is
            // unchanged.
            if (!now->fValueOf(name, value) || (was->fValueOf(name, old) && old == value)) {
                continue;
            }
            auto* key = new bString(name);
            auto* flag = new bInt(value);
            // A result of 0 means the group did not take the pair, so both objects still belong to
            // this function and are freed here.
            if (targets[g]->fInsertData(key, flag) == 0) {
                delete key;
                delete flag;
            }
        }
    }
    Conditions().fAddAndOrReplaceEntries(addNew, true, collected);
}

void vdtFile::fUpdateXREFs(const vdtOrderedHash& formats) {
    aXRefFormats() = formats;
}

void vdtFile::fAddAndOrReplaceXREFs(bool add, bool replace, const vdtOrderedHash& formats) {
    aXRefFormats().fAddAndOrReplaceEntries(add, replace, formats);
}

bool vdtFile::fValidateTempFile() {
    // Both tests compare the stored settings with the last scan. After an empty scan neither finds
    // anything to apply, and the decision rests on the files alone.
    if (fNeedToSetConditions() || fNeedToSetXRefFormats()) {
        return false;
    }
    // A copy reads the file's status as it is made: the copies are the files as they are now.
    const bFile document(FileInfo());
    const bFile temp(TempFile());
    if (document.aNotFound() || temp.aNotFound()) {
        return false;
    }
    // Only a strictly newer document rules the MIF out; equal times let it be reused.
    if (document.aModTime() > temp.aModTime()) {
        return false;
    }
    // This asks the stored TempFile, not the copy made above, since the copy has just read the
    // present status and could not reveal a change. The flag is only ever set here, never cleared.
    if (!TempFile().isCurrent()) {
        fSetNeedsScan(true);
    }
    return true;
}

void vdtFile::fDeleteTempFile(const vdtRemovalFolders& folders) const {
    if (TempFile() == FileInfo()) {
        return;
    }
    vdtpRemoveInFolders(TempFile(), folders);
}

bool vdtFile::fNeedToSetConditions() const {
    bool needed = false;
    const vdtConditions& groups = Conditions();
    vdtpEachPair<bInt>(aScan().Conditions(), [&](const bString& name, const bInt& state) {
        // Membership decides, not the flag stored with the name. Show is tested first, so a name
        // in both groups counts as one to be shown. A scanned state of 0 means hidden.
        if (groups.Show().fRowOf(name) >= 0) {
            needed = needed || state.aValue() == 0;
        } else if (groups.Hide().fRowOf(name) >= 0) {
            needed = needed || state.aValue() != 0;
        } else {
            needed = true;
        }
    });
    return needed;
}

// An empty result does not mean that nothing needs applying: conditions to be hidden, and those in
// neither group, count only in fNeedToSetConditions.
void vdtFile::fHiddenConditionsToShow(bSlistbString& names) const {
    const vdtConditions_Entry& show = Conditions().Show();
    const vdtHash_bString_bInt& scanned = aScan().Conditions();
    for (int row = 0; row < show.aRows(); ++row) {
        const bString& name = show.fNameAt(row);
        if (scanned.fLookup(name) && scanned.fValue().aValue() == 0) {
            names.fInsert(name);
        }
    }
}

bool vdtFile::fShowsText(const bSetbString& tags) const {
    if (tags.isEmpty()) {
        return true;
    }
    const vdtConditions_Entry& show = Conditions().Show();
    bSetbStringIter walk(const_cast<bSetbString&>(tags));
    while (const RWCollectable* tag = walk()) {
        // Receives the flag but is not examined; a tag that Show holds with a flag of 0 counts
        // too.
        int value = 0;
        if (show.fValueOf(*static_cast<const bString*>(tag), value)) {
            return true;
        }
    }
    return false;
}

bool vdtFile::fNeedToSetXRefFormats() const {
    bool needed = false;
    const vdtOrderedHash& wanted = aXRefFormats();
    vdtpEachPair<bString>(aScan().XRefFormats(), [&](const bString& name, const bString& found) {
        needed = needed || (wanted.fLookup(name) && definitionDiffers(wanted.fValue(), found));
    });
    return needed;
}

void vdtFile::fDifferingXRefFormats(bSlistbString& names) const {
    const bHashbStringbString& scanned = aScan().XRefFormats();
    vdtOrderedHashIter walk(aXRefFormats());
    while (walk.fAdvance()) {
        if (scanned.fLookup(walk.fKey()) && definitionDiffers(walk.fValue(), scanned.aValue())) {
            names.fInsert(walk.fKey());
        }
    }
}

void vdtFile::fSyncNewFiles() {
    // Destroys the old entries as well as unlinking them, so repeated synchronisation does not
    // pile up pages and no pointer to an earlier entry may be kept across this call.
    aScan().Files().NewFiles().clearAndDestroy();
    // Page "0" exists even when the scan holds no paragraphs.
    fInsertNewFile(0);
    int n = 1;
    bool notFirst = false;
    bool previousPlain = false;
    const vdtFSToken paragraphs(vdtFSToken::eParagraphs);
    const bSlistbString& paragraphNames = aScan().ParaCounts();
    for (std::size_t i = 0; i < paragraphNames.entries(); ++i) {
        const auto* name = dynamic_cast<const bString*>(paragraphNames.at(i));
        if (name == nullptr) {
            continue;
        }
        bString styleName;
        const vdtStyle_Data& style = fTranslateStyles(paragraphs, *name, styleName);
        // Paragraph options 0x08, 0, 0x40, 0x40, 0x08 give pages "0", "1" and "2": the first
        // cannot split, the third follows a plain paragraph, the fourth follows a heading, and the
        // last splits regardless.
        if (fDoesPageSplit(style, notFirst, previousPlain)) {
            fInsertNewFile(n++);
        }
        notFirst = true;
    }
}

void vdtFile::fInsertNewFile(int n) {
    vdtNameTypeList item;
    item.Name() = bString(std::to_string(n));
    aScan().Files().NewFiles().fInsert(item);
}

bool vdtFile::fDoesPageSplit(const vdtStyle_Data& style, const bool& notFirst,
                             bool& previousPlain) {
    const std::int32_t options = style.Options().aValue();
    const bool afterPlain = (options & splitAfterPlain) != 0;
    const bool always = (options & splitAlways) != 0;
    const bool split = (previousPlain && afterPlain) || (notFirst && always);
    // Must follow the computation of split, which needs the previous paragraph's value. A
    // paragraph with bit 0x08 is not plain either, so one with only 0x40 straight after it stays
    // on the same page.
    previousPlain = !afterPlain && !always;
    return split;
}

void vdtFile::fRemoveGeneratedFiles(const vdtRemovalFolders& folders) const {
    const int tables = static_cast<int>(ExternFiles().Selection().Data().fEntries());
    for (int i = 0; i < tables; ++i) {
        if (const vdtExternFiles_Entry* table = ExternFiles().fSelect(i)) {
            fRemoveGenerated(*table, folders);
        }
    }
}

void vdtFile::fRemoveGeneratedNewFiles(const vdtRemovalFolders& folders) const {
    fRemoveGenerated(ExternFiles().NewFiles(), folders);
}

void vdtFile::fRemoveGeneratedAnchoredFrames(const vdtRemovalFolders& folders) const {
    fRemoveGenerated(ExternFiles().AnchoredFrames(), folders);
}

void vdtFile::fRemoveGenerated(const vdtExternFiles_Entry& table,
                               const vdtRemovalFolders& folders) const {
    for (int row = 0; row < table.aRows(); ++row) {
        // Rows without a record are passed over, and the rows themselves stay in the table; only
        // output files are removed.
        if (const vdtExternFile_Data* record = table.fRecordAt(row)) {
            record->fRemoveOutputFile(folders);
        }
    }
}
