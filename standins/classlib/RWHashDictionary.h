// The class library's hashed dictionary: a set of key/value entries (RWCollectableAssociation),
// bucketed by the key's hash, keys unique by isEqual. Keys are never null; a value may be.
// Members, as apply() and the stored body see them, are the entries.
#pragma once

#include "RWCollectableAssociation.h"
#include "RWSet.h"

class RWHashDictionary : public RWSet {
  public:
    using RWSet::RWSet;
    ~RWHashDictionary() override;

    RWClassID isA() const override { return rwid::RWHashDictionary; }
    bool isEqual(const RWCollectable* other) const override;

    // Adds the pair itself; gives the key, or null (nothing adopted) when the key is null or an
    // equal key is present.
    RWCollectable* insertKeyAndValue(RWCollectable* key, RWCollectable* value);
    // Adds an entry; gives it, or null when it is not an entry, its key is null or an equal key
    // is present.
    RWCollectable* insert(RWCollectable* object) override;

    // The stored key equal to `key`, or null.
    RWCollectable* find(const RWCollectable* key) const override;
    // The stored key, with its value in `value`; null (value untouched) when absent.
    RWCollectable* findKeyAndValue(const RWCollectable* key, RWCollectable*& value) const;
    // The value stored under an equal key, or null.
    RWCollectable* findValue(const RWCollectable* key) const;
    // The entry of an equal key, or null.
    RWCollectableAssociation* findAssociation(const RWCollectable* key) const;

    // Unlinks the pair of an equal key: gives the stored key, the value in `value`.
    RWCollectable* removeKeyAndValue(const RWCollectable* key, RWCollectable*& value);
    // Unlinks the pair and gives its key. The value is not destroyed: a caller that owns it
    // takes it first (findValue) or uses removeKeyAndValue.
    RWCollectable* remove(const RWCollectable* key) override;
    // Removes the pair and destroys its key and value, except an object that another entry
    // still holds.
    void removeAndDestroy(const RWCollectable* key) override;

    // Unlinks every pair without destroying keys or values.
    void clear() override;
    // Destroys every distinct key and value once.
    void clearAndDestroy() override;

  protected:
    friend class RWHashDictionaryIterator;
    // An entry is looked up by its key, which it keeps while it is held.
    const RWCollectable* indexKey(const RWCollectable* member) const override {
        return static_cast<const RWCollectableAssociation*>(member)->key();
    }
    // Only entries with a key fit; a second entry with an equal key is dropped.
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override;
    bool holdsElsewhere(const RWCollectable* object) const;
    // Adds the pair of a key equal to the probe of `lookup`, which found no equal key; gives
    // the key.
    RWCollectable* appendPair(RWCollectable* key, RWCollectable* value, Lookup& lookup);
};

// Walks the pairs in iteration order: operator() gives the next key (null at the end).
class RWHashDictionaryIterator {
  public:
    explicit RWHashDictionaryIterator(RWHashDictionary& dictionary) : walk_(dictionary) {}

    RWCollectable* operator()();
    RWCollectable* key() const;
    RWCollectable* value() const;
    // Unlinks the current pair and gives its key and value to the caller; false when there is
    // no current pair.
    bool remove(RWCollectable*& key, RWCollectable*& value);
    void reset() { walk_.reset(); }

  private:
    RWHashTableIterator walk_;
};
