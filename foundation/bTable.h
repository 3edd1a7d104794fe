// bTable: the persistent owning hash table, duplicates allowed, in 64 buckets by hash with
// insertion order within a bucket (the stored order). Members are never null.
#pragma once

#include "RWFactory.h"
#include "RWHashTable.h"
#include "bOwningCollection.h"

class bTable : public bOwningCollection<bTable, RWHashTable> {
    RW_DECLARE_PERSISTENT(bTable)

  public:
    bTable() = default;
    // An empty table that then takes copies of the other's members.
    bTable(const bTable& other) : bOwningCollection() { *this = other; }
    // Destroys the current members, then copies the other's in its iteration order; nothing
    // on itself.
    bTable& operator=(const bTable& other) = default;

    // Inserts a copy of each of the other's members, duplicates included. On itself, each
    // member present before the call is copied once.
    bTable& operator+=(const bTable& other);
};

using bTableIterator = RWHashTableIterator;
