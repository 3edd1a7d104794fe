// Settings a project takes from another project (its mappings, conditions, cross-reference
// formats, styles and character-map sets) or from the user's edits of a style set or of the
// character-map sets.
#include "charmaps/vdtCharMapSet.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"

namespace {

// Where a document of this project takes its entries from in the other project: the defaults
// documents from their counterparts, a document from the other's row 0, except that of several
// documents the first takes DefaultsFirstFile and the last DefaultsLastFile.
const vdtFile& counterpart(const vdtFileSet& other, int row, int rows) {
    // Documents are counted from row 1. With 5 rows, row 1 takes DefaultsFirstFile, row 4 takes
    // DefaultsLastFile, and rows 2 and 3 take the other's row 0. With 2 rows the single document
    // counts as neither first nor last and takes row 0.
    if (rows >= 3 && row == 1) {
        return other.DefaultsFirstFile();
    }
    if (rows >= 3 && row == rows - 1) {
        return other.DefaultsLastFile();
    }
    return other.Files().Data().fAt(0);
}

}  // namespace

void vdtFileSet::fImportMappings(const vdtFileSet& other, bool replace) {
    // Row 0 of both projects is used below, so each needs at least one row. An early return leaves
    // modified_ and the marks alone.
    if (&other == this || other.Files().aRows() == 0 || Files().aRows() == 0) {
        return;
    }
    const auto merge = [replace](vdtFile& into, const vdtFile& from, bool add) {
        into.Mappings().fAddAndOrReplaceEntries(add, replace, from.Mappings());
    };
    // These three defaults merges pass add as true; the loop over the documents passes false, so
    // there only the replace flag can be set.
    merge(DefaultsFirstFile(), other.DefaultsFirstFile(), true);
    merge(fDocument(0), other.fDocument(0), true);
    merge(DefaultsLastFile(), other.DefaultsLastFile(), true);
    const int rows = Files().aRows();
    for (int row = 1; row < rows; ++row) {
        merge(fDocument(row), counterpart(other, row, rows), false);
    }
    fMarkAllNeedSync();
    fMarkAllNeedConvertScan();
    fMarkAllFilesToGenerateAndSyncMacros();
    modified_ = true;
}

void vdtFileSet::fImportConditions(const vdtFileSet& other, bool replace) {
    if (&other == this || other.Files().aRows() == 0 || Files().aRows() == 0) {
        return;
    }
    const auto merge = [replace](vdtFile& into, const vdtFile& from, bool add) {
        into.Conditions().fAddAndOrReplaceEntries(add, replace, from.Conditions());
    };
    merge(DefaultsFirstFile(), other.DefaultsFirstFile(), true);
    merge(fDocument(0), other.fDocument(0), true);
    merge(DefaultsLastFile(), other.DefaultsLastFile(), true);
    for (int row = 1; row < Files().aRows(); ++row) {
        // Each document takes the other's row 0 here; the first and last have no source of their
        // own, as counterpart gives them for mappings.
        merge(fDocument(row), other.fDocument(0), false);
    }
    modified_ = true;
}

void vdtFileSet::fImportXRefFormats(const vdtFileSet& other, bool replace) {
    if (&other == this || other.Files().aRows() == 0) {
        return;
    }
    DefaultsFirstFile().fAddAndOrReplaceXREFs(true, replace,
                                              other.DefaultsFirstFile().aXRefFormats());
    const vdtOrderedHash& formats = other.fDocument(0).aXRefFormats();
    // The loop starts at row 0, so that row gets add false too; only DefaultsFirstFile above is
    // merged with add true.
    for (int row = 0; row < Files().aRows(); ++row) {
        fDocument(row).fAddAndOrReplaceXREFs(false, replace, formats);
    }
    modified_ = true;
}

void vdtFileSet::fImportStyles(const vdtFileSet& other, bool replace, int mode,
                               bool takeTemplateId) {
    if (&other == this || StyleSets().aRows() == 0 || other.StyleSets().aRows() == 0) {
        return;
    }
    vdtStyleSet& set = StyleSets().Data().fAt(0);
    set.fAddAndOrReplaceEntries(true, replace, mode, other.StyleSets().Data().fAt(0));
    // The change record of the set decides whether files are marked and the template id is taken,
    // while modified_ is set below either way.
    if (set.aChanges().aChanged()) {
        fMarkAllNeedSync();
        fMarkAllNeedConvertScan();
        fMarkAllFilesToGenerateAndSyncMacros();
        if (takeTemplateId) {
            InHouseTemplateID() = other.InHouseTemplateID();
        }
        // Cleared once the marks are made, so that the next import does not count these changes
        // again.
        set.aChanges().fReset();
    }
    modified_ = true;
}

void vdtFileSet::fImportCharMapSets(const vdtFileSet& other, bool replace) {
    if (&other == this) {
        return;
    }
    vdtSelection_CharMapSets& sets = CharMapSets();
    const vdtSelection_CharMapSets& theirs = other.CharMapSets();
    for (int at = 0; at < theirs.aRows(); ++at) {
        const vdtCharMapSet& set = theirs.Data().fAt(at);
        const int row = sets.index(set.Name());
        if (row < 0) {
            // A copy is inserted, so the other project keeps its own set. It goes after the last
            // row, which is 2 for three sets and -1 for an empty list.
            sets.fInsertDataAfter(new vdtCharMapSet(set), sets.aRows() - 1);
        } else if (replace) {
            sets.Data().fAt(row).fAddReplaceEntries(set);
        } else {
            sets.Data().fAt(row).fAddEntries(set);
        }
    }
    modified_ = true;
}

void vdtFileSet::fUpdateStyleSet(const vdtStyleSet& set) {
    if (!set.aChanges().aChanged() || StyleSets().aRows() == 0) {
        return;
    }
    vdtStyleSet& mine = StyleSets().Data().fAt(0);
    // The caller may pass the project's own set, edited in place. Then there is nothing to copy,
    // but the marks below are still made.
    if (&mine != &set) {
        mine = set;
    }
    fMarkAllNeedSync();
    fMarkAllNeedConvertScan();
    fMarkAllFilesToGenerateAndSyncMacros();
    modified_ = true;
}

void vdtFileSet::fUpdateCharMapSets(const vdtSelection_CharMapSets& sets) {
    if (&sets != &CharMapSets()) {
        CharMapSets() = sets;
    }
    // Runs after the assignment so that it covers the sets just taken over, and also when the
    // project's own sets were passed in.
    for (int row = 0; row < CharMapSets().aRows(); ++row) {
        CharMapSets().Data().fAt(row).fSyncMaxCharSize();
    }
    fMarkAllNeedConvertScan();
    modified_ = true;
}
