// vdtMappings_Entry: one category of a document's style mappings, from a format name that the
// document's scan found (paragraph, character, marker or table format, or font) to a template
// style of the same category, or for fonts to a character-map set; an empty mapped name leaves
// the format unmapped. Sorted rows in the table form of the model. A row's display string marks
// the names that the latest scan did not find, so every display operation takes the scanned
// names of the table's category.
#pragma once

#include "containers/vdtHash_bString.h"
#include "containers/vdtpSelectionTable.h"
#include "document/vdtScan_Styles_Set.h"

class vdtMappings_Entry : public vdtpSelectionTable {
    VDT_DECLARE_DICTIONARY(vdtMappings_Entry, vdtpSelectionTable)

  public:
    vdtMappings_Entry() = default;

    // Format name to mapped name.
    vdtHash_bString& Hash() { return static_cast<vdtHash_bString&>(fRowHash()); }
    const vdtHash_bString& Hash() const { return static_cast<const vdtHash_bString&>(fRowHash()); }

    // Inserts by the sorted-row rule and builds the row's display string against `scanned`: 1
    // inserted (the table owns both objects and selects the row), 0 for a name the table has
    // (both stay the caller's).
    int fInsertData(bString* name, bString* mappedName, const vdtScan_Styles_Set& scanned);

    // "New Mapping" for an empty name; else two blanks when `scanned` holds the name and "* "
    // when it does not, the name, the whole cut or filled to 22 bytes, two blanks and the mapped
    // name, and then every TAB shown as four blanks.
    void fUpdateDisplay(const vdtScan_Styles_Set& scanned);
    void fUpdateDisplayEntry(int row, const vdtScan_Styles_Set& scanned);
    // The same against an empty scan: every named row is marked.
    void fUpdateDisplayEntry(int row) override;
    using vdtpSelectionTable::fUpdateDisplay;

    // The number of rows whose mapped name is empty.
    void fCountUnmapped(int& count) const;
    // The number of rows minus the number of scanned names (negative when the scan found more).
    void fCountExtras(const vdtScan_Styles_Set& scanned, int& count) const;
    // Deletes every row whose name `scanned` does not hold; the others keep their order.
    void fRemoveExtras(const vdtScan_Styles_Set& scanned);
    // Deletes every row whose mapped name is empty; a row without a hash entry stays.
    void fRemoveUnmapped();
};
