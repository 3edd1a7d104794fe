/*
 * Keeps style sets sorted by name and their fixed-width display strings beside them. fInsertData
 * finds the place, and both the repair after a load and fReinsert go through it, so the sorting
 * rule stands in one place. It relies on the rows already being in order, which is why a renamed
 * set has to pass through fReinsert.
 */
#include "containers/vdtSelection_StyleSets.h"

#include "styles/vdtStyleSet.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtSelection_StyleSets, vdtClassId::vdtSelection_StyleSets)

namespace {

constexpr std::size_t kStyleSetDisplayWidth = 22;

}  // namespace

const vdtpMemberTable<vdtSelection_StyleSets>& vdtSelection_StyleSets::sfMembers() {
    using L = vdtSelection_StyleSets;
    static const vdtpMemberTable<L> table{
        {
            vdtpMemberOf<&L::data_>(vdtFSToken::eData, eMemberCounts),
        },
        [](L& o, const vdtpLevel&) {
            // For a list without sets this empties Display and sets Index to -1, so the set
            // inserted next starts from a clean row 0.
            o.fMatchDisplay(o.aRows());
            if (o.aRows() == 0) {
                auto* styleSet = new vdtStyleSet;
                styleSet->fConstruct();
                o.fInsertData(styleSet);
            }
        },
        // A list whose base members were incomplete has lost its sets with its Data.
        [](const vdtpLevel& level, vdtpObject::ConstructMessage below) {
            // Data that was newly created while the base members did not come out as defaulted is
            // judged by the common rule instead.
            if (level.fCreated(vdtFSToken::eData) && below == vdtpObject::eConstructDefaulted) {
                level.fMarkMissing();
                return vdtpObject::eConstructFailed;
            }
            return vdtpLevel::sfStatus(level, below);
        },
    };
    return table;
}

int vdtSelection_StyleSets::fInsertData(vdtStyleSet* styleSet) {
    if (styleSet == nullptr) {
        return 0;
    }
    const int rows = aRows();
    int row = 0;
    for (; row < rows; ++row) {
        // The walk stops at the first greater name: "B" passes "A" and stops at "C", giving row 1.
        // If no name is greater, row ends at the number of rows and the set is appended.
        const int order = styleSet->Name().fCompareTo(Data().fAt(row).Name());
        if (order == 0) {
            return 0;
        }
        if (order < 0) {
            break;
        }
    }
    Index().aValue() = row;
    Display().fInsertAt(bInt(row), bString());
    Data().insertAt(static_cast<std::size_t>(row), styleSet);
    fUpdateDisplayEntry(row);
    return 1;
}

int vdtSelection_StyleSets::fDeleteData(int row) {
    return fDeleteListRow(Data(), row);
}

int vdtSelection_StyleSets::fReinsert(int row) {
    const int rows = aRows();
    if (row < 0 || row >= rows) {
        return 0;
    }
    // The set leaves the list before the insertion; otherwise it would meet its own name there and
    // be refused.
    Display().fDeleteAt(bInt(row));
    auto* styleSet = static_cast<vdtStyleSet*>(Data().removeAt(static_cast<std::size_t>(row)));
    // This matters when the insertion is refused, as a successful one sets Index itself.
    fAdjustIndexAfterDeletion(rows - 1);
    return fInsertData(styleSet);
}

void vdtSelection_StyleSets::fUpdateDisplay() {
    for (int row = 0; row < aRows(); ++row) {
        fUpdateDisplayEntry(row);
    }
}

void vdtSelection_StyleSets::fUpdateDisplayEntry(int row) {
    if (row < 0 || row >= aRows() || row >= static_cast<int>(Display().fEntries())) {
        return;
    }
    Display().fAt(row) = sfColumn(Data().fAt(row).Name(), kStyleSetDisplayWidth);
}
