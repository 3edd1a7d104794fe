/*
 * Keeps the records of a document's generated pages and images in step with its scan and with the
 * project's registry of names. A sync walks the tables listed in Selection, drops, rebuilds and
 * adds records in each, and then gives the names their final extensions. Whenever the sync renames
 * a registered record it keeps one order: remove the old output file, take the record out of the
 * registry, change the names, register it again. Other methods check assigned styles, switch name
 * forms, and adapt or drop records when folders change.
 */
#include "document/vdtExternFiles.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bLogLevel.h"
#include "document/vdtFile.h"
#include "files/bcFileNames.h"
#include "files/bcFileRelative.h"
#include "naming/vdtSplitFilesInfo.h"
#include "naming/vdtpInsideFolder.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtClassIds.h"
#include "tokens/vdtMessages.h"

RW_DEFINE_PERSISTENT(vdtExternFiles, vdtClassId::vdtExternFiles)

namespace {

using X = vdtExternFiles;

// Deletes every Selection row that holds the token.
void dropRows(vdtSelection_FSToken& rows, vdtFSToken::Tokens gone) {
    // Runs from the last row down, so a deletion shifts only rows already visited. Going up, the
    // row after a deleted one would be skipped.
    for (int row = static_cast<int>(rows.Data().fEntries()) - 1; row >= 0; --row) {
        vdtFSToken::Tokens token{};
        if (rows.fTokenAt(row, token) && token == gone) {
            rows.fDeleteData(row);
        }
    }
}

// The first scanned item of each name, by exact bytes: a sync looks up every row of a table
// that may hold thousands of pages, and each in one step.
class ScannedItems {
  public:
    // The map holds views of the names and pointers to the items, not copies, so the scanned list
    // must outlive this object and stay unchanged meanwhile.
    explicit ScannedItems(const vdtList_NameTypeList& scanned) {
        const int count = static_cast<int>(scanned.entries());
        first_.reserve(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) {
            // emplace leaves an existing key alone, so when a name occurs twice the first item
            // stands.
            first_.emplace(scanned.fAt(j).Name().view(), &scanned.fAt(j));
        }
    }
    // Null when the scan has no item of the name.
    const vdtNameTypeList* fFind(const bString& name) const {
        const auto found = first_.find(name.view());
        return found != first_.end() ? found->second : nullptr;
    }

  private:
    std::unordered_map<std::string_view, const vdtNameTypeList*> first_;
};

// A new record for a scanned item.
void build(vdtExternFile_Data& record, const vdtFileSet& project, const vdtFile& document,
           const vdtFSToken& category, int position, int count, const vdtNameTypeList& item,
           const bString& mapTo, const vdtRecordFolders& places) {
    record.fConstruct(project, document, category, position, count,
                      item.HasCallOuts().aValue() != 0, item.ImportedFiles(), item.ImportedFacets(),
                      mapTo, places);
}

// The file with its extension set to `extension` when it differs; whether it changed.
bool withExtension(bFile& file, const bString& extension) {
    // An extension that already matches makes no call and counts as no change; so does a call that
    // fails.
    return file.extension().view() != extension.view() && bcSetFileExtension(extension, file);
}

// An extension cut to the three characters a short name allows.
bString shortExtension(const bString& extension) {
    // "html" becomes "htm", while a shorter one such as "js" stays whole because substr stops at
    // the end.
    return bString(extension.view().substr(0, 3));
}

}  // namespace

const vdtpMemberTable<vdtExternFiles>& vdtExternFiles::sfMembers() {
    static const vdtpMemberTable<X> table{
        {
            vdtpMemberOf<&X::selection_>(
                vdtFSToken::eSelection, eMemberCounts,
                [](X& o, const vdtpLevel&) {
                    vdtSelection_FSToken& rows = o.Selection();
                    rows.fConstruct();
                    rows.fInsertData(new bString("New Files"),
                                     new vdtFSToken(vdtFSToken::eNewFiles));
                    rows.fInsertData(new bString("Anchored Frames"),
                                     new vdtFSToken(vdtFSToken::eAnchoredFrames));
                    rows.Index().aValue() = 0;
                }),
            vdtpStepOf<X>(&sfDropTablesRow),
            vdtpMemberOf<&X::newFiles_>(vdtFSToken::eNewFiles, eMemberCounts,
                                        [](X& o, const vdtpLevel&) { o.NewFiles().fConstruct(); }),
            vdtpStepOf<X>(&sfDropTablesEntry),
            vdtpMemberOf<&X::anchoredFrames_>(
                vdtFSToken::eAnchoredFrames, eMemberCounts,
                [](X& o, const vdtpLevel&) { o.AnchoredFrames().fConstruct(); }),
        },
        &sfDropTemplates,
    };
    return table;
}

void vdtExternFiles::sfDropTablesRow(vdtExternFiles& files, const vdtpLevel& level) {
    // A Selection just built by the initializer above has only the two current rows, so only one
    // that was already there needs searching.
    if (level.fExisted(vdtFSToken::eSelection)) {
        dropRows(files.Selection(), vdtFSToken::eTables);
    }
}

void vdtExternFiles::sfDropTablesEntry(vdtExternFiles& files, const vdtpLevel&) {
    const vdtFSToken tables(vdtFSToken::eTables);
    files.removeAndDestroy(&tables);
}

void vdtExternFiles::sfDropTemplates(vdtExternFiles& files, const vdtpLevel&) {
    const vdtFSToken templates(vdtFSToken::eTemplates);
    // The entry's presence decides: its Selection rows go together with it, and without it nothing
    // is searched.
    if (files.find(&templates) != nullptr) {
        dropRows(files.Selection(), vdtFSToken::eTemplates);
        files.removeAndDestroy(&templates);
    }
}

vdtExternFiles_Entry* vdtExternFiles::fEntry(const vdtFSToken& category) {
    return const_cast<vdtExternFiles_Entry*>(std::as_const(*this).fEntry(category));
}

const vdtExternFiles_Entry* vdtExternFiles::fEntry(const vdtFSToken& category) const {
    switch (category.aToken()) {
        case vdtFSToken::eNewFiles:
            return newFiles_;
        case vdtFSToken::eAnchoredFrames:
            return anchoredFrames_;
        // A token without a table gives null, and the walks over Selection use that to pass such
        // rows by.
        default:
            return nullptr;
    }
}

vdtExternFiles_Entry* vdtExternFiles::fSelect(int i) {
    return vdtpSelectTable(*this, i);
}

const vdtExternFiles_Entry* vdtExternFiles::fSelect(int i) const {
    return vdtpSelectTable(*this, i);
}

// Visits the records table by table in Selection order, and by row within a table. Self is deduced
// const or not, so the registry walks get read-only records while the sync gets ones it can
// change. Rows without a record are skipped. The number of tables is read once, so a visitor must
// not alter Selection.
template <class Self, class Visit>
void vdtExternFiles::sfEachRecord(Self& self, Visit visit) {
    const int tables = static_cast<int>(self.Selection().Data().fEntries());
    for (int i = 0; i < tables; ++i) {
        vdtFSToken::Tokens token{};
        auto* table =
            self.Selection().fTokenAt(i, token) ? self.fEntry(vdtFSToken(token)) : nullptr;
        // The null test sits in the loop condition, so a Selection row without a table simply runs
        // no turns.
        for (int row = 0; table != nullptr && row < table->aRows(); ++row) {
            if (auto* record = table->fRecordAt(row)) {
                visit(*table, vdtFSToken(token), row, *record);
            }
        }
    }
}

void vdtExternFiles::fAddAllToSplitFilesHashes(vdtSplitFilesInfo& registry) const {
    sfEachRecord(*this, [&registry](const vdtExternFiles_Entry&, const vdtFSToken&, int,
                                    const vdtExternFile_Data& record) { registry.fAdd(record); });
}

void vdtExternFiles::fRemoveAllFromSplitFilesHashes(vdtSplitFilesInfo& registry) const {
    sfEachRecord(*this,
                 [&registry](const vdtExternFiles_Entry&, const vdtFSToken&, int,
                             const vdtExternFile_Data& record) { registry.fRemove(record); });
}

// Tables come first and extensions last: new records are named with a provisional extension, and
// only the final pass puts in the one the style or frame calls for. Both folder lookups are
// wrapped in functions that resolve on first use and then hand back the same object.
void vdtExternFiles::fSyncScan(vdtFileSet& project, const vdtFile& document) {
    // Resolving the folders reads each one's status: a sync that removes nothing, the common
    // case, resolves none. Assigned, not copied into place: a copy would read them again.
    vdtRemovalFolders resolved;
    bool isResolved = false;
    // Returns a reference to a local of this call, so the function may be used only while the sync
    // is running.
    const FoldersOnDemand folders = [&]() -> const vdtRemovalFolders& {
        if (!isResolved) {
            resolved = project.fRemovalFolders();
            isResolved = true;
        }
        return resolved;
    };
    // Every new record lies in the same two folders: they are resolved once, when the first
    // record is built.
    std::optional<vdtRecordFolders> placesResolved;
    const PlacesOnDemand places = [&]() -> const vdtRecordFolders& {
        if (!placesResolved) {
            placesResolved.emplace();
            placesResolved->outputDir = project.fOutputFolder();
            placesResolved->graphicsDir = project.fGraphicsFolder();
        }
        return *placesResolved;
    };
    const int tables = static_cast<int>(Selection().Data().fEntries());
    for (int i = 0; i < tables; ++i) {
        vdtFSToken::Tokens token{};
        // fSyncTable dereferences the table without a test, so rows that name none are filtered
        // out here.
        if (Selection().fTokenAt(i, token) && fEntry(vdtFSToken(token)) != nullptr) {
            fSyncTable(project, document, vdtFSToken(token), folders, places);
        }
    }
    fSyncExtensionWith(document, project.SplitFilesInfo(), folders);
}

// Works in three passes. The first matches existing rows with the scan, deleting or rebuilding;
// the second notes rows that have no record; the third builds records for scanned items still
// without one. Deleting before building frees the registry names of vanished items for the new
// ones.
void vdtExternFiles::fSyncTable(vdtFileSet& project, const vdtFile& document,
                                const vdtFSToken& category, const FoldersOnDemand& folders,
                                const PlacesOnDemand& places) {
    vdtExternFiles_Entry& table = *fEntry(category);
    vdtSplitFilesInfo& registry = project.SplitFilesInfo();
    static const vdtList_NameTypeList none;
    const vdtList_NameTypeList* found = document.aScan().Files().fEntry(category);
    // A scan with no list for this category counts as an empty one, so the first pass then deletes
    // each row of the table together with its output file.
    const vdtList_NameTypeList& scanned = found != nullptr ? *found : none;
    const int count = static_cast<int>(scanned.entries());
    const bool frames = category.aToken() == vdtFSToken::eAnchoredFrames;

    const ScannedItems items(scanned);
    for (int row = 0; row < table.aRows();) {
        const vdtNameTypeList* item = items.fFind(table.fNameAt(row));
        vdtExternFile_Data* record = table.fRecordAt(row);
        if (item == nullptr) {
            // The file and the registry entry are dealt with first, since both need the record
            // that goes with the row. The row index stays put because the next row moves into it.
            if (record != nullptr) {
                record->fRemoveOutputFile(folders());
                registry.fRemove(*record);
            }
            table.fDeleteData(row);
            continue;
        }
        // Only frames can be used by reference, so pages never enter this branch.
        if (frames && record != nullptr && record->fNeedsReplacement(*item)) {
            record->fRemoveOutputFile(folders());
            // The old names leave the registry before the new record is built, so they do not
            // count as taken when its names are generated.
            registry.fRemove(*record);
            // Built in a separate object because the assigned style is read from the old record
            // during construction; building in place would overwrite it.
            vdtExternFile_Data fresh;
            build(fresh, project, document, category, row, count, *item, record->MapTo(), places());
            *record = fresh;
            // Registered only after the copy, so the registry is given the record that stays in
            // the table, not the temporary one.
            registry.fAdd(*record);
        }
        ++row;
    }

    // The rows left without a record, by name (the first row of each): only such a row can
    // bear the name of a scanned item that has no record, and the rows keep their places
    // while records are restored and rows appended below.
    std::unordered_map<std::string_view, int> recordless;
    // The keys are views of names owned by the rows, which holds only while no row is deleted; the
    // pass below restores and appends.
    for (int row = 0; row < table.aRows(); ++row) {
        if (table.fRecordAt(row) == nullptr) {
            recordless.emplace(table.fNameAt(row).view(), row);
        }
    }
    for (int j = 0; j < count; ++j) {
        const vdtNameTypeList& item = scanned.fAt(j);
        // Items that already have a record are done. A name repeated in the scan is also caught
        // here once its first item has been entered.
        if (table.Hash().fLookup(item.Name())) {
            continue;
        }
        auto* record = new vdtExternFile_Data;
        // The empty style name means the default style; a new item has no assignment yet.
        build(*record, project, document, category, j, count, item, bString(), places());
        // Registered at once, so that names generated for the next items in this loop avoid the
        // ones just taken.
        registry.fAdd(*record);
        // A row that lost its record (a damaged project, a record dropped because it led out
        // of the project's folders) gets the new one in place, so pages keep their order.
        const auto lacking = recordless.find(item.Name().view());
        const int row = lacking != recordless.end() ? lacking->second : -1;
        const bool kept = row >= 0 ? table.fRestoreRecord(row, record, category, document)
                                   : table.fAppendNewData(new bString(item.Name()), record,
                                                          category, document) != 0;
        // A table that refuses the record does not own it, so the registration is undone first,
        // while the record still exists, and then the record is freed.
        if (!kept) {
            registry.fRemove(*record);
            delete record;
        }
    }
}

void vdtExternFiles::fSyncExtension(const vdtFile& document, vdtSplitFilesInfo& registry,
                                    const vdtRemovalFolders& folders) {
    // Wraps folders that are already resolved in the on-demand form, so both callers share one
    // implementation. The lambda's return type is spelled out because it would otherwise return a
    // copy.
    fSyncExtensionWith(document, registry,
                       [&folders]() -> const vdtRemovalFolders& { return folders; });
}

void vdtExternFiles::fSyncExtensionWith(const vdtFile& document, vdtSplitFilesInfo& registry,
                                        const FoldersOnDemand& folders) {
    // Pages and frames get their extension from different sources, but from there on both follow
    // the same path: compare, change copies, and only then touch the disk, the registry and the
    // record.
    sfEachRecord(*this, [&](vdtExternFiles_Entry& table, const vdtFSToken& category, int row,
                            vdtExternFile_Data& record) {
        bString extension;
        // A frame's extension is worked out by the document from the record, a page's is read from
        // the style that applies to its row.
        if (category.aToken() == vdtFSToken::eAnchoredFrames) {
            extension = document.fFrameExtension(record);
        } else {
            bString styleName;
            document.fTranslateFiles(table, category, bInt(row), styleName)
                .Props()
                .fGetProp("raz:extension", extension);
        }
        // The regular name takes the extension whole and the short name a cut one, so a style with
        // "html" gives "html" and "htm".
        const bString shortened = shortExtension(extension);
        // Copying a file reads its status: the files are copied only when a name changes,
        // which after the first sync is rare.
        if (record.RegFileInfo().extension().view() == extension.view() &&
            record.DOSFileInfo().extension().view() == shortened.view()) {
            return;
        }
        bFile regular(record.RegFileInfo());
        bFile dos(record.DOSFileInfo());
        // Kept as two separate statements so that both files are tried; joined by a logical or, a
        // change to the first would skip the second.
        const bool regularChanged = withExtension(regular, extension);
        const bool dosChanged = withExtension(dos, shortened);
        // Reached when neither extension could be set: the record, its registry entry and its
        // output file all stay as they were.
        if (!regularChanged && !dosChanged) {
            return;
        }
        // Must run while the record still has its old names; after the change, the file written
        // under the old name would no longer be found and would stay behind.
        record.fRemoveOutputFile(folders());
        // The registry is given the record itself, so it has to see the names the record was added
        // with.
        registry.fRemove(record);
        record.RegFileInfo() = regular;
        record.DOSFileInfo() = dos;
        // Runs while the record is out of the registry, so its own former names cannot stand in
        // its way, and before fAdd, so that the settled name is the one registered.
        registry.fSettleRegularName(record);
        registry.fAdd(record);
        // Comes last so that the row's display is rebuilt from the final names.
        table.fUpdateDisplayEntry(row, category, document);
    });
}

// Resets records whose assigned style the style set no longer defines: the output made with that
// style is removed and the record falls back to the default style. Extensions are not touched
// here; that is left to the extension sync.
void vdtExternFiles::fValidate(const vdtFile& document, const vdtRemovalFolders& folders) {
    const vdtStyleSet& styles = document.aStyleSet();
    sfEachRecord(*this, [&](vdtExternFiles_Entry&, const vdtFSToken& category, int,
                            vdtExternFile_Data& record) {
        if (record.MapTo().isNull()) {
            return;
        }
        const vdtStyleSet_Entry* defined = styles.fEntry(category);
        // A category for which the style set has no table at all counts as not defining the style.
        if (defined == nullptr || !defined->Hash().fLookup(record.MapTo())) {
            record.fRemoveOutputFile(folders);
            record.MapTo() = bString();
        }
    });
    // Both displays are refreshed even if no record was reset. The tables are fetched by token and
    // used without a null test, so both must have been constructed.
    for (const vdtFSToken::Tokens token : {vdtFSToken::eNewFiles, vdtFSToken::eAnchoredFrames}) {
        fEntry(vdtFSToken(token))->fUpdateDisplay(vdtFSToken(token), document);
    }
}

void vdtExternFiles::fSwitchFileInfo(bool useShortNames, const vdtRemovalFolders& folders) {
    const int tables = static_cast<int>(Selection().Data().fEntries());
    for (int i = 0; i < tables; ++i) {
        // A Selection row that names no table gives null and is passed over.
        if (vdtExternFiles_Entry* table = fSelect(i)) {
            table->fSwitchFileInfo(useShortNames, folders);
        }
    }
}

// Re-roots page records in a new output folder, keeping each file's own path and type. Only the
// records change: no file on disk is moved and the registry is not called.
void vdtExternFiles::fUpdatePageFiles(const bFile& outputDir) {
    vdtExternFiles_Entry& pages = NewFiles();
    for (int row = 0; row < pages.aRows(); ++row) {
        if (vdtExternFile_Data* record = pages.fRecordAt(row)) {
            // Both names are moved, not just the one in force, so a later switch between them
            // still points into the right folder.
            for (bFile* file : {&record->RegFileInfo(), &record->DOSFileInfo()}) {
                *file = bFile(outputDir, bPathType::eNative, file->aPath(), file->aType());
            }
        }
    }
}

// Drops records that lead out of the project's folders and tells the caller whether there were
// such. The row stays without a record, so the next sync can put a new one in the same place. No
// output file is deleted here, since a path outside the folders may belong to something else.
bool vdtExternFiles::fDropRecordsOutside(const bFile& outputDir, const bFile& graphicsDir,
                                         vdtSplitFilesInfo& registry) {
    bool dropped = false;
    const vdtRemovalFolders places({}, outputDir);
    for (const vdtFSToken::Tokens token : {vdtFSToken::eNewFiles, vdtFSToken::eAnchoredFrames}) {
        vdtExternFiles_Entry& table = *fEntry(vdtFSToken(token));
        // Pages are measured against the output folder and images against the graphics folder,
        // matching where new records are placed.
        const bFile& folder = token == vdtFSToken::eNewFiles ? outputDir : graphicsDir;
        for (int row = 0; row < table.aRows(); ++row) {
            const vdtExternFile_Data* record = table.fRecordAt(row);
            if (record == nullptr) {
                continue;
            }
            for (const bFile* file : {&record->RegFileInfo(), &record->DOSFileInfo()}) {
                // Images are kept relative to the output folder.
                const bFile placed = places.fRecordFile(*file);
                if (vdtpLiesInside(placed, folder)) {
                    continue;
                }
                // The warning needs the application object; without one the record is still
                // dropped, only silently.
                if (bAppExists()) {
                    bApp& app = bAppInfo();
                    app.fLogMsg(app.fGenMessage(vdtMsg::eRecordOutside, placed.aAbsPath()),
                                bInt(eLogWarning));
                }
                // The registry comes first because it reads the record, which the next call takes
                // out of the table.
                registry.fRemove(*record);
                table.fDropRecord(row);
                dropped = true;
                // One name outside is enough. Leaving the loop is also required, because its
                // second pointer refers to a member of the record just dropped.
                break;
            }
        }
    }
    return dropped;
}

// Image paths are stored relative to the output folder, so a change of either folder calls for
// this update. As with pages, only the records are rewritten.
void vdtExternFiles::fUpdateImageFiles(const bFile& outputDir, const bFile& graphicsDir) {
    vdtExternFiles_Entry& images = AnchoredFrames();
    for (int row = 0; row < images.aRows(); ++row) {
        if (vdtExternFile_Data* record = images.fRecordAt(row)) {
            for (bFile* file : {&record->RegFileInfo(), &record->DOSFileInfo()}) {
                // Only the base name and type survive, so old folder parts are discarded:
                // ../pics/a.png with output folder /out and graphics folder /out/img becomes
                // img/a.png.
                const bFile placed(graphicsDir, bPathType::eNative, file->basename(),
                                   file->aType());
                bFile relative;
                *file = bcMakeRelative(outputDir, placed, relative);
            }
        }
    }
}
