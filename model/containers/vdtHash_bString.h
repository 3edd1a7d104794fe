// The model's typed string maps: generic dictionaries (bHash, everything of it, stored form
// included) from bString keys to bString or bInt values, under class ids of the model's range.
// A look-up makes the found pair current; unlike the foundation's typed maps, a failed look-up
// lets go of it. The editors change a found value in place through fValue().
#pragma once

#include "RWCollectableAssociation.h"
#include "bClassIds.h"
#include "bHash.h"
#include "bInt.h"
#include "bString.h"
#include "bTypedContainer.h"
#include "bpValueOrder.h"
#include "tokens/vdtClassIds.h"
#include "tokens/vdtpStop.h"

// `Derived` names the map; `V` is its value class, whose stored class id is `ValueId`.
template <class Derived, class V, RWClassID Id, RWClassID ValueId>
class vdtpTypedHash : public bTypedHash<bString, V, Id> {
    B_TYPED_PERSISTENT(Derived, Id)

  public:
    using Base = bTypedHash<bString, V, Id>;

    // The generic insertions take any object, so that fSelfCheck keeps its meaning.
    using Base::fInsert;
    using Base::fInsertReference;
    using bHash::fInsert;
    using bHash::fInsertReference;

    // True when an equal key holds a value of the value class; the pair becomes current. Any
    // other outcome leaves no current pair.
    bool fLookup(const bString& key) const {
        if (Base::fLookup(key) && bpTyped::fFits<V>(this->aCurrentStored())) {
            return true;
        }
        this->fReset();
        return false;
    }

    // The current pair. Reading it when there is none stops the program.
    bString& fKey() { return fCurrent(), this->aKey(); }
    const bString& fKey() const { return fCurrent(), this->aKey(); }
    V& fValue() { return fCurrent(), this->aValue(); }
    const V& fValue() const { return fCurrent(), this->aValue(); }

    // True when every key's class id is exactly bString's and every value's the value class's.
    // Every entry is visited in table order and each well-typed one looked up, so the current
    // pair is the last of those. The arguments change nothing.
    bool fSelfCheck(bool = false, int = 0) const {
        bool fits = true;
        for (RWCollectable* member : this->snapshot()) {
            auto* entry = static_cast<RWCollectableAssociation*>(member);
            const RWCollectable* value = entry->value();
            fits = entry->key()->isA() == bClassId::bString && value != nullptr &&
                   value->isA() == ValueId && fits;
            auto* key = dynamic_cast<const bString*>(entry->key());
            if (key != nullptr && bpTyped::fFits<V>(value)) {
                fLookup(*key);
            }
        }
        return fits;
    }

  private:
    void fCurrent() const {
        if (!this->fHasCurrent()) {
            vdtpStop(Derived::smName, "no current pair");
        }
    }
};

class vdtHash_bString : public vdtpTypedHash<vdtHash_bString, bString, vdtClassId::vdtHash_bString,
                                             bClassId::bString> {
  public:
    static constexpr const char* smName = "vdtHash_bString";
};

class vdtHash_bString_bInt
    : public vdtpTypedHash<vdtHash_bString_bInt, bInt, vdtClassId::vdtHash_bString_bInt,
                           bClassId::bInt> {
  public:
    static constexpr const char* smName = "vdtHash_bString_bInt";
};

// The generic walk of a vdtHash_bString.
using vdtHash_bStringIter = bTypedHashIter<vdtHash_bString::Base>;

// Walks a typed string map of the model in table order (bucket by bucket, insertion order
// within one), keeping the entry it stands on. The map must not change during the walk.
template <class Hash, class V>
class vdtpTypedHashIterator {
  public:
    explicit vdtpTypedHashIterator(Hash& hash) : walk_(hash) {}
    virtual ~vdtpTypedHashIterator() = default;

    virtual void fReset() {
        walk_.reset();
        key_ = nullptr;
        value_ = nullptr;
        current_ = false;
    }
    // To the next entry; false at the end, where there is no current entry.
    bool fAdvance() {
        RWCollectable* key = walk_();
        current_ = key != nullptr;
        key_ = bpAsValue<bString>(key);
        value_ = current_ ? bpAsValue<V>(walk_.value()) : nullptr;
        return current_;
    }
    // The current entry. Reading one where there is none, or an entry of other classes put
    // there by a generic insertion, stops the program.
    bString& fKey() const {
        if (key_ == nullptr) {
            vdtpStop(Hash::smName, current_ ? "key of another class" : "no entry");
        }
        return *key_;
    }
    V& fValue() const {
        if (value_ == nullptr) {
            vdtpStop(Hash::smName, current_ ? "value of another class" : "no entry");
        }
        return *value_;
    }

  private:
    bHashIterator walk_;
    bString* key_ = nullptr;
    V* value_ = nullptr;
    bool current_ = false;
};

using vdtHash_bString_bInt_Iterator = vdtpTypedHashIterator<vdtHash_bString_bInt, bInt>;

// Calls visit(key, value) for every pair of a map of string keys whose key is a bString and
// whose value is a V, in table order; other pairs are passed over.
template <class V, class Visit>
void vdtpEachPair(const bHash& map, Visit visit) {
    map.apply(
        [](RWCollectable* member, void* data) {
            const auto* entry = dynamic_cast<const RWCollectableAssociation*>(member);
            const auto* key = entry != nullptr ? bpAsValue<bString>(entry->key()) : nullptr;
            const auto* value = entry != nullptr ? bpAsValue<V>(entry->value()) : nullptr;
            if (key != nullptr && value != nullptr) {
                (*static_cast<Visit*>(data))(*key, *value);
            }
        },
        &visit);
}
