/*
 * Appends name and token pairs to parallel lists and finds a token by its row, which callers use
 * to choose a table.
 */
#include "containers/vdtSelection_FSToken.h"

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtSelection_FSToken, vdtClassId::vdtSelection_FSToken)

const vdtpMemberTable<vdtSelection_FSToken>& vdtSelection_FSToken::sfMembers() {
    static const vdtpMemberTable<vdtSelection_FSToken> table{
        {
            vdtpMemberOf<&vdtSelection_FSToken::data_>(vdtFSToken::eData, eMemberCounts),
        },
        [](vdtSelection_FSToken& o, const vdtpLevel&) {
            o.fMatchDisplay(static_cast<int>(o.Data().fEntries()));
        },
    };
    return table;
}

int vdtSelection_FSToken::fInsertData(bString* name, vdtFSToken* token) {
    // The count before the insertion is the new row's number: 2 when two rows exist.
    Index().aValue() = static_cast<int>(Data().fEntries());
    Display().fInsertReference(name);
    Data().fInsertReference(token);
    return 1;
}

int vdtSelection_FSToken::fDeleteData(int row) {
    return fDeleteListRow(Data(), row);
}

// On false, `token` keeps the value the caller gave it, so the result must be checked first.
bool vdtSelection_FSToken::fTokenAt(int row, vdtFSToken::Tokens& token) const {
    if (row < 0 || row >= static_cast<int>(Data().fEntries())) {
        return false;
    }
    token = Data().fAt(row).aToken();
    return true;
}
