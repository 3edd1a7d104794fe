#include "RWSet.h"

#include "RWpstream.h"

bool RWSet::isEqual(const RWCollectable* other) const {
    if (other == nullptr || other->isA() != rwid::RWSet) {
        return false;
    }
    auto* set = dynamic_cast<const RWCollection*>(other);
    return set != nullptr && sameMembersInOrder(*set);
}

RWCollectable* RWSet::insert(RWCollectable* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (RWCollectable* present = find(object)) {
        return present;
    }
    append(object);
    return object;
}

void RWSet::restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) {
    if (object == nullptr) {
        in.setFail();
        return;
    }
    if (insert(object) != object) {
        dropRestored(in, object, fresh);
    }
}
