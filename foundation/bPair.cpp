/*
 * Compares, hashes and streams two owned objects that sit in order in a list. Ordering and
 * equality go element by element, the second counting when the first ones tie, and both treat null
 * as a value of its own. Saving and restoring hand the work to the list.
 */
#include "bPair.h"

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bPair, bClassId::bPair)

namespace {

// Two nulls tie; the virtual call is reached with both objects present.
int compareElements(const RWCollectable* a, const RWCollectable* b) {
    if (a == nullptr || b == nullptr) {
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    }
    return a->compareTo(b);
}

bool equalElements(const RWCollectable* a, const RWCollectable* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return a->isEqual(b);
}

}  // namespace

bPair::bPair(RWCollectable* first, RWCollectable* second) {
    list_.fInsertReference(first);
    list_.fInsertReference(second);
}

int bPair::compareTo(const RWCollectable* other) const {
    auto* pair = dynamic_cast<const bPair*>(other);
    // The cast alone would accept an object of a derived class, which has its own class id.
    if (other == nullptr || other->isA() != isA() || pair == nullptr) {
        return -1;
    }
    const int first = compareElements(aFirst(), pair->aFirst());
    return first != 0 ? first : compareElements(aSecond(), pair->aSecond());
}

unsigned bPair::hash() const {
    // Pairs that differ in the second element alone share a hash, so isEqual must tell them apart.
    return aFirst() ? aFirst()->hash() : 0;
}

bool bPair::isEqual(const RWCollectable* other) const {
    auto* pair = dynamic_cast<const bPair*>(other);
    if (other == nullptr || other->isA() != isA() || pair == nullptr) {
        return false;
    }
    return equalElements(aFirst(), pair->aFirst()) && equalElements(aSecond(), pair->aSecond());
}

void bPair::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    list_.recursiveSaveOn(out);
}

void bPair::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    // The pair owns its elements, so the old ones are destroyed before the list is read anew.
    list_.clearAndDestroy();
    RWCollectable::recursiveRestoreFrom(in, &list_);
}
