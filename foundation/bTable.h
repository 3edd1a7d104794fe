// bTable: the persistent owning hash table, duplicates allowed, in 64 buckets by hash with
// insertion order within a bucket (the stored order). Members are never null.
#pragma once

#include "RWFactory.h"
#include "RWHashTable.h"

class bTable : public RWHashTable {
    RW_DECLARE_PERSISTENT(bTable)

  public:
    bTable() = default;
    // An empty table that then takes copies of the other's members.
    bTable(const bTable& other);
    // Destroys the current members, then copies the other's in its iteration order; nothing
    // on itself.
    bTable& operator=(const bTable& other);
    ~bTable() override;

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

    // Members equal pairwise in bucket order (isEqual stays false between two bTables).
    bool fIsEqual(const bTable& other) const { return sameMembersInOrder(other); }

    // Inserts a copy of each of the other's members, duplicates included. On itself, each
    // member present before the call is copied once.
    bTable& operator+=(const bTable& other);
};

using bTableIterator = RWHashTableIterator;
