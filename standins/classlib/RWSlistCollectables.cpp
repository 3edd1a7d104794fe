/*
 * Keeps a list's object pointers in a vector in list order, with an iterator that walks and
 * unlinks them. Searches by equality rest on index, while removeReference compares addresses. The
 * iterator remembers a position, not a member, so inserting or removing before that position on
 * the list itself shifts what it gives next.
 */
#include "RWSlistCollectables.h"

bool RWSlistCollectables::isEqual(const RWCollectable* other) const {
    return isEqualAs(rwid::RWSlistCollectables, other);
}

RWCollectable* RWSlistCollectables::append(RWCollectable* object) {
    members_.push_back(object);
    return object;
}

RWCollectable* RWSlistCollectables::prepend(RWCollectable* object) {
    members_.insert(members_.begin(), object);
    return object;
}

bool RWSlistCollectables::insertAt(std::size_t i, RWCollectable* object) {
    if (i > members_.size()) {
        return false;
    }
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(i), object);
    return true;
}

std::size_t RWSlistCollectables::index(const RWCollectable* target) const {
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const RWCollectable* member = members_[i];
        // Both null cases are settled by comparing pointers, so isEqual is not called through a
        // null member.
        if (member == nullptr || target == nullptr ? member == target : member->isEqual(target)) {
            return i;
        }
    }
    return RW_NPOS;
}

// Null is also the answer when a null member is found; index tells the two apart.
RWCollectable* RWSlistCollectables::find(const RWCollectable* target) const {
    const std::size_t position = index(target);
    return position == RW_NPOS ? nullptr : members_[position];
}

RWCollectable* RWSlistCollectables::remove(const RWCollectable* target) {
    const std::size_t position = index(target);
    return position == RW_NPOS ? nullptr : removeAt(position);
}

// Only the first occurrence goes; the same object listed twice stays once.
bool RWSlistCollectables::removeReference(const RWCollectable* object) {
    for (auto it = members_.begin(); it != members_.end(); ++it) {
        if (*it == object) {
            members_.erase(it);
            return true;
        }
    }
    return false;
}

RWCollectable* RWSlistCollectables::removeAt(std::size_t i) {
    return takeAt(members_, i);
}

RWCollectable* RWSlistCollectables::removeFirst() {
    return removeAt(0);
}

RWCollectable* RWSlistCollectables::removeLast() {
    return members_.empty() ? nullptr : removeAt(members_.size() - 1);
}

void RWSlistCollectables::apply(RWapplyCollectable function, void* data) const {
    for (RWCollectable* member : members_) {
        function(member, data);
    }
}

void RWSlistCollectables::restoreInsert(RWvistream&, RWCollectable* object, bool) {
    append(object);
}

RWCollectable* RWSlistCollectablesIterator::operator()() {
    if (next_ >= list_->members_.size()) {
        current_ = false;
        return nullptr;
    }
    current_ = true;
    return list_->members_[next_++];
}

RWCollectable* RWSlistCollectablesIterator::remove() {
    if (!current_) {
        return nullptr;
    }
    RWCollectable* member = list_->removeAt(next_ - 1);
    // The later members have moved down by one. After giving position 2, next_ is 3; removal
    // brings it back to 2, where the old member 3 now sits.
    --next_;
    current_ = false;
    list_->takenByIterator(member);
    return member;
}
