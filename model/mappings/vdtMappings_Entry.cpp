#include "mappings/vdtMappings_Entry.h"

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
    bString shown =
        sfColumn((scanned.fContains(name) ? "  " : "* ") + name, kMappingNameColumn) + "  ";
    if (Hash().fLookup(name)) {
        shown += Hash().fValue();
    }
    shown.fReplaceAll(vdtTabTemplate(), "    ");
    fSetDisplay(row, shown);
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
