// vdtConditions: which conditions of a document the user wants shown and which hidden when the
// document is converted: two groups, "Show" and "Hide", each a sorted table of names with their
// pass-through flags. A name belongs to at most one group. Selection lists the groups: group i
// of the operations is the group whose token stands in row i (Show, then Hide, in a new object).
#pragma once

#include "bTypedContainers.h"
#include "containers/vdtHash_bString.h"
#include "containers/vdtSelection_FSToken.h"
#include "document/vdtConditions_Entry.h"
#include "tokens/vdtClassIds.h"

class vdtFileSet;

class vdtConditions : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtConditions, vdtpObject)

  public:
    vdtConditions() = default;

    VDT_MEMBER_ACCESSOR(vdtSelection_FSToken, Selection, selection_)
    VDT_MEMBER_ACCESSOR(vdtConditions_Entry, Show, show_)
    VDT_MEMBER_ACCESSOR(vdtConditions_Entry, Hide, hide_)

    // The group of a token: Show for 38, Hide for 39; null for any other.
    vdtConditions_Entry* fEntry(const vdtFSToken& token);
    const vdtConditions_Entry* fEntry(const vdtFSToken& token) const;
    // The group whose token stands in Selection's row i; null for a row outside Selection or a
    // token that names no group.
    vdtConditions_Entry* fSelect(int i);
    const vdtConditions_Entry* fSelect(int i) const;

    // Deletes every row of both groups.
    void fClearContents();

    // Brings the groups in line with a scan (condition name to 1 when the document shows it,
    // else 0) while keeping the settings of the conditions the scan still finds: a name the
    // scan does not hold leaves its group; a scanned name a group holds stays there with its
    // flag; a scanned name neither group holds enters Show when shown, else Hide, with flag 0;
    // a name both groups hold (only a damaged project says so) keeps its Show row. The settings
    // are what the document is to look like, so FrameMaker applies them where the scan
    // differs. Then the project's defaults document learns every scanned condition in the
    // group it has here, its own entries unchanged.
    void fSyncScan(const vdtHash_bString_bInt& scanned, vdtFileSet& project);

    // Every condition of both groups, once, sorted by exact comparison: its name; shown 1 when
    // Show has it, else 0; its value 1 when that group's pass-through flag is not 0, else 0.
    // The three lists are emptied first.
    void fGetConditions(bSlistbString& names, bSlistbInt& shown, bSlistbInt& values) const;

    // Merges another document's conditions, group by group of its Selection: with `add`, a
    // name that neither group of this object has is inserted, with the other's flag, into the
    // group at the same Selection row; with `replace`, a name this object has moves out of its
    // group into that group, taking the other's flag. Neither: nothing changes.
    void fAddAndOrReplaceEntries(bool add, bool replace, const vdtConditions& other);

    // Moves a name from Hide to Show (or the other way), keeping its flag; `row` becomes its
    // row there, which is selected. False, with nothing changed, when the source group does not
    // have the name or the target group already has it.
    bool fSetConditionToShow(const bString& name, bInt& row);
    bool fSetConditionToHide(const bString& name, bInt& row);

    // Deletes the name's row from Show, else from Hide; false when neither has it.
    bool fDeleteCondition(const bString& name);

  private:
    static bool sfMove(vdtConditions_Entry& from, vdtConditions_Entry& to, const bString& name,
                       bInt& row);

    vdtSelection_FSToken* selection_ = nullptr;
    vdtConditions_Entry* show_ = nullptr;
    vdtConditions_Entry* hide_ = nullptr;
};

// A list of per-document condition tables, in no use of the system's own: a stream that names
// it reads as one, and it owns the tables it read.
using vdtSlistvdtConditions = bTypedSlist<vdtConditions, vdtClassId::vdtSlistvdtConditions>;
