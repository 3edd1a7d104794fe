// The owning layer that the persistent containers (bHash, bSet, bSlist, bTable, bVector) put
// over their class-library collection: they destroy what they hold when emptied by assignment or
// destroyed, copy member by member, and answer the foundation calls on counts and emptying.
// `Derived` is the container itself, whose operator+= merges copies of another's members.
#pragma once

#include "RWCollection.h"

template <class Derived, class Collection>
class bOwningCollection : public Collection {
  public:
    unsigned fEntries() const { return static_cast<unsigned>(this->entries()); }
    bool fContains(const RWCollectable& object) const { return this->contains(&object); }

    bool fClearAndDestroy() {
        this->clearAndDestroy();
        return true;
    }
    // Empties without destroying: the caller must own the members elsewhere.
    bool fClear() {
        this->clear();
        return true;
    }

    // Members equal pairwise in iteration order. The kit's isEqual stays false between two of
    // these, as their class ids differ from the kit's own.
    bool fIsEqual(const Derived& other) const { return this->sameMembersInOrder(other); }

  protected:
    bOwningCollection() = default;
    // Copies nothing itself: the container's copy constructor assigns once it is complete.
    bOwningCollection(const bOwningCollection&) : Collection() {}
    // Destroys the current members, then merges copies of the other's into the empty container
    // in the other's iteration order; nothing on itself.
    bOwningCollection& operator=(const bOwningCollection& other) {
        if (&other != this) {
            this->clearAndDestroy();
            static_cast<Derived&>(*this) += static_cast<const Derived&>(other);
        }
        return *this;
    }
    ~bOwningCollection() override { this->clearAndDestroy(); }

    static RWCollectable* copyOf(const RWCollectable* object) {
        return object ? object->copy() : nullptr;
    }
};
