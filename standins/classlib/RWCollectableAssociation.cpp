/*
 * Implements an entry that owns two objects but is ordered, hashed and matched through the key
 * alone. The comparing methods unwrap an entry to its key and take anything else as a bare key, so
 * a container can search its entries with just a key. Saving and restoring pass both objects
 * through the stream in the same order.
 */
#include "RWCollectableAssociation.h"

#include <utility>

#include "RWpstream.h"

RW_DEFINE_PERSISTENT(RWCollectableAssociation, rwid::RWCollectableAssociation)

namespace {
// Older files name the entry by the id of its identity-keyed twin; both read as one class.
struct RegisterIdAssociation {
    RegisterIdAssociation() {
        rwAddToFactory(rwCreateRWCollectableAssociation, rwid::RWCollectableIDAssociation);
    }
} registerIdAssociation;
}  // namespace

// Copies deeply. When key and value are one object, the copy gets two separate ones.
RWCollectableAssociation::RWCollectableAssociation(const RWCollectableAssociation& other)
    : RWCollectable(other),
      key_(other.key_ ? other.key_->copy() : nullptr),
      value_(other.value_ ? other.value_->copy() : nullptr) {}

RWCollectableAssociation::~RWCollectableAssociation() {
    // A stream may hand one object to an entry as both key and value.
    if (value_ != key_) {
        delete value_;
    }
    delete key_;
}

int RWCollectableAssociation::compareTo(const RWCollectable* other) const {
    auto* entry = dynamic_cast<const RWCollectableAssociation*>(other);
    const RWCollectable* otherKey = entry ? entry->key_ : other;
    if (key_ == nullptr || otherKey == nullptr) {
        // Two null keys are equal, and a null key sorts before a real one.
        return key_ == otherKey ? 0 : (key_ == nullptr ? -1 : 1);
    }
    return key_->compareTo(otherKey);
}

unsigned RWCollectableAssociation::hash() const {
    return key_ ? key_->hash() : 0;
}

bool RWCollectableAssociation::isEqual(const RWCollectable* other) const {
    auto* entry = dynamic_cast<const RWCollectableAssociation*>(other);
    const RWCollectable* otherKey = entry ? entry->key_ : other;
    if (key_ == nullptr || otherKey == nullptr) {
        return key_ == otherKey;
    }
    return key_->isEqual(otherKey);
}

void RWCollectableAssociation::saveGuts(RWvostream& out) const {
    out << key_ << value_;
}

void RWCollectableAssociation::restoreGuts(RWvistream& in) {
    // The old pair moves into this local, whose destructor destroys it on return. Both fields are
    // thus null while the stream is read.
    RWCollectableAssociation empty;
    std::swap(key_, empty.key_);
    std::swap(value_, empty.value_);
    RWCollectable::tryRecursiveRestore(in, key_);
    RWCollectable::tryRecursiveRestore(in, value_);
}
