#include "bTable.h"

#include <vector>

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bTable, bClassId::bTable)

namespace {

void collect(RWCollectable* member, void* data) {
    static_cast<std::vector<const RWCollectable*>*>(data)->push_back(member);
}

}  // namespace

bTable::bTable(const bTable& other) : RWHashTable() {
    *this = other;
}

bTable& bTable::operator=(const bTable& other) {
    if (&other == this) {
        return *this;
    }
    clearAndDestroy();
    return *this += other;
}

bTable::~bTable() {
    clearAndDestroy();
}

bTable& bTable::operator+=(const bTable& other) {
    // The members are taken first, so that adding a table to itself ends.
    std::vector<const RWCollectable*> members;
    other.apply(collect, &members);
    for (const RWCollectable* member : members) {
        insert(member->copy());
    }
    return *this;
}
