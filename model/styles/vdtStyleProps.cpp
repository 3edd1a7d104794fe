/*
 * Stores name/value pairs in a hash whose look-up leaves the found entry current, so a read is a
 * look-up followed by aValue.
 */
#include "styles/vdtStyleProps.h"

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtStyleProps, vdtClassId::vdtStyleProps)

const vdtpMemberTable<vdtStyleProps>& vdtStyleProps::sfMembers() {
    static const vdtpMemberTable<vdtStyleProps> table{{
        vdtpMemberOf<&vdtStyleProps::hash_>(vdtFSToken::eHash, eMemberCounts),
    }};
    return table;
}

void vdtStyleProps::fSetProp(const bString& name, const bString& value) {
    // Deleting first makes the insert below a replacement, and for an empty value the deletion is
    // all that happens.
    Hash().fDelete(name);
    if (!value.isNull()) {
        Hash().fInsert(name, value);
    }
}

void vdtStyleProps::fDeleteProp(const bString& name) {
    Hash().fDelete(name);
}

bool vdtStyleProps::fGetProp(const bString& name, bString& value) const {
    if (!Hash().fLookup(name)) {
        return false;
    }
    value = Hash().aValue();
    return true;
}
