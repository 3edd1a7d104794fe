#include "bHash.h"

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bHash, bClassId::bHash)

namespace {

RWCollectable* copyOf(const RWCollectable* object) {
    return object ? object->copy() : nullptr;
}

struct PairCopy {
    bHash* target;
};

void copyPair(RWCollectable* member, void* data) {
    auto* entry = static_cast<RWCollectableAssociation*>(member);
    static_cast<PairCopy*>(data)->target->insertKeyAndValue(copyOf(entry->key()),
                                                            copyOf(entry->value()));
}

struct PairMerge {
    bHash* target;
};

void mergePair(RWCollectable* member, void* data) {
    auto* entry = static_cast<RWCollectableAssociation*>(member);
    bHash& target = *static_cast<PairMerge*>(data)->target;
    target.removeAndDestroy(entry->key());
    target.insertKeyAndValue(copyOf(entry->key()), copyOf(entry->value()));
}

struct PairCompare {
    const bHash* self;
    bool equal = true;
};

void comparePair(RWCollectable* member, void* data) {
    auto& state = *static_cast<PairCompare*>(data);
    if (!state.equal) {
        return;
    }
    auto* theirs = static_cast<RWCollectableAssociation*>(member);
    RWCollectableAssociation* mine = state.self->findAssociation(theirs->key());
    if (mine == nullptr || !mine->key()->isEqual(theirs->key())) {
        state.equal = false;
        return;
    }
    // Two null values are equal, so that a dictionary holding one equals itself.
    const RWCollectable* value = mine->value();
    state.equal = value == nullptr || theirs->value() == nullptr ? value == theirs->value()
                                                                 : value->isEqual(theirs->value());
}

}  // namespace

bHash::bHash(const bHash& other) : RWHashDictionary() {
    *this = other;
}

bHash& bHash::operator=(const bHash& other) {
    if (&other == this) {
        return *this;
    }
    clearAndDestroy();
    PairCopy state{this};
    other.apply(copyPair, &state);
    return *this;
}

bHash::~bHash() {
    clearAndDestroy();
}

bool bHash::fInsert(const RWCollectable& key, const RWCollectable& value) {
    if (contains(&key)) {
        return false;
    }
    insertKeyAndValue(key.copy(), value.copy());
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
    PairMerge state{this};
    other.apply(mergePair, &state);
    return *this;
}

bool bHash::fIsEqual(const bHash& other) const {
    if (entries() != other.entries()) {
        return false;
    }
    PairCompare state{this};
    other.apply(comparePair, &state);
    return state.equal;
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
