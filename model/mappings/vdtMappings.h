// vdtMappings: a document's style mappings, one table per category, listed in Selection:
//   row  token  display name
//   0    12     "Paragraph Styles"
//   1    13     "Character Styles"
//   2    14     "Marker Styles"
//   3    17     "Table Styles"
//   4    15     "Fonts"            (font to character-map set)
// Mappings stored before table styles existed list four categories; a build brings them to the
// five above with an empty Table Styles table and keeps what they hold. Older versions stored
// more than the set name in a font mapping, after a TAB: every build cuts a font mapping at its
// first TAB.
#pragma once

#include "bTypedContainers.h"
#include "containers/vdtSelection_FSToken.h"
#include "mappings/vdtMappings_Entry.h"
#include "tokens/vdtClassIds.h"

class vdtFile;
class vdtFileSet;
class vdtSelection_CharMapSets;

class vdtMappings : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtMappings, vdtpObject)

  public:
    vdtMappings() = default;

    VDT_MEMBER_ACCESSOR(vdtSelection_FSToken, Selection, selection_)
    VDT_MEMBER_ACCESSOR(vdtMappings_Entry, Paragraphs, paragraphs_)
    VDT_MEMBER_ACCESSOR(vdtMappings_Entry, Characters, characters_)
    VDT_MEMBER_ACCESSOR(vdtMappings_Entry, Markers, markers_)
    VDT_MEMBER_ACCESSOR(vdtMappings_Entry, Tables, tables_)
    VDT_MEMBER_ACCESSOR(vdtMappings_Entry, Fonts, fonts_)

    // Whether the last build added the Table Styles category to a stored object.
    bool aUpgraded() const { return upgraded_; }

    // The table of token 12, 13, 14, 15 or 17; null for any other token.
    vdtMappings_Entry* fEntry(const vdtFSToken& category);
    const vdtMappings_Entry* fEntry(const vdtFSToken& category) const;
    // The table of the category in Selection row `row`; null for a row outside Selection.
    vdtMappings_Entry* fSelect(int row);
    const vdtMappings_Entry* fSelect(int row) const;

    // Deletes every row of every table.
    void fClearContents();

    // Merges another document's mappings, table by table of its Selection rows: a name this
    // object's table has takes the other's mapped name when `replaceExisting` is set; a name it
    // lacks is inserted with the other's mapped name when `addNew` is set.
    void fAddAndOrReplaceEntries(bool addNew, bool replaceExisting, const vdtMappings& other);

    // Brings in the names the document's scan found that a table lacks, each mapped as the
    // project's defaults document maps it (unmapped when it does not), category by category of
    // Selection. Nothing is removed and no existing row changes.
    void fSyncScan(const vdtFileSet& project, vdtFile& document);

    // Writes edited mappings of one category back, in the hash's order: a name the table has
    // takes the edited mapped name (its display string stays as it was); any other is inserted
    // when `addMissing` is set.
    void fUpdateEntries(const vdtFSToken& category, const bHashbStringbString& edited,
                        bool addMissing);

    // Clears the mappings whose target is gone: a style the document's style set no longer has
    // in the category (then the document is marked for synchronisation and a conversion scan),
    // or for fonts a character-map set of no such name. Then every display string is rebuilt
    // against the document's scan.
    void fValidate(vdtFile& document, const vdtSelection_CharMapSets& charMapSets);

    // The transient upgrade flag goes with a copy.
    void fCopyCleanUp(const vdtMappings& source) { upgraded_ = source.upgraded_; }

  private:
    // Calls visit(row, token, table) for every Selection row that names a table.
    template <class Visit>
    void fEachTable(Visit visit);
    static void sfAddTableStyles(vdtMappings& mappings, const vdtpLevel& level);

    vdtSelection_FSToken* selection_ = nullptr;
    vdtMappings_Entry* paragraphs_ = nullptr;
    vdtMappings_Entry* characters_ = nullptr;
    vdtMappings_Entry* markers_ = nullptr;
    vdtMappings_Entry* tables_ = nullptr;
    vdtMappings_Entry* fonts_ = nullptr;
    bool upgraded_ = false;
};

// A list of per-document mapping tables, in no use of the system's own: a stream that names it
// reads as one, and it owns the tables it read.
using vdtSlistvdtMappings = bTypedSlist<vdtMappings, vdtClassId::vdtSlistvdtMappings>;
