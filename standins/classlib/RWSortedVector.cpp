#include "RWSortedVector.h"

bool RWSortedVector::isEqual(const RWCollectable* other) const {
    return isEqualAs(rwid::RWSortedVector, other);
}

RWCollectable* RWSortedVector::insert(RWCollectable* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // Binary search for the first member that sorts after the object, which also steps past
    // every member equal to it.
    std::size_t low = 0;
    std::size_t high = members_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (object->compareTo(members_[middle]) < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(low), object);
    return object;
}

RWCollectable* RWSortedVector::find(const RWCollectable* target) const {
    if (target == nullptr) {
        return nullptr;
    }
    // A linear walk: members of different classes need not form one consistent order.
    for (RWCollectable* member : members_) {
        if (member->isEqual(target)) {
            return member;
        }
    }
    return nullptr;
}

RWCollectable* RWSortedVector::remove(const RWCollectable* target) {
    if (target == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (members_[i]->isEqual(target)) {
            return removeAt(i);
        }
    }
    return nullptr;
}

RWCollectable* RWSortedVector::removeAt(std::size_t i) {
    return takeAt(members_, i);
}

void RWSortedVector::apply(RWapplyCollectable function, void* data) const {
    for (RWCollectable* member : members_) {
        function(member, data);
    }
}
