/*
 * Keeps the rows, the replacement map, the pass-through map and the key-length bound of one
 * character mapping table in agreement, and builds the text shown for a row. The public insertions
 * differ in how they pick a row, then share one path that checks the key, adds the row, records
 * any pass-through text, raises the bound and sets the display. Deletion drops the pass-through
 * entry before the row. A restored table is put right by the finish step of its member table.
 */
#include "charmaps/vdtCharMapSet_Entry.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtCharMapSet_Entry, vdtClassId::vdtCharMapSet_Entry)

namespace {

constexpr std::size_t keyColumn = 18;
// Counts all the text ahead of the second gap: 18 bytes of key, 2 blanks and 18 bytes of
// replacement make 38.
constexpr std::size_t passThroughColumn = 38;

using E = vdtCharMapSet_Entry;

}  // namespace

const vdtpMemberTable<vdtCharMapSet_Entry>& vdtCharMapSet_Entry::sfMembers() {
    static const vdtpMemberTable<E> table = [] {
        vdtpMemberTable<E> members = sfTableMembers<E, vdtHash_bString>();
        members.members.insert(
            members.members.begin(),
            vdtpMemberOf<&E::maxCharSize_>(vdtFSToken::eMaxCharSize, eMemberCounts));
        members.members.push_back(
            vdtpMemberOf<&E::passThrough_>(vdtFSToken::ePassThrough, eMemberCounts));
        members.finish = [](E& o, const vdtpLevel& level) {
            o.fRepair(level);
            // A stored table keeps its invariants whatever it held: no pass-through entry
            // without a mapping, and a bound on key lengths that covers every key.
            std::vector<bString> strays;
            bHashIterator walk(o.PassThrough());
            while (RWCollectable* key = walk()) {
                const auto* name = dynamic_cast<const bString*>(key);
                if (name != nullptr && !o.Hash().fContains(*name)) {
                    strays.push_back(*name);
                }
            }
            // Deletion waits until the walk is over, because removing entries would change the
            // table under the iterator.
            for (const bString& stray : strays) {
                o.PassThrough().fDelete(stray);
            }
            // Read before fSyncMaxCharSize overwrites it. With a longest key of 5 bytes, a stored
            // 12 stays 12 and a stored 3 becomes 5.
            const int stored = o.MaxCharSize().aValue();
            o.fSyncMaxCharSize();
            o.MaxCharSize().aValue() = std::max(stored, o.MaxCharSize().aValue());
        };
        return members;
    }();
    return table;
}

int vdtCharMapSet_Entry::fInsertData(bString* key, bString* replacement, bString* passThrough) {
    return key != nullptr ? fInsertAt(key, replacement, passThrough, fPlaceOf(*key)) : 0;
}

int vdtCharMapSet_Entry::fInsertDataUnsorted(bString* key, bString* replacement,
                                             bString* passThrough) {
    return fInsertAt(key, replacement, passThrough, aRows());
}

int vdtCharMapSet_Entry::fInsertDataInOrder(bString* key, bString* replacement,
                                            bString* passThrough) {
    // A negative place is refused in fInsertAt; the final true says the rows were already
    // searched, which selects fInsertNewRowAt.
    return key != nullptr ? fInsertAt(key, replacement, passThrough, fPlaceInOrder(*key), true) : 0;
}

int vdtCharMapSet_Entry::fInsertAt(bString* key, bString* replacement, bString* passThrough,
                                   int row, bool absent) {
    if (key == nullptr || row < 0 || PassThrough().fContains(*key)) {
        return 0;
    }
    if ((absent ? fInsertNewRowAt(key, replacement, row) : fInsertRowAt(key, replacement, row)) <
        0) {
        return 0;
    }
    // The table holds `key` now, and goes on holding it through what follows.
    if (passThrough != nullptr) {
        // The row keeps the key object itself, so the pass-through map gets a copy of its own and
        // no key has two owners.
        PassThrough().fInsertReference(new bString(*key), passThrough);
    }
    int& longest = MaxCharSize().aValue();
    longest = std::max(longest, static_cast<int>(key->length()));
    // The row maps the key to `replacement`, and to `passThrough` alone among pass-through
    // texts (the key had none before): its display is built from them without looking the key
    // up in either table again.
    fSetDisplay(row, sfDisplayOf(*key, replacement, passThrough));
    return 1;
}

int vdtCharMapSet_Entry::fDeleteData(int row) {
    if (row >= 0 && row < aRows()) {
        // Must precede the base deletion, after which the row no longer names this key.
        PassThrough().fDelete(fNameAt(row));
    }
    return vdtpSelectionTable::fDeleteData(row);
}

void vdtCharMapSet_Entry::fSyncMaxCharSize() {
    int longest = 0;
    for (int row = 0; row < aRows(); ++row) {
        longest = std::max(longest, static_cast<int>(fNameAt(row).length()));
    }
    MaxCharSize().aValue() = longest;
}

void vdtCharMapSet_Entry::fUpdateDisplayEntry(int row) {
    if (row < 0 || row >= aRows()) {
        return;
    }
    const bString& key = fNameAt(row);
    if (key.isNull()) {
        fSetDisplay(row, sfDisplayOf(key, nullptr, nullptr));
        return;
    }
    // fValue is read only after a successful look-up, since without a current pair it stops the
    // program.
    const bString* replacement = Hash().fLookup(key) ? &Hash().fValue() : nullptr;
    const bString* passThrough = PassThrough().fLookup(key) ? &PassThrough().fValue() : nullptr;
    fSetDisplay(row, sfDisplayOf(key, replacement, passThrough));
}

bString vdtCharMapSet_Entry::sfDisplayOf(const bString& key, const bString* replacement,
                                         const bString* passThrough) {
    if (key.isNull()) {
        return bString("New Character Mapping");
    }
    // Each column cut or filled to its width, as sfColumn does.
    std::string shown(key.view().substr(0, keyColumn));
    shown.resize(keyColumn, ' ');
    shown += "  ";
    if (replacement != nullptr) {
        shown += replacement->view();
    }
    if (passThrough != nullptr) {
        // Only here is the replacement cut or padded: the pass-through text then starts at byte
        // offset 40, while a row without one shows its replacement in full.
        shown.resize(passThroughColumn, ' ');
        shown += "  ";
        shown += passThrough->view();
    }
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return bString(std::move(shown));
}
