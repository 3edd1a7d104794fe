// The ordering and equality rules every value class of the foundation shares: values of the
// same class (or a derived one) compare by a key; any other object is ordered by class id,
// since reading it as this class would read memory it does not have.
#pragma once

#include <typeinfo>

#include "RWCollectable.h"

// `other` as a T, or null when it is neither a T nor of a class derived from it. An object of
// exactly class T, the usual case, needs no walk of the class hierarchy.
template <class T>
const T* bpAsValue(const RWCollectable* other) {
    if (other != nullptr && typeid(*other) == typeid(T)) {
        return static_cast<const T*>(other);
    }
    return dynamic_cast<const T*>(other);
}

template <class T>
T* bpAsValue(RWCollectable* other) {
    return const_cast<T*>(bpAsValue<T>(static_cast<const RWCollectable*>(other)));
}

inline int bpCompareClassIds(RWClassID mine, const RWCollectable* other) {
    const RWClassID theirs = other ? other->isA() : 0;
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

// Three-way comparison by key(value); never subtracts, so no key range can wrap.
template <class T, class Key>
int bpCompareByKey(const T& self, const RWCollectable* other, Key key) {
    const T* that = bpAsValue<T>(other);
    if (that == nullptr) {
        return bpCompareClassIds(self.isA(), other);
    }
    const auto mine = key(self);
    const auto theirs = key(*that);
    return mine < theirs ? -1 : (theirs < mine ? 1 : 0);
}

// Equal only to an object of the same class id whose key is equal.
template <class T, class Key>
bool bpEqualByKey(const T& self, const RWCollectable* other, Key key) {
    if (other == nullptr || other->isA() != self.isA()) {
        return false;
    }
    const T* that = bpAsValue<T>(other);
    return that != nullptr && key(*that) == key(self);
}
