// vdtExternFiles: a document's generated-file tables, listed in Selection:
//   row  token  display name
//   0    16     "New Files"         one record per output page, named "0", "1", ... by position
//   1    18     "Anchored Frames"   one record per frame or graphic written as an image
// Older projects also had a Tables category (17) and a Templates category (19); every build
// drops them.
#pragma once

#include <functional>

#include "containers/vdtSelection_FSToken.h"
#include "document/vdtExternFiles_Entry.h"

class vdtFileSet;
class vdtSplitFilesInfo;

class vdtExternFiles : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtExternFiles, vdtpObject)

  public:
    vdtExternFiles() = default;

    VDT_MEMBER_ACCESSOR(vdtSelection_FSToken, Selection, selection_)
    VDT_MEMBER_ACCESSOR(vdtExternFiles_Entry, NewFiles, newFiles_)
    VDT_MEMBER_ACCESSOR(vdtExternFiles_Entry, AnchoredFrames, anchoredFrames_)

    // The table of token 16 or 18; null for any other.
    vdtExternFiles_Entry* fEntry(const vdtFSToken& category);
    const vdtExternFiles_Entry* fEntry(const vdtFSToken& category) const;
    // The table whose token stands in Selection row i; null for a row outside Selection.
    vdtExternFiles_Entry* fSelect(int i);
    const vdtExternFiles_Entry* fSelect(int i) const;

    // Brings both tables in line with the document's scan, each in Selection order: a row
    // whose item the scan no longer finds goes with its output file; a frame that moved into
    // or out of use by reference is rebuilt in place, keeping its assigned style; every newly
    // scanned item gets a record appended after the existing rows. Page records that stay keep
    // their names. Then every name takes its style's extension. Removals reach only the
    // project's folders; the registry follows every change.
    void fSyncScan(vdtFileSet& project, const vdtFile& document);
    // Gives every record the extension its style's "raz:extension" property names (none
    // without one), the short name its first three characters; a record whose names change
    // loses its old output file and is registered again under the new names.
    void fSyncExtension(const vdtFile& document, vdtSplitFilesInfo& registry,
                        const vdtRemovalFolders& folders);
    // Clears every assigned style that the document's style set no longer defines in the
    // record's category, removing that record's output file, and rebuilds the display strings.
    void fValidate(const vdtFile& document, const vdtRemovalFolders& folders);
    // Puts the short or the regular names of every record in force.
    void fSwitchFileInfo(bool useShortNames, const vdtRemovalFolders& folders);
    // Places every page record's names (their path texts) in the output folder again.
    void fUpdatePageFiles(const bFile& outputDir);
    // Places every image record's files, by base name, in the graphics folder again, relative
    // to the output folder.
    void fUpdateImageFiles(const bFile& outputDir, const bFile& graphicsDir);
    // Drops every record one of whose files leads out of its folder (a page's out of the output
    // folder, an image's out of the graphics folder): project files are written by anyone, and
    // the conversion writes where a record says. Each is logged (5201, level 1) and
    // unregistered; its row stays, and the next sync builds its record again. True when any
    // record was dropped.
    bool fDropRecordsOutside(const bFile& outputDir, const bFile& graphicsDir,
                             vdtSplitFilesInfo& registry);

    // Registers, or unregisters, every record of both tables with the project's registry.
    void fAddAllToSplitFilesHashes(vdtSplitFilesInfo& registry) const;
    void fRemoveAllFromSplitFilesHashes(vdtSplitFilesInfo& registry) const;

  private:
    static void sfDropTablesRow(vdtExternFiles& files, const vdtpLevel& level);
    static void sfDropTablesEntry(vdtExternFiles& files, const vdtpLevel& level);
    static void sfDropTemplates(vdtExternFiles& files, const vdtpLevel& level);
    // Calls `visit(table, category, row, record)` for every record of both tables, in
    // Selection and row order.
    template <class Self, class Visit>
    static void sfEachRecord(Self& self, Visit visit);
    // The removal folders, resolved when a removal first needs them.
    using FoldersOnDemand = std::function<const vdtRemovalFolders&()>;
    // The folders new records are placed in, resolved when a record is first built.
    using PlacesOnDemand = std::function<const vdtRecordFolders&()>;
    // Steps 1 and 2 of fSyncScan for one table.
    void fSyncTable(vdtFileSet& project, const vdtFile& document, const vdtFSToken& category,
                    const FoldersOnDemand& folders, const PlacesOnDemand& places);
    void fSyncExtensionWith(const vdtFile& document, vdtSplitFilesInfo& registry,
                            const FoldersOnDemand& folders);

    vdtSelection_FSToken* selection_ = nullptr;
    vdtExternFiles_Entry* newFiles_ = nullptr;
    vdtExternFiles_Entry* anchoredFrames_ = nullptr;
};
