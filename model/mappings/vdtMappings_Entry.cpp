/*
 * Keeps the rows of one mapping table in step with the text shown for them. A row's name comes
 * from the row list, its mapped name from the hash under that name, and its shown text from both
 * together with the scanned names. An insert finds the sorted place and then builds the text of
 * the new row, while a full update repeats that for each row. The counting and removing methods
 * test the rows against the hash or the scan.
 */
#include "mappings/vdtMappings_Entry.h"

#include <string_view>

#include "text/vdtPatterns.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtMappings_Entry, vdtClassId::vdtMappings_Entry)

namespace {

constexpr std::size_t kMappingNameColumn = 22;

}  // namespace

const vdtpMemberTable<vdtMappings_Entry>& vdtMappings_Entry::sfMembers() {
    static const vdtpMemberTable<vdtMappings_Entry> table =
        sfTableMembers<vdtMappings_Entry, vdtHash_bString>();
    return table;
}

int vdtMappings_Entry::fInsertData(bString* name, bString* mappedName,
                                   const vdtScan_Styles_Set& scanned) {
    if (name == nullptr) {
        return 0;
    }
    const int row = fInsertRowAt(name, mappedName, fPlaceOf(*name));
    if (row < 0) {
        return 0;
    }
    fUpdateDisplayEntry(row, scanned);
    return 1;
}

void vdtMappings_Entry::fUpdateDisplay(const vdtScan_Styles_Set& scanned) {
    for (int row = 0; row < aRows(); ++row) {
        fUpdateDisplayEntry(row, scanned);
    }
}

void vdtMappings_Entry::fUpdateDisplayEntry(int row) {
    fUpdateDisplayEntry(row, vdtScan_Styles_Set());
}

void vdtMappings_Entry::fUpdateDisplayEntry(int row, const vdtScan_Styles_Set& scanned) {
    if (row < 0 || row >= aRows()) {
        return;
    }
    const bString& name = fNameAt(row);
    if (name.isNull()) {
        fSetDisplay(row, "New Mapping");
        return;
    }
    const std::string_view mark = scanned.fContains(name) ? "  " : "* ";
    // The lookup leaves the hash standing on the entry it found, and fValue() reads from there, so
    // the two calls must stay together.
    const std::string_view mapped = Hash().fLookup(name) ? Hash().fValue().view() : "";
    if (row >= static_cast<int>(Display().fEntries())) {
        return;
    }
    // The marked name in its column, then the mapped name, written over the row's earlier text:
    // a scan shows every row of every category again, and a row's text keeps its memory.
    bString& shown = Display().fAt(row);
    shown = "";
    // The mark takes 2 of the 22 bytes, which leaves 20 for the name. "Body" is followed by 16
    // blanks, and the mapped name starts after 24 bytes.
    shown.append(mark).append(name.view().substr(0, kMappingNameColumn - mark.size()));
    shown.append(' ', kMappingNameColumn - shown.length());
    shown.append("  ").append(mapped);
    // This runs after the filling, where a TAB counted as one byte, so each TAB in the name moves
    // the mapped name three columns to the right.
    if (shown.first('\t') != RW_NPOS) {
        shown.fReplaceAll(vdtTabTemplate(), "    ");
    }
}

void vdtMappings_Entry::fCountUnmapped(int& count) const {
    count = 0;
    for (int row = 0; row < aRows(); ++row) {
        if (Hash().fLookup(fNameAt(row)) && Hash().fValue().isNull()) {
            ++count;
        }
    }
}

void vdtMappings_Entry::fCountExtras(const vdtScan_Styles_Set& scanned, int& count) const {
    count = aRows() - static_cast<int>(scanned.fEntries());
}

void vdtMappings_Entry::fRemoveExtras(const vdtScan_Styles_Set& scanned) {
    // Goes from the last row up, so a deletion shifts only rows that were already tested.
    for (int row = aRows() - 1; row >= 0; --row) {
        if (!scanned.fContains(fNameAt(row))) {
            fDeleteData(row);
        }
    }
}

void vdtMappings_Entry::fRemoveUnmapped() {
    for (int row = aRows() - 1; row >= 0; --row) {
        if (Hash().fLookup(fNameAt(row)) && Hash().fValue().isNull()) {
            fDeleteData(row);
        }
    }
}
