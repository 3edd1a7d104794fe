#include "bVector.h"

#include <vector>

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bVector, bClassId::bVector)

bVector::bVector(const bVector& other) : RWSortedVector() {
    *this = other;
}

bVector& bVector::operator=(const bVector& other) {
    if (&other == this) {
        return *this;
    }
    clearAndDestroy();
    return *this += other;
}

bVector::~bVector() {
    clearAndDestroy();
}

bVector& bVector::operator+=(const bVector& other) {
    // The members are taken first, so that adding a vector to itself ends.
    const std::vector<RWCollectable*> members = other.members_;
    for (const RWCollectable* member : members) {
        insert(member->copy());
    }
    return *this;
}
