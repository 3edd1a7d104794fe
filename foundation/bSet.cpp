#include "bSet.h"

#include <vector>

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bSet, bClassId::bSet)

namespace {

void collect(RWCollectable* member, void* data) {
    static_cast<std::vector<const RWCollectable*>*>(data)->push_back(member);
}

}  // namespace

bSet::bSet(const bSet& other) : RWSet() {
    *this = other;
}

bSet& bSet::operator=(const bSet& other) {
    if (&other == this) {
        return *this;
    }
    clearAndDestroy();
    return *this += other;
}

bSet::~bSet() {
    clearAndDestroy();
}

bSet& bSet::operator+=(const bSet& other) {
    if (&other == this) {
        return *this;
    }
    std::vector<const RWCollectable*> members;
    other.apply(collect, &members);
    for (const RWCollectable* member : members) {
        if (!contains(member)) {
            insert(member->copy());
        }
    }
    return *this;
}

bSet& bSet::operator-=(const bSet& other) {
    if (&other == this) {
        clearAndDestroy();
        return *this;
    }
    std::vector<const RWCollectable*> members;
    other.apply(collect, &members);
    for (const RWCollectable* member : members) {
        removeAndDestroy(member);
    }
    return *this;
}
