/*
 * Edits a document's conditions as rows of two groups, Show and Hide, addressed by name. The
 * member table creates the groups and the Selection that pairs a row number with a group; scan
 * sync, merge, move and delete then work on those rows. A group refuses only names it already has
 * itself, so the code that inserts looks in both groups first to keep a name in one place. A scan
 * sync ends by passing its names on to the project's first document.
 */
#include "document/vdtConditions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "project/vdtFileSet.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtConditions, vdtClassId::vdtConditions)
RW_REGISTER_PERSISTENT(vdtSlistvdtConditions)

template class bTypedSlist<vdtConditions, vdtClassId::vdtSlistvdtConditions>;

namespace {

void constructGroup(vdtConditions_Entry& group) {
    group.fConstruct();
}

}  // namespace

const vdtpMemberTable<vdtConditions>& vdtConditions::sfMembers() {
    static const vdtpMemberTable<vdtConditions> table{{
        vdtpMemberOf<&vdtConditions::selection_>(
            vdtFSToken::eSelection, eMemberCounts,
            [](vdtConditions& o, const vdtpLevel&) {
                vdtSelection_FSToken& groups = o.Selection();
                groups.fConstruct();
                groups.fInsertData(new bString("Show"), new vdtFSToken(vdtFSToken::eShow));
                groups.fInsertData(new bString("Hide"), new vdtFSToken(vdtFSToken::eHide));
                // Set after both insertions, so a new object starts on row 0 rather than on a row
                // the insertions may have selected.
                groups.Index().aValue() = 0;
            }),
        vdtpMemberOf<&vdtConditions::show_>(
            vdtFSToken::eShow, eMemberCounts,
            [](vdtConditions& o, const vdtpLevel&) { constructGroup(o.Show()); }),
        vdtpMemberOf<&vdtConditions::hide_>(
            vdtFSToken::eHide, eMemberCounts,
            [](vdtConditions& o, const vdtpLevel&) { constructGroup(o.Hide()); }),
    }};
    return table;
}

vdtConditions_Entry* vdtConditions::fEntry(const vdtFSToken& token) {
    // Reuses the const lookup; casting the const away is valid because this object is not const
    // here.
    return const_cast<vdtConditions_Entry*>(std::as_const(*this).fEntry(token));
}

const vdtConditions_Entry* vdtConditions::fEntry(const vdtFSToken& token) const {
    switch (token.aToken()) {
        case vdtFSToken::eShow:
            return show_;
        case vdtFSToken::eHide:
            return hide_;
        default:
            return nullptr;
    }
}

vdtConditions_Entry* vdtConditions::fSelect(int i) {
    return vdtpSelectTable(*this, i);
}

const vdtConditions_Entry* vdtConditions::fSelect(int i) const {
    return vdtpSelectTable(*this, i);
}

void vdtConditions::fSyncScan(const vdtHash_bString_bInt& scanned, vdtFileSet& project) {
    for (vdtConditions_Entry* group : {&Show(), &Hide()}) {
        // The row advances only when its name is kept, since a deletion brings the next row to the
        // same index. With rows A, B, C and B gone from the scan, row 1 is deleted and C, now row
        // 1, is tested next.
        for (int row = 0; row < group->aRows();) {
            if (scanned.fLookup(group->fNameAt(row))) {
                ++row;
            } else {
                group->fDeleteData(row);
            }
        }
    }
    for (int row = 0; row < Hide().aRows();) {
        if (Show().fRowOf(Hide().fNameAt(row)) >= 0) {
            Hide().fDeleteData(row);
        } else {
            ++row;
        }
    }
    vdtpEachPair<bInt>(scanned, [this](const bString& name, const bInt& state) {
        // Both groups are checked because the insertion below sees only its own. Without this, a
        // name the user put in Hide but the document still shows (state 1) would enter Show as
        // well.
        if (Show().fRowOf(name) >= 0 || Hide().fRowOf(name) >= 0) {
            return;
        }
        auto* key = new bString(name);
        auto* flag = new bInt(0);
        // Only a state of exactly 1 leads to Show; 0 or another value leads to Hide.
        vdtConditions_Entry& group = state.aValue() == 1 ? Show() : Hide();
        // A refused insertion leaves both objects with the caller, so they are freed here.
        if (group.fInsertData(key, flag) == 0) {
            delete key;
            delete flag;
        }
    });
    if (project.Files().aRows() > 0) {
        vdtConditions& defaults = project.Files().Data().fAt(0).Conditions();
        // When this object belongs to the first document there is nothing to pass on.
        if (&defaults != this) {
            defaults.fAddAndOrReplaceEntries(true, false, *this);
        }
    }
}

void vdtConditions::fClearContents() {
    // Both pointers are used without a null test, so the groups must have been constructed before
    // this is called.
    for (vdtConditions_Entry* group : {show_, hide_}) {
        while (group->aRows() > 0) {
            group->fDeleteData(0);
        }
    }
}

void vdtConditions::fGetConditions(bSlistbString& names, bSlistbInt& shown,
                                   bSlistbInt& values) const {
    // Holds pointers to the names inside the groups rather than copies; they stay valid because
    // nothing here changes the groups.
    std::vector<const bString*> all;
    for (const vdtConditions_Entry* group : {show_, hide_}) {
        for (int row = 0; row < group->aRows(); ++row) {
            all.push_back(&group->fNameAt(row));
        }
    }
    const auto before = [](const bString* a, const bString* b) { return a->fCompareTo(*b) < 0; };
    const auto same = [](const bString* a, const bString* b) { return a->fIsEqual(*b); };
    std::sort(all.begin(), all.end(), before);
    // unique drops only neighbouring equals, so the sort has to come first.
    all.erase(std::unique(all.begin(), all.end(), same), all.end());

    names.fClearAndDestroy();
    shown.fClearAndDestroy();
    values.fClearAndDestroy();
    for (const bString* name : all) {
        int value = 0;
        int isShown = 1;
        // Show is asked first, so a name both groups have is reported as shown. A flag of 4 in
        // Show gives shown 1 and value 1; a flag of 0 found only in Hide gives 0 and 0.
        if (!Show().fValueOf(*name, value)) {
            isShown = 0;
            // A damaged group may name a row that has no flag: such a name is left out.
            if (!Hide().fValueOf(*name, value)) {
                continue;
            }
        }
        // The three lists grow together, so one index means the same condition in each; a skipped
        // name adds to none of them.
        names.fInsert(*name);
        shown.fInsert(bInt(isShown));
        values.fInsert(bInt(value != 0 ? 1 : 0));
    }
}

void vdtConditions::fAddAndOrReplaceEntries(bool add, bool replace, const vdtConditions& other) {
    if (&other == this) {
        // Every name already stands where the other would put it.
        return;
    }
    vdtpPairTables(other, *this, [&](const vdtConditions_Entry& theirs, vdtConditions_Entry& mine) {
        for (int row = 0; row < theirs.aRows(); ++row) {
            const bString& name = theirs.fNameAt(row);
            int value = 0;
            // A row without a flag has nothing to carry over and is passed by.
            if (!theirs.fValueOf(name, value)) {
                continue;
            }
            bool found = false;
            // The name may stand in the group that is not the paired one, so both are searched.
            for (vdtConditions_Entry* group : {show_, hide_}) {
                if (group->Hash().fContains(name)) {
                    found = true;
                    if (replace) {
                        // The old row goes before the insertion below, which would otherwise be
                        // refused as a duplicate when the name already stands in the target group.
                        group->fDeleteData(group->fRowOf(name));
                    }
                }
            }
            // Say a name is in Hide here with flag 0 and in the other's Show with flag 1. With
            // replace it ends in Show with flag 1; with add alone it is found and stays as it is.
            if ((add && !found) || (replace && found)) {
                auto* key = new bString(name);
                auto* flag = new bInt(value);
                if (mine.fInsertData(key, flag) == 0) {
                    delete key;
                    delete flag;
                }
            }
        }
    });
}

bool vdtConditions::sfMove(vdtConditions_Entry& from, vdtConditions_Entry& to, const bString& given,
                           bInt& row) {
    // The caller may name the row by its own Data element, which the deletion destroys.
    const bString name(given);
    const int source = from.fRowOf(name);
    int value = 0;
    // Each test that can refuse the move comes before the deletion, so a false return leaves both
    // groups and the caller's row as they were.
    if (source < 0 || !from.fValueOf(name, value) || to.fPlaceOf(name) < 0 ||
        to.Hash().fContains(name)) {
        return false;
    }
    from.fDeleteData(source);
    to.fInsertData(new bString(name), new bInt(value));
    // Inserting selects the new row, so Index gives its place in the target group.
    row = to.Index();
    return true;
}

bool vdtConditions::fSetConditionToShow(const bString& name, bInt& row) {
    return sfMove(Hide(), Show(), name, row);
}

bool vdtConditions::fSetConditionToHide(const bString& name, bInt& row) {
    return sfMove(Show(), Hide(), name, row);
}

bool vdtConditions::fDeleteCondition(const bString& name) {
    // Stops at the first hit: a name in both groups loses only its Show row.
    for (vdtConditions_Entry* group : {show_, hide_}) {
        const int row = group->fRowOf(name);
        if (row >= 0) {
            group->fDeleteData(row);
            return true;
        }
    }
    return false;
}
