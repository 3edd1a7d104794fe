/*
 * Makes the hash table a set by searching for an equal member before appending, and sends objects
 * restored from a stream through the same check.
 */
#include "RWSet.h"

#include "RWpstream.h"

bool RWSet::isEqual(const RWCollectable* other) const {
    return isEqualAs(rwid::RWSet, other);
}

RWCollectable* RWSet::insert(RWCollectable* object) {
    if (object == nullptr) {
        return nullptr;
    }
    Lookup lookup{object->lookupHash()};
    if (RWCollectable* present = firstIndexed(object, lookup)) {
        return present;
    }
    append(object, lookup);
    return object;
}

void RWSet::restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) {
    if (object == nullptr) {
        in.setFail();
        return;
    }
    // A different pointer means an equal member was there first.
    if (insert(object) != object) {
        dropRestored(in, object, fresh);
    }
}
