/*
 * Stores key-value pairs in a hash table whose members are association objects, at most one for
 * each distinct key. Public calls take and give keys and values, while the entries wrapping them
 * are created and freed here. An entry would destroy its pair along with itself, so release()
 * precedes each delete that must spare them. Searches go through findAssociation(), and removals
 * build on removeKeyAndValue().
 */
#include "RWHashDictionary.h"

#include "RWpstream.h"

// Frees the entries only; the keys and values stay alive for whoever else holds them.
RWHashDictionary::~RWHashDictionary() {
    clear();
}

bool RWHashDictionary::isEqual(const RWCollectable* other) const {
    return isEqualAs(rwid::RWHashDictionary, other);
}

// Gives null for a null key or one already present. Nothing is stored then, and both objects
// remain the caller's.
RWCollectable* RWHashDictionary::insertKeyAndValue(RWCollectable* key, RWCollectable* value) {
    if (key == nullptr) {
        return nullptr;
    }
    // One lookup serves both the search and the append, so the key's hash is taken once here.
    Lookup lookup{key->lookupHash()};
    if (firstIndexed(key, lookup) != nullptr) {
        return nullptr;
    }
    return appendPair(key, value, lookup);
}

RWCollectable* RWHashDictionary::appendPair(RWCollectable* key, RWCollectable* value,
                                            Lookup& lookup) {
    // An entry hashes as its key does.
    append(new RWCollectableAssociation(key, value), lookup);
    return key;
}

// Takes a ready-made entry, not a bare key, and gives that entry back, where insertKeyAndValue()
// gives the key.
RWCollectable* RWHashDictionary::insert(RWCollectable* object) {
    auto* entry = dynamic_cast<RWCollectableAssociation*>(object);
    if (entry == nullptr || entry->key() == nullptr) {
        return nullptr;
    }
    Lookup lookup{entry->key()->lookupHash()};
    if (firstIndexed(entry->key(), lookup) != nullptr) {
        return nullptr;
    }
    append(entry, lookup);
    return entry;
}

RWCollectableAssociation* RWHashDictionary::findAssociation(const RWCollectable* key) const {
    if (key == nullptr) {
        return nullptr;
    }
    // The cast is unchecked because the inserting methods here append nothing but associations.
    return static_cast<RWCollectableAssociation*>(firstIndexed(key));
}

RWCollectable* RWHashDictionary::find(const RWCollectable* key) const {
    RWCollectableAssociation* entry = findAssociation(key);
    return entry ? entry->key() : nullptr;
}

// Leaves value untouched when the key is not found, so a null result is the sign of a miss.
RWCollectable* RWHashDictionary::findKeyAndValue(const RWCollectable* key,
                                                 RWCollectable*& value) const {
    RWCollectableAssociation* entry = findAssociation(key);
    if (entry == nullptr) {
        return nullptr;
    }
    value = entry->value();
    return entry->key();
}

RWCollectable* RWHashDictionary::findValue(const RWCollectable* key) const {
    RWCollectableAssociation* entry = findAssociation(key);
    return entry ? entry->value() : nullptr;
}

RWCollectable* RWHashDictionary::removeKeyAndValue(const RWCollectable* key,
                                                   RWCollectable*& value) {
    RWCollectableAssociation* found = findAssociation(key);
    if (found == nullptr) {
        return nullptr;
    }
    std::size_t bucket = 0;
    const std::size_t i = placeOf(key, found, bucket);
    auto* entry = static_cast<RWCollectableAssociation*>(unlink(bucket, i));
    RWCollectable* storedKey = entry->key();
    // Both pointers must be read before release() sets them to null.
    value = entry->value();
    entry->release();
    delete entry;
    return storedKey;
}

// Compares addresses, not contents, and looks at values as well as keys, since one object may
// serve in several entries.
bool RWHashDictionary::holdsElsewhere(const RWCollectable* object) const {
    bool held = false;
    visitMembers([object, &held](const RWCollectable* member) {
        auto* entry = static_cast<const RWCollectableAssociation*>(member);
        held = held || entry->key() == object || entry->value() == object;
    });
    return held;
}

// The value is unlinked too, but neither destroyed nor returned; removeKeyAndValue() is the call
// that hands it over.
RWCollectable* RWHashDictionary::remove(const RWCollectable* key) {
    RWCollectable* value = nullptr;
    return removeKeyAndValue(key, value);
}

void RWHashDictionary::removeAndDestroy(const RWCollectable* key) {
    RWCollectable* value = nullptr;
    RWCollectable* storedKey = removeKeyAndValue(key, value);
    if (storedKey == nullptr) {
        return;
    }
    // The entry is already gone, so only other entries count as holders. When key and value are
    // one object, this step is skipped and the object is left to the key's step, which deletes it
    // at most once.
    if (value != storedKey && !holdsElsewhere(value)) {
        delete value;
    }
    if (!holdsElsewhere(storedKey)) {
        delete storedKey;
    }
}

void RWHashDictionary::clear() {
    // Each entry stands in one place: a dictionary never holds an entry twice.
    visitMembers([](RWCollectable* member) {
        auto* entry = static_cast<RWCollectableAssociation*>(member);
        entry->release();
        delete entry;
    });
    // Until this call the table still points at freed entries, so nothing may look at its members
    // before it.
    RWHashTable::clear();
}

void RWHashDictionary::clearAndDestroy() {
    // One walk takes each entry's key and value and lets the entry go; the emptied table then
    // goes through clear(), which finds no entry left but lets a derived class forget what it
    // knew of them.
    DestroyList owned(2 * count_);
    // In iteration order: what is held in several places is destroyed in its first.
    visitInOrder([&owned](RWCollectable* member) {
        auto* entry = static_cast<RWCollectableAssociation*>(member);
        owned.push_back(entry->key());
        owned.push_back(entry->value());
        entry->release();
        delete entry;
    });
    // The base version is named on purpose: the virtual clear() would visit the entries just
    // deleted, so the table has to be empty before it runs.
    RWHashTable::clear();
    clear();
    // Copes with nulls and with an object that was both key and value or stood in several entries.
    destroyEachOnce(owned.view());
}

void RWHashDictionary::restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) {
    auto* entry = dynamic_cast<RWCollectableAssociation*>(object);
    // Only an entry with a key can stand in a dictionary; anything else is a malformed stream.
    if (entry == nullptr || entry->key() == nullptr) {
        in.setFail();
        dropRestored(in, object, fresh);
        return;
    }
    // An entry already held (a back-reference to it) has an equal key by definition.
    if (!fresh) {
        return;
    }
    // A second entry with an equal key is dropped without failing the stream, so the first one
    // read stays. Deleting the dropped entry destroys its key and value with it.
    if (insert(entry) == nullptr) {
        dropRestored(in, entry, fresh);
    }
}

// Advances the underlying walk and unwraps the entry it gives; null means that the walk gave no
// member.
RWCollectable* RWHashDictionaryIterator::operator()() {
    RWCollectable* member = walk_();
    return member ? static_cast<RWCollectableAssociation*>(member)->key() : nullptr;
}

RWCollectable* RWHashDictionaryIterator::key() const {
    RWCollectable* member = walk_.key();
    return member ? static_cast<RWCollectableAssociation*>(member)->key() : nullptr;
}

RWCollectable* RWHashDictionaryIterator::value() const {
    RWCollectable* member = walk_.key();
    return member ? static_cast<RWCollectableAssociation*>(member)->value() : nullptr;
}

// On success the caller receives both objects and the entry is freed. On false, key and value are
// left as they were.
bool RWHashDictionaryIterator::remove(RWCollectable*& key, RWCollectable*& value) {
    auto* entry = static_cast<RWCollectableAssociation*>(walk_.remove());
    if (entry == nullptr) {
        return false;
    }
    key = entry->key();
    value = entry->value();
    entry->release();
    delete entry;
    return true;
}
