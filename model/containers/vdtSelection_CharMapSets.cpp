/*
 * Keeps an ordered list of character-map sets whose display strings are the sets' names.
 * Insertions and moves change Display and Data at the same position, set Index to the row
 * concerned, and only then fill the string through fUpdateDisplayEntry. The order of the rows
 * carries meaning, so nothing here sorts them or refuses a name that occurs twice.
 */
#include "containers/vdtSelection_CharMapSets.h"

#include <vector>

#include "charmaps/vdtCharMapSet.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtSelection_CharMapSets, vdtClassId::vdtSelection_CharMapSets)

namespace {

constexpr const char* standardCharset = "ISO-8859-1";

}  // namespace

const vdtpMemberTable<vdtSelection_CharMapSets>& vdtSelection_CharMapSets::sfMembers() {
    using L = vdtSelection_CharMapSets;
    static const vdtpMemberTable<L> table{
        {
            vdtpMemberOf<&L::data_>(vdtFSToken::eData, eMemberCounts),
        },
        // The strings are the names: a stored list shows the sets it holds.
        [](L& o, const vdtpLevel&) {
            // The strings must exist before they are filled, because fUpdateDisplayEntry skips a
            // row that Display does not hold.
            o.fMatchDisplay(o.aRows());
            o.fUpdateDisplay();
        },
    };
    return table;
}

int vdtSelection_CharMapSets::fInsertData(vdtCharMapSet* set) {
    // In an empty list this passes -1, which inserts at row 0.
    return fInsertDataAfter(set, aRows() - 1);
}

int vdtSelection_CharMapSets::fInsertDataAfter(vdtCharMapSet* set, int row) {
    if (set == nullptr) {
        return 0;
    }
    const int rows = aRows();
    // With 3 rows, row 0 gives 1, row -1 gives 0, and both 7 and -2 give 3, the end.
    const int at = row < -1 || row + 1 > rows ? rows : row + 1;
    Index().aValue() = at;
    Display().fInsertAt(bInt(at), bString());
    Data().insertAt(static_cast<std::size_t>(at), set);
    fUpdateDisplayEntry(at);
    return 1;
}

int vdtSelection_CharMapSets::fReinsertAtTop(const bInt& row) {
    const int from = row.aValue();
    if (from < 0 || from >= aRows()) {
        return 0;
    }
    // The old string is dropped and an empty one inserted at the top, while the set itself is only
    // taken out and put back, not destroyed. Row 0 passes through the same steps and ends where it
    // was.
    Display().fDeleteAt(bInt(from));
    RWCollectable* set = Data().removeAt(static_cast<std::size_t>(from));
    Display().fInsertAt(bInt(0), bString());
    Data().insertAt(0, set);
    Index().aValue() = 0;
    fUpdateDisplayEntry(0);
    return 1;
}

int vdtSelection_CharMapSets::fDeleteData(int row) {
    return fDeleteListRow(Data(), row);
}

int vdtSelection_CharMapSets::index(const bString& name) const {
    for (int row = 0; row < aRows(); ++row) {
        if (Data().fAt(row).Name().fIsEqual(name)) {
            return row;
        }
    }
    return -1;
}

void vdtSelection_CharMapSets::fDeleteNonStandardCharsets() {
    std::vector<vdtCharMapSet*> kept;
    while (aRows() > 0) {
        // Display shrinks along with Data, so that both are empty when fInsertData adds the kept
        // sets and their strings again.
        Display().fDeleteAt(bInt(0));
        auto* set = static_cast<vdtCharMapSet*>(Data().removeAt(0));
        if (set->Charset().fIsEqual(standardCharset)) {
            kept.push_back(set);
        } else {
            delete set;
        }
    }
    for (auto last = kept.rbegin(); last != kept.rend(); ++last) {
        fInsertData(*last);
    }
}

void vdtSelection_CharMapSets::fUpdateDisplay() {
    for (int row = 0; row < aRows(); ++row) {
        fUpdateDisplayEntry(row);
    }
}

void vdtSelection_CharMapSets::fUpdateDisplayEntry(int row) {
    if (row < 0 || row >= aRows() || row >= static_cast<int>(Display().fEntries())) {
        return;
    }
    Display().fAt(row) = Data().fAt(row).Name();
}
