// The class library's hashed set: a hash table in which no two members are equal.
#pragma once

#include "RWHashTable.h"

class RWSet : public RWHashTable {
  public:
    using RWHashTable::RWHashTable;

    RWClassID isA() const override { return rwid::RWSet; }
    bool isEqual(const RWCollectable* other) const override;

    // Adds the object unless an equal member is present; gives the member that is in the set
    // afterwards (the existing one when the object was not added), null for a null object.
    RWCollectable* insert(RWCollectable* object) override;

  protected:
    // A member equal to one already read is dropped.
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override;
};

using RWSetIterator = RWHashTableIterator;
