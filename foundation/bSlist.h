// bSlist: the persistent owning list. It owns every object it holds (null members and the same
// object held twice included); positions count from 0 and a negative one is out of range.
#pragma once

#include "RWFactory.h"
#include "RWSlistCollectables.h"
#include "bOwningCollection.h"

class bInt;
class bString;

class bSlist : public bOwningCollection<bSlist, RWSlistCollectables> {
    RW_DECLARE_PERSISTENT(bSlist)

  public:
    bSlist() = default;
    // An empty list that then takes copies of the other's members.
    bSlist(const bSlist& other) : bOwningCollection() { *this = other; }
    // Destroys the current members, then copies the other's in order; nothing on itself.
    bSlist& operator=(const bSlist& other) = default;

    bool fContainsReference(const RWCollectable* object) const { return containsReference(object); }
    // The position of the first equal member; false and 0 when there is none.
    bool fIndex(const RWCollectable& object, bInt& position) const;

    // Appends a copy.
    bool fInsert(const RWCollectable& object);
    // Appends the object itself; the list takes it over.
    bool fInsertReference(RWCollectable* object);
    // Inserts a copy before the position; the count appends. False outside 0 to the count.
    bool fInsertAt(const bInt& position, const RWCollectable& object);

    // These hand the member taken out to the caller, who then owns it.
    bool fRemove(const RWCollectable& object, RWCollectable*& out);
    bool fRemoveReference(const RWCollectable* object) { return removeReference(object); }
    bool fRemoveAt(const bInt& position, RWCollectable*& out);
    bool fRemoveFirst(RWCollectable*& out);
    bool fRemoveLast(RWCollectable*& out);

    // These destroy the member taken out, unless the list still holds that same object.
    bool fDelete(const RWCollectable& object);
    bool fDeleteAt(const bInt& position);
    bool fDeleteFirst();
    bool fDeleteLast();

    // Appends a copy of each of the other's members.
    bSlist& operator+=(const bSlist& other);
    // Removes and destroys every member that the other list does not contain.
    bSlist& operator&=(const bSlist& other);
    // Appends a copy of each of the other's members that this list does not yet contain.
    bSlist& operator|=(const bSlist& other);

    // Appends each non-empty line of the text as a new bString; carriage returns stay.
    static void fStringToSlist(const bString& text, bSlist& list);

  private:
    // Takes out the member at `i` and destroys it unless it is still held elsewhere.
    void destroyAt(std::size_t i);
};

using bSlistIterator = RWSlistCollectablesIterator;
