#include "bTable.h"

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bTable, bClassId::bTable)

bTable& bTable::operator+=(const bTable& other) {
    // The members are taken first, so that adding a table to itself ends.
    for (const RWCollectable* member : other.snapshot()) {
        insert(member->copy());
    }
    return *this;
}
