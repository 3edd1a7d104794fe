// vdtConditions_Entry: one group of a document's conditions ("Show" or "Hide"): the condition
// names in sorted rows, each with its pass-through flag (a bInt; bit 0 set: the conversion
// writes the shown condition's text as pass-through output). A scan enters every name with 0;
// moves and merges carry the flag along.
#pragma once

#include "containers/vdtHash_bString.h"
#include "containers/vdtpSelectionTable.h"

class vdtConditions_Entry : public vdtpSelectionTable {
    VDT_DECLARE_DICTIONARY(vdtConditions_Entry, vdtpSelectionTable)

  public:
    vdtConditions_Entry() = default;

    // Condition name to pass-through flag.
    vdtHash_bString_bInt& Hash() { return static_cast<vdtHash_bString_bInt&>(fRowHash()); }
    const vdtHash_bString_bInt& Hash() const {
        return static_cast<const vdtHash_bString_bInt&>(fRowHash());
    }

    // Inserts by the sorted-row rule and builds the row's display string: 1 inserted (the group
    // owns both objects and selects the row), 0 for a name the group has (both stay the
    // caller's).
    int fInsertData(bString* name, bInt* value);
    // The flag of a name of the group; false when the group does not have it.
    bool fValueOf(const bString& name, int& value) const;

    // The row's name; "Unnamed Condition" for an empty one.
    void fUpdateDisplayEntry(int row) override;
};
