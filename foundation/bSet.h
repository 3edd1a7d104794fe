// bSet: the persistent owning set, members unique by isEqual, in 64 buckets by hash with
// insertion order within a bucket (the stored order). Members are never null.
#pragma once

#include "RWFactory.h"
#include "RWSet.h"

class bSet : public RWSet {
    RW_DECLARE_PERSISTENT(bSet)

  public:
    bSet() = default;
    // An empty set that then takes copies of the other's members.
    bSet(const bSet& other);
    // Destroys the current members, then copies the other's in its iteration order; nothing
    // on itself.
    bSet& operator=(const bSet& other);
    ~bSet() override;

    unsigned fEntries() const { return static_cast<unsigned>(entries()); }
    bool fContains(const RWCollectable& object) const { return contains(&object); }
    bool fClearAndDestroy() {
        clearAndDestroy();
        return true;
    }
    // Empties without destroying: the caller must own the members elsewhere.
    bool fClear() {
        clear();
        return true;
    }

    // Members equal pairwise in bucket order (isEqual stays false between two bSets).
    bool fIsEqual(const bSet& other) const { return sameMembersInOrder(other); }

    // Adds a copy of each of the other's members for which no equal member is present.
    bSet& operator+=(const bSet& other);
    // Removes and destroys each member equal to one of the other's; on itself, empties the set.
    bSet& operator-=(const bSet& other);
};

using bSetIterator = RWSetIterator;
