/*
 * Defines how a character map set gets its defaults, is compared, is merged with another set, and
 * feeds the Unicode conversion. The member table builds the stored parts, and its closing function
 * calls fInitUnicodeHash, which derives the two code-point maps from the Normal table. A merge
 * edits the tables first and then runs the same derivation. The maps are filled nowhere else here,
 * so a change to the Normal table or to UsesUnicode reaches them only through another
 * fInitUnicodeHash call.
 */
#include "charmaps/vdtCharMapSet.h"

#include <string>
#include <string_view>
#include <utility>

#include "RWCollectableAssociation.h"
#include "containers/vdtpNamedOrder.h"
#include "styles/vdtNameAndType.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtCharMapSet, vdtClassId::vdtCharMapSet)

namespace {

using MapSet = vdtCharMapSet;

constexpr const char* newName = "Empty Character Map Set";
constexpr const char* defaultCharset = "ISO-8859-1";

// The code point of a key that is exactly one "\uXXXX" (vdtUnicodeMappingTemplate matched
// over the whole key, read here directly: a template's table has hundreds of keys); false for
// any other key.
bool codePointOf(const bString& key, int& codePoint) {
    const std::string_view text = key.view();
    if (text.size() != 6 || text[0] != '\\' || text[1] != 'u') {
        return false;
    }
    int value = 0;
    for (const char c : text.substr(2)) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        value = value * 16 + digit;
    }
    // Written only on success; after a false return the caller's variable is unchanged.
    codePoint = value;
    return true;
}

// Every "\uXXXX" entry of a table into the code-point map; a code point already there stays.
void fillCodePoints(const vdtHash_bString& table, bHashbIntbString& codePoints) {
    // The members of a dictionary are its entries, in table order.
    table.apply(
        [](RWCollectable* member, void* map) {
            const auto* entry = static_cast<const RWCollectableAssociation*>(member);
            const auto* key = dynamic_cast<const bString*>(entry->key());
            const auto* text = dynamic_cast<const bString*>(entry->value());
            int codePoint = 0;
            // An entry whose key or text is null or not a bString is passed over, as is a key of
            // any other form.
            if (key != nullptr && text != nullptr && codePointOf(*key, codePoint)) {
                static_cast<bHashbIntbString*>(map)->fInsert(bInt(codePoint), *text);
            }
        },
        &codePoints);
}

}  // namespace

// The table is built on the first call and shared by all sets. Each entry ties a member to its
// token, its flag and the function that supplies its default. The closing function needs normal_
// and usesUnicode_, hence its place after the members.
const vdtpMemberTable<vdtCharMapSet>& vdtCharMapSet::sfMembers() {
    static const vdtpMemberTable<MapSet> table{
        {
            vdtpMemberOf<&MapSet::name_>(
                vdtFSToken::eName, eMemberOptional,
                [](MapSet& o, const vdtpLevel&) {
                    // Older templates named a set in a NameInfo record.
                    const vdtFSToken old(vdtFSToken::eNameInfo);
                    // The cast gives null both for a missing record and for one of another class;
                    // either way the new-set name is used.
                    const auto* info = dynamic_cast<const vdtNameAndType*>(o.findValue(&old));
                    const bString oldName = info != nullptr ? info->Name() : bString();
                    o.Name() = oldName.isNull() ? bString(newName) : oldName;
                }),
            vdtpMemberOf<&MapSet::selection_>(
                vdtFSToken::eSelection, eMemberCounts,
                [](MapSet& o, const vdtpLevel&) {
                    vdtSelection_FSToken& rows = o.Selection();
                    rows.fConstruct();
                    // The row order is fixed: Normal is row 0 and Symbolic row 1. The tokens must
                    // be ones that fEntry knows.
                    rows.fInsertData(new bString("Normal"), new vdtFSToken(vdtFSToken::eNormal));
                    rows.fInsertData(new bString("Symbolic"),
                                     new vdtFSToken(vdtFSToken::eSymbolic));
                    rows.Index().aValue() = 0;
                }),
            vdtpMemberOf<&MapSet::normal_>(
                vdtFSToken::eNormal, eMemberCounts,
                [](MapSet& o, const vdtpLevel&) { o.Normal().fConstruct(); }),
            vdtpMemberOf<&MapSet::symbolic_>(
                vdtFSToken::eSymbolic, eMemberCounts,
                [](MapSet& o, const vdtpLevel&) { o.Symbolic().fConstruct(); }),
            vdtpMemberOf<&MapSet::charset_>(
                vdtFSToken::eCharset, eMemberOptional,
                [](MapSet& o, const vdtpLevel&) { o.Charset() = defaultCharset; }),
            vdtpMemberOf<&MapSet::usesUnicode_>(vdtFSToken::eUsesUnicode, eMemberOptional,
                                                [](MapSet& o, const vdtpLevel& level) {
                                                    // A new set goes through Unicode; a stored
                                                    // set from before it keeps byte-wise mapping.
                                                    o.UsesUnicode().aValue() =
                                                        level.fAnyExisted() ? 0 : 1;
                                                }),
        },
        [](MapSet& o, const vdtpLevel&) { o.fInitUnicodeHash(); },
    };
    return table;
}

int vdtCharMapSet::compareTo(const RWCollectable* other) const {
    return vdtpCompareNames(*this, other);
}

// Equality follows the name alone: two sets with one name are equal even if their tables differ.
bool vdtCharMapSet::isEqual(const RWCollectable* other) const {
    return compareTo(other) == 0;
}

// Has to agree with isEqual: sets that compare equal must give the same hash.
unsigned vdtCharMapSet::hash() const {
    return vdtpHashName(*this);
}

vdtCharMapSet_Entry* vdtCharMapSet::fEntry(const vdtFSToken& table) {
    // Without as_const this overload would call itself without end. The cast only restores the
    // access that the caller already has through a non-const set.
    return const_cast<vdtCharMapSet_Entry*>(std::as_const(*this).fEntry(table));
}

const vdtCharMapSet_Entry* vdtCharMapSet::fEntry(const vdtFSToken& table) const {
    // The members start as null, so a known token also gives null until its table has been built.
    switch (table.aToken()) {
        case vdtFSToken::eNormal:
            return normal_;
        case vdtFSToken::eSymbolic:
            return symbolic_;
        default:
            return nullptr;
    }
}

vdtCharMapSet_Entry* vdtCharMapSet::fSelect(int row) {
    return vdtpSelectTable(*this, row);
}

const vdtCharMapSet_Entry* vdtCharMapSet::fSelect(int row) const {
    return vdtpSelectTable(*this, row);
}

void vdtCharMapSet::fAddAndOrReplaceEntries(bool add, bool replace, const vdtCharMapSet& source) {
    // Merging a set into itself would delete rows from the very table being walked.
    if (&source == this) {
        return;
    }
    vdtpPairTables(source, *this,
                   [&](const vdtCharMapSet_Entry& theirs, vdtCharMapSet_Entry& mine) {
                       for (int row = 0; row < theirs.aRows(); ++row) {
                           const bString& key = theirs.fNameAt(row);
                           // The lookup must come directly before fValue, which reads the text it
                           // found. A row without a mapping is skipped.
                           if (!theirs.Hash().fLookup(key)) {
                               continue;
                           }
                           const bString replacement = theirs.Hash().fValue();
                           const bool held = mine.Hash().fContains(key);
                           // A held key needs replace, a missing one needs add. With add true and
                           // replace false, a held key is skipped and a new one goes on to the
                           // insert.
                           if (held ? !replace : !add) {
                               continue;
                           }
                           if (held) {
                               mine.fDeleteData(mine.fRowOf(key));
                           }
                           auto* newKey = new bString(key);
                           auto* newText = new bString(replacement);
                           // A key without pass-through text in the source gets null here, not an
                           // empty string.
                           auto* newPass = theirs.PassThrough().fLookup(key)
                                               ? new bString(theirs.PassThrough().fValue())
                                               : nullptr;
                           // A result of 0 means the table did not take the three strings, so they
                           // are still owned here and are deleted.
                           if (mine.fInsertData(newKey, newText, newPass) == 0) {
                               delete newKey;
                               delete newText;
                               delete newPass;
                           }
                       }
                   });
    // Both steps read whole tables, so they run once, after the last key is merged.
    fSyncMaxCharSize();
    fInitUnicodeHash();
}

void vdtCharMapSet::fSyncMaxCharSize() {
    const int rows = static_cast<int>(Selection().Data().fEntries());
    for (int row = 0; row < rows; ++row) {
        if (vdtCharMapSet_Entry* table = fSelect(row)) {
            table->fSyncMaxCharSize();
        }
    }
}

void vdtCharMapSet::fInitUnicodeHash() {
    // Emptied before the tests below, so a set that no longer uses Unicode ends with empty maps
    // instead of old entries.
    unicode_.fClearAndDestroy();
    unicodePassThrough_.fClearAndDestroy();
    // The pointers are tested before the accessors are used, so a set that is not yet built leaves
    // here with empty maps.
    if (usesUnicode_ == nullptr || normal_ == nullptr || UsesUnicode().aValue() == 0 ||
        !Normal().aIsComplete()) {
        return;
    }
    fillCodePoints(Normal().Hash(), unicode_);
    fillCodePoints(Normal().PassThrough(), unicodePassThrough_);
}

const vdtCharMapSet& vdtCharMapSet::aDefaultCharMapSet() {
    // The initialiser runs once, even with concurrent first calls. The set is never deleted, so
    // references to it hold during static destruction too.
    static const vdtCharMapSet* const shared = [] {
        auto* set = new vdtCharMapSet;
        set->fConstruct();
        return set;
    }();
    return *shared;
}
