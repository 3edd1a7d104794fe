#include "bVector.h"

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bVector, bClassId::bVector)

bVector& bVector::operator+=(const bVector& other) {
    // The members are taken first, so that adding a vector to itself ends.
    for (const RWCollectable* member : other.snapshot()) {
        insert(member->copy());
    }
    return *this;
}
