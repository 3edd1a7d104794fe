// vdtOrderedHash: a string-to-string map that keeps its keys in an order of their own: a key
// list that fixes the order and a map that holds the values, kept in step (the same keys in
// both). An owning ordered hash makes and destroys both; a view works on another object's list
// and map (a document's cross-reference format names and definitions), so that editing or
// assigning through it edits that object's members. It is never stored: its stored body is
// empty both ways.
#pragma once

#include <memory>

#include "RWFactory.h"
#include "bTypedContainers.h"
#include "containers/vdtLists.h"
#include "tokens/vdtClassIds.h"

class vdtOrderedHash : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtOrderedHash)

  public:
    // Owning and empty.
    vdtOrderedHash();
    // Owning; then assignment from the other.
    vdtOrderedHash(const vdtOrderedHash& other);
    // A view over the caller's list and map, which must outlive it; fSync repairs them.
    vdtOrderedHash(vdtList_bString& keys, bHashbStringbString& values);
    ~vdtOrderedHash() override;

    // The key list, then the map, become deep copies of the other's; on a view this replaces
    // the contents of the borrowed list and map.
    vdtOrderedHash& operator=(const vdtOrderedHash& other);

    unsigned fEntries() const { return keys_->fEntries(); }

    // Appends; false when the key is present.
    bool fInsert(const bString& key, const bString& value);
    // Inserts before the position (the count appends); false, nothing changed, when the
    // position is beyond the count (negative ones included) or the key is present.
    bool fInsertAt(int position, const bString& key, const bString& value);
    // The value's text becomes `value`'s; false when the key is absent.
    bool fReplace(const bString& key, const bString& value);
    // Deletes the entry at the position, then inserts there; the result of the last step taken.
    // A failed insertion does not bring the deleted entry back.
    bool fReplaceAt(int position, const bString& key, const bString& value);
    bool fDelete(const bString& key);
    // False when the position is not below the count, or when the map has no pair for the key
    // there (the row then stays).
    bool fDeleteAt(int position);
    void fClearAndDestroy();

    bool fContains(const bString& key) const { return values_->fContains(key); }
    // The position of the first equal key; false and the unsigned value of -1 without one.
    bool fIndex(const bString& key, unsigned& position) const;
    // On success the pair becomes current; a failure leaves the current pair as it was.
    bool fLookup(const bString& key) const { return values_->fLookup(key); }
    // The current pair (the map's). Reading it when there is none stops the program.
    const bString& fKey() const;
    bString& fValue();
    const bString& fValue() const;
    // The key at a position; the shared empty text outside the list.
    const bString& fKeyAt(int position) const;
    // The value of the key at a position, which becomes current; the shared empty text outside
    // the list or when the map has no pair for that key.
    const bString& fValueAt(int position) const;

    // Repairs the list and the map against each other: list keys without a value go (every
    // occurrence), map keys missing from the list are appended in the map's table order; keys
    // in both keep their order.
    void fSync();
    // Sorts the key list by bytes, exact case; equal keys keep their order. The map is unchanged.
    void fSort();
    // Merges the other's entries in its key order (for a plain map, its table order): a key
    // present here takes the other's value when `replace`; a missing one is appended when
    // `add`. False when an insertion failed, which ends the merge.
    bool fAddAndOrReplaceEntries(bool add, bool replace, const vdtOrderedHash& other);
    bool fAddAndOrReplaceEntries(bool add, bool replace, const bHashbStringbString& other);

    const vdtList_bString& aKeys() const { return *keys_; }
    const bHashbStringbString& aValues() const { return *values_; }

    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    friend class vdtOrderedHashIter;

    // One step of a merge; false when the key was missing, `add` was set and appending failed.
    bool fMergeOne(bool add, bool replace, const bString& key, const bString& value);

    // Set for an owning ordered hash; empty for a view.
    std::unique_ptr<vdtList_bString> ownedKeys_;
    std::unique_ptr<bHashbStringbString> ownedValues_;
    vdtList_bString* keys_;
    bHashbStringbString* values_;
};

// A list of ordered maps, in no use of the system's own: a stream that names it reads as one,
// and it owns the maps it read.
using vdtListvdtOrderedHash = bTypedSlist<vdtOrderedHash, vdtClassId::vdtListvdtOrderedHash>;

// Walks an ordered hash in key-list order. The ordered hash must not change during the walk.
class vdtOrderedHashIter {
  public:
    explicit vdtOrderedHashIter(const vdtOrderedHash& hash) : hash_(&hash) {}
    virtual ~vdtOrderedHashIter() = default;

    void fReset() { next_ = 0; }
    bool fAdvance();
    // The key at the position (only after fAdvance gave true).
    const bString& fKey() const;
    // The map's value for that key, which becomes the current pair; the shared empty text when
    // the map has none.
    const bString& fValue() const;

  private:
    const vdtOrderedHash* hash_;
    // One past the current position; 0 before the first key.
    unsigned next_ = 0;
};
