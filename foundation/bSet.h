// bSet: the persistent owning set, members unique by isEqual, in 64 buckets by hash with
// insertion order within a bucket (the stored order). Members are never null.
#pragma once

#include "RWFactory.h"
#include "RWSet.h"
#include "bOwningCollection.h"

class bSet : public bOwningCollection<bSet, RWSet> {
    RW_DECLARE_PERSISTENT(bSet)

  public:
    bSet() = default;
    // An empty set that then takes copies of the other's members.
    bSet(const bSet& other) : bOwningCollection() { *this = other; }
    // Destroys the current members, then copies the other's in its iteration order; nothing
    // on itself.
    bSet& operator=(const bSet& other) = default;

    // Adds a copy of each of the other's members for which no equal member is present.
    bSet& operator+=(const bSet& other);
    // Removes and destroys each member equal to one of the other's; on itself, empties the set.
    bSet& operator-=(const bSet& other);
};

using bSetIterator = RWSetIterator;
