/*
 * Keeps the two halves of a style table, the ordered row names and the hash from name to style,
 * usable as one. When a table is built, a half-lost one is reported as failed, and the rest are
 * repaired and get their display strings. Inserts choose a row by category and leave the work to
 * fInsertShownAt; reads go from row to name to style.
 */
#include "styles/vdtStyleSet_Entry.h"

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtStyleSet_Entry, vdtClassId::vdtStyleSet_Entry)
RW_REGISTER_PERSISTENT(vdtStyleSet_Entry_Hash)

namespace {

const bString defaultName("Default");

// The first rows of NewFiles are the standard page styles that the conversion relies on.
constexpr int keptPageStyles = 7;

// A table with one of its two row members lost is no table: its rows are gone either way.
vdtpObject::ConstructMessage tableStatus(const vdtpLevel& level,
                                         vdtpObject::ConstructMessage below) {
    // One half read from the store beside a half just created means the other was lost; two read
    // or two new halves go on to sfStatus.
    const bool dataOnly = level.fExisted(vdtFSToken::eData) && level.fCreated(vdtFSToken::eHash);
    const bool hashOnly = level.fCreated(vdtFSToken::eData) && level.fExisted(vdtFSToken::eHash);
    if (dataOnly || hashOnly) {
        level.fMarkMissing();
        return vdtpObject::eConstructFailed;
    }
    return vdtpLevel::sfStatus(level, below);
}

}  // namespace

const vdtpMemberTable<vdtStyleSet_Entry>& vdtStyleSet_Entry::sfMembers() {
    static const vdtpMemberTable<vdtStyleSet_Entry> table = [] {
        vdtpMemberTable<vdtStyleSet_Entry> members =
            sfTableMembers<vdtStyleSet_Entry, vdtStyleSet_Entry_Hash>(&tableStatus);
        // The display strings are the names: a stored table shows what it holds.
        members.finish = [](vdtStyleSet_Entry& o, const vdtpLevel& level) {
            // The repair comes first so that the display strings are made from the rows it leaves.
            o.fRepair(level);
            o.fUpdateDisplay();
        };
        return members;
    }();
    return table;
}

int vdtStyleSet_Entry::fInsertData(const vdtFSToken& category, bString* name,
                                   vdtStyle_Data* style) {
    if (name == nullptr) {
        return 0;
    }
    // An empty table makes any name first, so fNameAt(0) below is read only when row 0 exists.
    const bool first = name->fIsEqual(defaultName) || aRows() == 0;
    int row = 0;
    switch (category.aToken()) {
        case vdtFSToken::eParagraphs:
        case vdtFSToken::eCharacters:
        case vdtFSToken::eMarkers:
        case vdtFSToken::eTables:
        case vdtFSToken::eAnchoredFrames:
            // With rows "Default" and "Title", "Body" is placed from row 1 on; a search from row 0
            // would put it ahead of "Default".
            row = first ? 0 : fPlaceFrom(*name, fNameAt(0).fIsEqual(defaultName) ? 1 : 0);
            break;
        case vdtFSToken::eNewFiles:
            row = first ? 0 : aRows();
            break;
        default:
            row = fPlaceOf(*name);
            break;
    }
    return fInsertShownAt(name, style, row);
}

bool vdtStyleSet_Entry::fDeletable(const vdtFSToken& category, int row) const {
    switch (category.aToken()) {
        case vdtFSToken::eNewFiles:
            // Rows 0 to 6 stay and row 7 is the first that may go.
            return row >= keptPageStyles;
        case vdtFSToken::eUser:
        case vdtFSToken::eBuildingBlocks:
            return true;
        case vdtFSToken::eScripts:
            return false;
        default:
            return row != 0;
    }
}

void vdtStyleSet_Entry::fUpdateDisplayEntry(int row) {
    if (row < 0 || row >= aRows()) {
        return;
    }
    const bString& name = fNameAt(row);
    fSetDisplay(row, name.isNull() ? bString("New Style") : name);
}

vdtStyle_Data* vdtStyleSet_Entry::fStyleAt(int row) {
    return const_cast<vdtStyle_Data*>(static_cast<const vdtStyleSet_Entry&>(*this).fStyleAt(row));
}

const vdtStyle_Data* vdtStyleSet_Entry::fStyleAt(int row) const {
    // The look-up makes the pair current and fValue reads the current pair, so no other look-up
    // may come between them.
    if (row < 0 || row >= aRows() || !Hash().fLookup(fNameAt(row))) {
        return nullptr;
    }
    return &Hash().fValue();
}
