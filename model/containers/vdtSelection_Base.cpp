/*
 * Keeps a selected row and one display string per row in step with rows that a derived class
 * stores. After a load, fMatchDisplay brings the two in line with the row count; a deletion goes
 * through fDeleteListRow, which ends in fAdjustIndexAfterDeletion. A derived class that changes
 * its rows by other means must update Display and Index itself.
 */
#include "containers/vdtSelection_Base.h"

#include <string>

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtSelection_Base, vdtClassId::vdtSelection_Base)

const vdtpMemberTable<vdtSelection_Base>& vdtSelection_Base::sfMembers() {
    static const vdtpMemberTable<vdtSelection_Base> table{
        {
            vdtpMemberOf<&vdtSelection_Base::index_>(
                vdtFSToken::eIndex, eMemberCounts,
                [](vdtSelection_Base& o, const vdtpLevel&) { o.Index().aValue() = -1; }),
            vdtpMemberOf<&vdtSelection_Base::display_>(vdtFSToken::eDisplay, eMemberCounts),
        },
        [](vdtSelection_Base& o, const vdtpLevel&) {
            // A derived class knows its rows only once its own members are built, and brings
            // its lists in line then. A bare base counts its display strings.
            if (o.isA() == vdtSelection_Base::classIsA()) {
                o.fMatchDisplay(static_cast<int>(o.Display().fEntries()));
            }
        },
    };
    return table;
}

bString vdtSelection_Base::sfColumn(const bString& text, std::size_t width) {
    std::string column(text.view().substr(0, width));
    column.resize(width, ' ');
    return bString(column);
}

void vdtSelection_Base::fAdjustIndexAfterDeletion(int rows) {
    int& index = Index().aValue();
    // With 3 rows left, an Index of 3 becomes 2, and so does -1; with none left the result is -1.
    if (index == -1 || index >= rows) {
        index = rows - 1;
    }
}

int vdtSelection_Base::fDeleteListRow(bSlist& data, int row) {
    const int rows = static_cast<int>(data.entries());
    if (row < 0 || row >= rows) {
        return 1;
    }
    // The row was checked against data alone, so Display must already hold one string per element.
    Display().fDeleteAt(bInt(row));
    data.fDeleteAt(bInt(row));
    fAdjustIndexAfterDeletion(rows - 1);
    return 1;
}

void vdtSelection_Base::fMatchDisplay(int rows) {
    vdtList_bString& display = Display();
    while (static_cast<int>(display.fEntries()) < rows) {
        display.fInsert(bString());
    }
    while (static_cast<int>(display.fEntries()) > rows) {
        display.fDeleteLast();
    }
    int& index = Index().aValue();
    // Unlike after a deletion, -1 is valid here and stays: a stored list may have no selection.
    if (index < -1 || index >= rows) {
        index = rows - 1;
    }
}
