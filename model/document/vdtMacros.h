// vdtMacros: a document's user macros: one table (User) from macro name to text, in which every
// macro of the document's style set has a row carrying either the template's text (ending in
// NUL) or the user's override. Selection lists the one category, "User Macros".
#pragma once

#include "bTypedContainers.h"
#include "containers/vdtSelection_FSToken.h"
#include "document/vdtMacros_Entry.h"
#include "tokens/vdtClassIds.h"

class vdtFileSet;

class vdtMacros : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtMacros, vdtpObject)

  public:
    vdtMacros() = default;

    VDT_MEMBER_ACCESSOR(vdtSelection_FSToken, Selection, selection_)
    VDT_MEMBER_ACCESSOR(vdtMacros_Entry, User, user_)

    // The User table for token 40; null for any other.
    vdtMacros_Entry* fEntry(const vdtFSToken& token);
    const vdtMacros_Entry* fEntry(const vdtFSToken& token) const;
    // The table whose token stands in Selection's row i; null for a row outside Selection or a
    // token that names no table.
    vdtMacros_Entry* fSelect(int i);
    const vdtMacros_Entry* fSelect(int i) const;

    // Deletes every row of every table.
    void fClearContents();

    // Merges another document's macros, table by table of its Selection rows: a name this
    // object's table has takes the other's text when `replaceExisting` is set; a name it lacks
    // is inserted with the other's text when `addNew` is set.
    void fAddAndOrReplaceEntries(bool addNew, bool replaceExisting, const vdtMacros& other);

    // Writes the user's edits back, in the hash's order: a macro User has takes a copy of the
    // edited text (its display string stays as it was); any other is inserted.
    void fUpdateUserEntries(const bHashbStringbString& edited);

    // Puts back the template's text of a user macro the document overrides: the text of the
    // style of that name in the project's first style set, marked as the template's (a
    // trailing NUL byte). Nothing when either lacks the name.
    void fRevertMacro(const bString& name, const vdtFileSet& project);

  private:
    vdtSelection_FSToken* selection_ = nullptr;
    vdtMacros_Entry* user_ = nullptr;
};

// A list of per-document user-macro tables, in no use of the system's own: a stream that names
// it reads as one, and it owns the tables it read.
using vdtSlistvdtMacros = bTypedSlist<vdtMacros, vdtClassId::vdtSlistvdtMacros>;
