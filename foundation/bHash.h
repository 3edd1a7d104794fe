// bHash: the persistent owning dictionary from key objects to value objects, keys unique by
// isEqual. 64 buckets by the key's hash, insertion order within a bucket: this order is the
// order of the stored entries. A value may be null; a key may not.
#pragma once

#include "RWFactory.h"
#include "RWHashDictionary.h"
#include "bOwningCollection.h"

class bHash : public bOwningCollection<bHash, RWHashDictionary> {
    RW_DECLARE_PERSISTENT(bHash)

  public:
    bHash() = default;
    // An empty dictionary that then takes copies of the other's keys and values.
    bHash(const bHash& other) : bOwningCollection() { *this = other; }
    // Destroys the current pairs, then copies the other's in its iteration order; nothing on
    // itself.
    bHash& operator=(const bHash& other) = default;

    // Stores copies of both; false, and nothing changes, when an equal key is present.
    bool fInsert(const RWCollectable& key, const RWCollectable& value);
    // Stores the objects themselves and takes them over; false (nothing taken over) when the
    // key is null or an equal key is present.
    bool fInsertReference(RWCollectable* key, RWCollectable* value);
    // Removes the pair and destroys the stored key and value; false when absent.
    bool fDelete(const RWCollectable& key);

    // Merges the other's pairs in its iteration order; the other side wins: an equal key here
    // is removed and destroyed with its value first. Nothing on itself.
    bHash& operator+=(const bHash& other);

    // The same pairs whatever their order (unlike the other containers, which compare in
    // order): every key of the other is here, with an equal stored key and an equal stored value.
    bool fIsEqual(const bHash& other) const;
    // fIsEqual for another bHash, else false.
    bool isEqual(const RWCollectable* other) const override;
};

// Walks a bHash's pairs in iteration order.
class bHashIterator : public RWHashDictionaryIterator {
  public:
    explicit bHashIterator(bHash& hash) : RWHashDictionaryIterator(hash) {}

    // Moves to the next pair and takes it out, handing key and value to the caller; false when
    // there is none.
    bool fRemove(RWCollectable*& key, RWCollectable*& value);
    // The same, destroying the key and the value.
    bool fDelete();
};
