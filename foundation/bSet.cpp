/*
 * Adds one set to another by copying the members it lacks, and subtracts by destroying equal
 * members.
 */
#include "bSet.h"

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bSet, bClassId::bSet)

bSet& bSet::operator+=(const bSet& other) {
    if (&other == this) {
        return *this;
    }
    for (const RWCollectable* member : other.snapshot()) {
        if (!contains(member)) {
            insert(member->copy());
        }
    }
    return *this;
}

bSet& bSet::operator-=(const bSet& other) {
    if (&other == this) {
        // On itself, the loop below would hand removeAndDestroy the very member it destroys.
        clearAndDestroy();
        return *this;
    }
    for (const RWCollectable* member : other.snapshot()) {
        removeAndDestroy(member);
    }
    return *this;
}
