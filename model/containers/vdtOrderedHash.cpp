/*
 * Pairs a key list, which gives the order, with a map, which gives the values, and changes the two
 * together. Single insertions and deletions end in fInsertAt and fDeleteAt, while merges go pair
 * by pair through fMergeOne. Values are reached through the map's current pair, which is shared
 * state: even const reads can move it. fSync restores agreement when the list and map were filled
 * separately, as they may be for a view.
 */
#include "containers/vdtOrderedHash.h"

#include <algorithm>
#include <vector>

#include "RWCollectableAssociation.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtOrderedHash, vdtClassId::vdtOrderedHash)
RW_REGISTER_PERSISTENT(vdtListvdtOrderedHash)

template class bTypedSlist<vdtOrderedHash, vdtClassId::vdtListvdtOrderedHash>;

namespace {

const bString* asKey(const RWCollectable* object) {
    return dynamic_cast<const bString*>(object);
}

// The pairs of a map in its table order, apart from the map, which a merge may then change.
std::vector<const RWCollectableAssociation*> pairsOf(const bHash& map) {
    // These point at the map's own entries, not at copies, so each is usable only while its entry
    // stays in the map.
    std::vector<const RWCollectableAssociation*> pairs;
    map.apply(
        [](RWCollectable* member, void* data) {
            static_cast<std::vector<const RWCollectableAssociation*>*>(data)->push_back(
                static_cast<const RWCollectableAssociation*>(member));
        },
        &pairs);
    return pairs;
}

}  // namespace

// The owning pointers are declared before the plain ones and so are initialized first; the plain
// ones can then borrow from them.
vdtOrderedHash::vdtOrderedHash()
    : ownedKeys_(std::make_unique<vdtList_bString>()),
      ownedValues_(std::make_unique<bHashbStringbString>()),
      keys_(ownedKeys_.get()),
      values_(ownedValues_.get()) {}

// Delegating first gives the assignment containers to fill, so a copy of a view owns its contents.
vdtOrderedHash::vdtOrderedHash(const vdtOrderedHash& other) : vdtOrderedHash() {
    *this = other;
}

// The owning pointers stay empty, so destroying a view leaves the caller's objects alone. The
// fSync here may already change them.
vdtOrderedHash::vdtOrderedHash(vdtList_bString& keys, bHashbStringbString& values)
    : keys_(&keys), values_(&values) {
    fSync();
}

vdtOrderedHash::~vdtOrderedHash() = default;

vdtOrderedHash& vdtOrderedHash::operator=(const vdtOrderedHash& other) {
    // Compares the containers, not the two objects, because two views may share a list or a map.
    // Only contents are copied; the pointers stay as they are.
    if (keys_ != other.keys_) {
        *keys_ = *other.keys_;
    }
    if (values_ != other.values_) {
        *values_ = *other.values_;
    }
    return *this;
}

bool vdtOrderedHash::fInsert(const bString& key, const bString& value) {
    return fInsertAt(static_cast<int>(fEntries()), key, value);
}

bool vdtOrderedHash::fInsertAt(int position, const bString& key, const bString& value) {
    // The cast turns a negative position into a huge one, so a single comparison refuses both
    // ends.
    if (static_cast<unsigned>(position) > fEntries() || values_->fContains(key)) {
        return false;
    }
    keys_->fInsertAt(bInt(position), key);
    // If the map refuses the pair, the key just listed is taken out again, so the two stay in
    // step.
    if (!values_->fInsert(key, value)) {
        keys_->fDeleteAt(bInt(position));
        return false;
    }
    return true;
}

bool vdtOrderedHash::fReplace(const bString& key, const bString& value) {
    if (!values_->fLookup(key)) {
        return false;
    }
    values_->aValue() = value;
    return true;
}

bool vdtOrderedHash::fReplaceAt(int position, const bString& key, const bString& value) {
    return fDeleteAt(position) && fInsertAt(position, key, value);
}

bool vdtOrderedHash::fDelete(const bString& key) {
    unsigned position = 0;
    // The map is asked first, so an absent key needs no search of the list.
    return values_->fContains(key) && fIndex(key, position) &&
           fDeleteAt(static_cast<int>(position));
}

bool vdtOrderedHash::fDeleteAt(int position) {
    if (static_cast<unsigned>(position) >= fEntries()) {
        return false;
    }
    const bString* key = asKey(keys_->at(static_cast<unsigned>(position)));
    // The map entry goes first, while the list still holds the key object used to find it. If the
    // map has no such pair, the list is left untouched.
    if (key == nullptr || !values_->fDelete(*key)) {
        return false;
    }
    keys_->fDeleteAt(bInt(position));
    return true;
}

void vdtOrderedHash::fClearAndDestroy() {
    keys_->fClearAndDestroy();
    values_->fClearAndDestroy();
}

bool vdtOrderedHash::fIndex(const bString& key, unsigned& position) const {
    bInt found;
    if (!keys_->fIndex(key, found)) {
        position = static_cast<unsigned>(-1);
        return false;
    }
    position = static_cast<unsigned>(found.aValue());
    return true;
}

const bString& vdtOrderedHash::fKey() const {
    if (!values_->fHasCurrent()) {
        vdtpStop("vdtOrderedHash", "no current pair");
    }
    return values_->aKey();
}

bString& vdtOrderedHash::fValue() {
    // Called only for its check, which stops the program when there is no current pair.
    fKey();
    return values_->aValue();
}

const bString& vdtOrderedHash::fValue() const {
    fKey();
    return values_->aValue();
}

const bString& vdtOrderedHash::fKeyAt(int position) const {
    const bString* key = asKey(keys_->at(static_cast<unsigned>(position)));
    return key != nullptr ? *key : bString::nullString();
}

const bString& vdtOrderedHash::fValueAt(int position) const {
    const bString* key = asKey(keys_->at(static_cast<unsigned>(position)));
    // The look-up moves the map's current pair although the method is const.
    return key != nullptr && values_->fLookup(*key) ? values_->aValue() : bString::nullString();
}

// Works by elimination. With list a, b, a, c and map keys b, c, d, the set starts as a, b, c; the
// map's keys strike out b and c, and d is set aside. Both a rows are then deleted and d is
// appended, leaving b, c, d.
void vdtOrderedHash::fSync() {
    bSetbString listed;
    for (unsigned i = 0; i < keys_->fEntries(); ++i) {
        if (const bString* key = asKey(keys_->at(i))) {
            listed.fInsert(*key);
        }
    }
    // Map keys the list lacks, with their values, in the map's order.
    bHashbStringbString unlisted;
    for (const RWCollectableAssociation* entry : pairsOf(*values_)) {
        const bString* key = asKey(entry->key());
        const bString* value = asKey(entry->value());
        // The deletion is also the test: it strikes a key that has a value from the set, and fails
        // for one the list lacks.
        if (key != nullptr && value != nullptr && !listed.fDelete(*key)) {
            unlisted.fInsert(*key, *value);
        }
    }
    // What is left of the listed keys has no value: every occurrence goes.
    if (listed.fEntries() != 0) {
        for (unsigned i = 0; i < keys_->fEntries();) {
            const bString* key = asKey(keys_->at(i));
            if (key == nullptr || listed.fContains(*key)) {
                // The index stays put after a deletion, because the next key moves into this
                // position.
                keys_->fDeleteAt(bInt(static_cast<int>(i)));
            } else {
                ++i;
            }
        }
    }
    for (const RWCollectableAssociation* entry : pairsOf(unlisted)) {
        const bString& key = static_cast<const bString&>(*entry->key());
        // fInsert refuses a key the map already holds, so the old pair is removed first; the copy
        // in the local map supplies key and value.
        values_->fDelete(key);
        fInsert(key, static_cast<const bString&>(*entry->value()));
    }
}

void vdtOrderedHash::fSort() {
    if (keys_->fEntries() == 0) {
        return;
    }
    std::vector<RWCollectable*> order;
    for (unsigned i = 0; i < keys_->fEntries(); ++i) {
        order.push_back(keys_->at(i));
    }
    std::stable_sort(order.begin(), order.end(),
                     [](RWCollectable* a, RWCollectable* b) { return a->compareTo(b) < 0; });
    // Empties the list without destroying the keys, since the same objects are put back below in
    // sorted order.
    keys_->fClear();
    for (RWCollectable* key : order) {
        keys_->fInsertReference(key);
    }
}

bool vdtOrderedHash::fMergeOne(bool add, bool replace, const bString& key, const bString& value) {
    if (values_->fLookup(key)) {
        if (replace) {
            values_->aValue() = value;
        }
        return true;
    }
    // A missing key that is not to be added counts as success, so the merge goes on.
    return !add || fInsert(key, value);
}

bool vdtOrderedHash::fAddAndOrReplaceEntries(bool add, bool replace, const vdtOrderedHash& other) {
    for (unsigned i = 0; i < other.fEntries(); ++i) {
        const bString& key = other.fKeyAt(static_cast<int>(i));
        // Entries merged before a failure stay merged.
        if (!fMergeOne(add, replace, key, other.fValueAt(static_cast<int>(i)))) {
            return false;
        }
    }
    return true;
}

bool vdtOrderedHash::fAddAndOrReplaceEntries(bool add, bool replace,
                                             const bHashbStringbString& other) {
    for (const RWCollectableAssociation* entry : pairsOf(other)) {
        const bString* key = asKey(entry->key());
        const bString* value = asKey(entry->value());
        if (key != nullptr && value != nullptr && !fMergeOne(add, replace, *key, *value)) {
            return false;
        }
    }
    return true;
}

void vdtOrderedHash::saveGuts(RWvostream&) const {}

void vdtOrderedHash::restoreGuts(RWvistream&) {}

bool vdtOrderedHashIter::fAdvance() {
    // At the end the position is not moved: with two entries the third call gives false and fKey
    // still reads the second key.
    if (next_ >= hash_->fEntries()) {
        return false;
    }
    ++next_;
    return true;
}

const bString& vdtOrderedHashIter::fKey() const {
    // After the first fAdvance next_ is 1, which reads position 0; before it there is no key and
    // the empty text is given.
    return next_ == 0 ? bString::nullString() : hash_->fKeyAt(static_cast<int>(next_ - 1));
}

const bString& vdtOrderedHashIter::fValue() const {
    return next_ == 0 ? bString::nullString() : hash_->fValueAt(static_cast<int>(next_ - 1));
}
