/*
 * Keeps a document's user macros and brings texts into their table from another document, from a
 * hash of edits or from the project's first style set. Merging and editing both go through
 * putMacro, which chooses between replacing and inserting, while reverting writes the hash itself
 * and then rebuilds the display string. A hash lookup leaves the found entry current and fValue
 * works on that entry, so each fValue here depends on the successful lookup just before it.
 */
#include "document/vdtMacros.h"

#include <utility>

#include "RWCollectableAssociation.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtMacros, vdtClassId::vdtMacros)
RW_REGISTER_PERSISTENT(vdtSlistvdtMacros)

template class bTypedSlist<vdtMacros, vdtClassId::vdtSlistvdtMacros>;

namespace {

// Replaces the text of a macro the table has, or inserts a copy of the pair when `insert` is
// set and it has none.
void putMacro(vdtMacros_Entry& table, const bString& name, const bString& text, bool replace,
              bool insert) {
    // A name the table has ends here even with `replace` off, so `insert` never touches an
    // existing row.
    if (table.Hash().fLookup(name)) {
        if (replace) {
            table.Hash().fValue() = text;
        }
        return;
    }
    if (insert) {
        auto* key = new bString(name);
        auto* value = new bString(text);
        // On 0 the table has not taken the two copies, so they are freed here; on any other result
        // they belong to the table.
        if (table.fInsertData(key, value) == 0) {
            delete key;
            delete value;
        }
    }
}

}  // namespace

const vdtpMemberTable<vdtMacros>& vdtMacros::sfMembers() {
    static const vdtpMemberTable<vdtMacros> table{{
        vdtpMemberOf<&vdtMacros::selection_>(vdtFSToken::eSelection, eMemberCounts,
                                             [](vdtMacros& o, const vdtpLevel&) {
                                                 vdtSelection_FSToken& categories = o.Selection();
                                                 categories.fConstruct();
                                                 categories.fInsertData(
                                                     new bString("User Macros"),
                                                     new vdtFSToken(vdtFSToken::eUser));
                                                 categories.Index().aValue() = 0;
                                             }),
        vdtpMemberOf<&vdtMacros::user_>(
            vdtFSToken::eUser, eMemberCounts,
            [](vdtMacros& o, const vdtpLevel&) { o.User().fConstruct(); }),
    }};
    return table;
}

vdtMacros_Entry* vdtMacros::fEntry(const vdtFSToken& token) {
    return const_cast<vdtMacros_Entry*>(std::as_const(*this).fEntry(token));
}

const vdtMacros_Entry* vdtMacros::fEntry(const vdtFSToken& token) const {
    // Reads the pointer itself, so the result is also null while the User member is not there.
    return token.aToken() == vdtFSToken::eUser ? user_ : nullptr;
}

vdtMacros_Entry* vdtMacros::fSelect(int i) {
    return vdtpSelectTable(*this, i);
}

const vdtMacros_Entry* vdtMacros::fSelect(int i) const {
    return vdtpSelectTable(*this, i);
}

void vdtMacros::fClearContents() {
    // Rows move up after each deletion, so row 0 is deleted until the count, read afresh each
    // time, reaches zero.
    while (User().aRows() > 0) {
        User().fDeleteData(0);
    }
}

void vdtMacros::fAddAndOrReplaceEntries(bool addNew, bool replaceExisting, const vdtMacros& other) {
    if (&other == this) {
        return;
    }
    vdtpPairTables(other, *this, [&](const vdtMacros_Entry& theirs, vdtMacros_Entry& mine) {
        for (int row = 0; row < theirs.aRows(); ++row) {
            const bString& name = theirs.fNameAt(row);
            if (theirs.Hash().fLookup(name)) {
                // The text goes over with its trailing NUL, if any, so a template text stays
                // marked as one. With addNew set and replaceExisting clear, a name both tables
                // have keeps this document's text, and one only `theirs` has is copied.
                putMacro(mine, name, theirs.Hash().fValue(), replaceExisting, addNew);
            }
        }
    });
}

void vdtMacros::fUpdateUserEntries(const bHashbStringbString& edited) {
    // The members of a dictionary are its entries, in the hash's order.
    edited.apply(
        [](RWCollectable* member, void* table) {
            const auto* entry = static_cast<const RWCollectableAssociation*>(member);
            const auto* name = dynamic_cast<const bString*>(entry->key());
            const auto* text = dynamic_cast<const bString*>(entry->value());
            // A pair whose key or value is missing or not a bString is skipped.
            if (name != nullptr && text != nullptr) {
                putMacro(*static_cast<vdtMacros_Entry*>(table), *name, *text, true, true);
            }
        },
        &User());
}

void vdtMacros::fRevertMacro(const bString& name, const vdtFileSet& project) {
    vdtMacros_Entry& macros = User();
    if (!macros.Hash().fLookup(name) || project.StyleSets().aRows() == 0) {
        return;
    }
    const vdtStyleSet_Entry& styles = project.StyleSets().Data().fAt(0).User();
    if (!styles.Hash().fLookup(name)) {
        return;
    }
    // The length 1 is needed: read as a C string, the literal would end at once and add no byte. A
    // style text "abc" is stored as four bytes, the last one NUL.
    macros.Hash().fValue() = styles.Hash().fValue().Macro() + bString("\0", 1);
    // Has to follow the assignment, since the display string is built from the text in the hash.
    macros.fUpdateDisplayEntry(macros.fRowOf(name));
}
