#include "bHash.h"

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bHash, bClassId::bHash)

bool bHash::fInsert(const RWCollectable& key, const RWCollectable& value) {
    Lookup lookup{key.lookupHash()};
    if (firstIndexed(&key, lookup) != nullptr) {
        return false;
    }
    // A copy of a key found absent is equal to it, so absent too and hashed alike: the
    // look-up's hashes file it.
    RWCollectable* keyCopy = key.copy();
    if (keyCopy == nullptr) {
        return false;
    }
    appendPair(keyCopy, value.copy(), lookup);
    return true;
}

bool bHash::fInsertReference(RWCollectable* key, RWCollectable* value) {
    return insertKeyAndValue(key, value) != nullptr;
}

bool bHash::fDelete(const RWCollectable& key) {
    if (!contains(&key)) {
        return false;
    }
    removeAndDestroy(&key);
    return true;
}

bHash& bHash::operator+=(const bHash& other) {
    if (&other == this) {
        return *this;
    }
    // Every copy and assignment merges into an empty dictionary: its array is taken once.
    if (entries() == 0) {
        reserve(other.entries());
    }
    // The other is walked in place: nothing here changes it. Each copy of a key is looked up
    // by its own hashes, as a key whose hash is its address has a copy hashed elsewhere.
    other.visitInOrder([this](const RWCollectable* member) {
        auto* entry = static_cast<const RWCollectableAssociation*>(member);
        removeAndDestroy(entry->key());
        insertKeyAndValue(copyOf(entry->key()), copyOf(entry->value()));
    });
    return *this;
}

bool bHash::fIsEqual(const bHash& other) const {
    if (entries() != other.entries()) {
        return false;
    }
    for (RWCollectable* member : other.snapshot()) {
        auto* theirs = static_cast<RWCollectableAssociation*>(member);
        RWCollectableAssociation* mine = findAssociation(theirs->key());
        if (mine == nullptr || !mine->key()->isEqual(theirs->key())) {
            return false;
        }
        // Two null values are equal, so that a dictionary holding one equals itself.
        const RWCollectable* value = mine->value();
        if (value == nullptr || theirs->value() == nullptr ? value != theirs->value()
                                                           : !value->isEqual(theirs->value())) {
            return false;
        }
    }
    return true;
}

bool bHash::isEqual(const RWCollectable* other) const {
    auto* hash = dynamic_cast<const bHash*>(other);
    return hash != nullptr && fIsEqual(*hash);
}

bool bHashIterator::fRemove(RWCollectable*& key, RWCollectable*& value) {
    if ((*this)() == nullptr) {
        return false;
    }
    return remove(key, value);
}

bool bHashIterator::fDelete() {
    RWCollectable* key = nullptr;
    RWCollectable* value = nullptr;
    if (!fRemove(key, value)) {
        return false;
    }
    if (value != key) {
        delete value;
    }
    delete key;
    return true;
}
