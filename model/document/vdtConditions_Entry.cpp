/*
 * Fits the shared sorted table to conditions, with a hash from name to flag; insertion itself is
 * left to the base class.
 */
#include "document/vdtConditions_Entry.h"

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtConditions_Entry, vdtClassId::vdtConditions_Entry)

const vdtpMemberTable<vdtConditions_Entry>& vdtConditions_Entry::sfMembers() {
    static const vdtpMemberTable<vdtConditions_Entry> table =
        sfTableMembers<vdtConditions_Entry, vdtHash_bString_bInt>();
    return table;
}

int vdtConditions_Entry::fInsertData(bString* name, bInt* value) {
    return fInsertShown(name, value);
}

bool vdtConditions_Entry::fValueOf(const bString& name, int& value) const {
    if (!Hash().fLookup(name)) {
        return false;
    }
    // Reads the item the lookup has just found, so a failed lookup leaves value untouched.
    value = Hash().fValue().aValue();
    return true;
}

void vdtConditions_Entry::fUpdateDisplayEntry(int row) {
    if (row < 0 || row >= aRows()) {
        return;
    }
    const bString& name = fNameAt(row);
    // Only the display text gets the substitute; the row's name stays empty and is still looked up
    // that way.
    fSetDisplay(row, name.isNull() ? bString("Unnamed Condition") : name);
}
