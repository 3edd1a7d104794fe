// bVector: the persistent owning sorted vector: members ascending by compareTo, a member equal
// to existing ones after them. Members are never null.
#pragma once

#include "RWFactory.h"
#include "RWSortedVector.h"
#include "bOwningCollection.h"

class bVector : public bOwningCollection<bVector, RWSortedVector> {
    RW_DECLARE_PERSISTENT(bVector)

  public:
    bVector() = default;
    // An empty vector that then takes copies of the other's members.
    bVector(const bVector& other) : bOwningCollection() { *this = other; }
    // Destroys the current members, then copies the other's in order; nothing on itself.
    bVector& operator=(const bVector& other) = default;

    // Inserts a copy of each of the other's members at its sorted place. On itself, each member
    // present before the call is copied once.
    bVector& operator+=(const bVector& other);
};

using bVectorIterator = RWSortedVectorIterator;
