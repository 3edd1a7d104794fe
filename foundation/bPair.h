// bPair: an ordered pair of two owned objects, kept as positions 0 and 1 of a list (the base
// of bMime and an element of sorted vectors). A pair read from a stream may hold fewer than two
// elements: a missing element counts as null.
#pragma once

#include "RWFactory.h"
#include "bSlist.h"

class bPair : public RWCollectable {
    RW_DECLARE_PERSISTENT(bPair)

  public:
    // Empty: filled only by reading a stored pair.
    bPair() = default;
    // Adopts both objects; either may be of any persistent class.
    bPair(RWCollectable* first, RWCollectable* second);
    // Copies of both elements.
    bPair(const bPair& other) = default;
    bPair& operator=(const bPair& other) = default;

    RWCollectable* aFirst() const { return list_.at(0); }
    RWCollectable* aSecond() const { return list_.at(1); }
    const bSlist& aList() const { return list_; }

    // -1 for an object of another class id; else the first elements' compareTo, then the
    // second elements'. A null element sorts before any object.
    int compareTo(const RWCollectable* other) const override;
    // The first element's hash (0 without one).
    unsigned hash() const override;
    // Same class id, and both elements equal by the first pair's elements' isEqual.
    bool isEqual(const RWCollectable* other) const override;

    // The body: the list's own object record.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    bSlist list_;
};
