// bVector: the persistent owning sorted vector: members ascending by compareTo, a member equal
// to existing ones after them. Members are never null.
#pragma once

#include "RWFactory.h"
#include "RWSortedVector.h"

class bVector : public RWSortedVector {
    RW_DECLARE_PERSISTENT(bVector)

  public:
    bVector() = default;
    // An empty vector that then takes copies of the other's members.
    bVector(const bVector& other);
    // Destroys the current members, then copies the other's in order; nothing on itself.
    bVector& operator=(const bVector& other);
    ~bVector() override;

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

    // Members equal pairwise in order (isEqual stays false between two bVectors).
    bool fIsEqual(const bVector& other) const { return sameMembersInOrder(other); }

    // Inserts a copy of each of the other's members at its sorted place. On itself, each member
    // present before the call is copied once.
    bVector& operator+=(const bVector& other);
};

using bVectorIterator = RWSortedVectorIterator;
