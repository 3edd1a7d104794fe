#include "RWHashTable.h"

#include <algorithm>

RWHashTable::RWHashTable(std::size_t buckets) : buckets_(std::max<std::size_t>(buckets, 1)) {}

bool RWHashTable::isEqual(const RWCollectable* other) const {
    if (other == nullptr || other->isA() != rwid::RWHashTable) {
        return false;
    }
    auto* table = dynamic_cast<const RWCollection*>(other);
    return table != nullptr && sameMembersInOrder(*table);
}

RWHashTable::Bucket& RWHashTable::bucketOf(const RWCollectable* object) {
    return buckets_[object->hash() % buckets_.size()];
}

const RWHashTable::Bucket& RWHashTable::bucketOf(const RWCollectable* object) const {
    return buckets_[object->hash() % buckets_.size()];
}

void RWHashTable::append(RWCollectable* object) {
    bucketOf(object).push_back(object);
    ++count_;
}

RWCollectable* RWHashTable::insert(RWCollectable* object) {
    if (object == nullptr) {
        return nullptr;
    }
    append(object);
    return object;
}

RWCollectable* RWHashTable::find(const RWCollectable* target) const {
    if (target == nullptr) {
        return nullptr;
    }
    for (RWCollectable* member : bucketOf(target)) {
        if (member->isEqual(target)) {
            return member;
        }
    }
    return nullptr;
}

RWCollectable* RWHashTable::remove(const RWCollectable* target) {
    if (target == nullptr) {
        return nullptr;
    }
    Bucket& bucket = bucketOf(target);
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        if ((*it)->isEqual(target)) {
            RWCollectable* member = *it;
            bucket.erase(it);
            --count_;
            return member;
        }
    }
    return nullptr;
}

void RWHashTable::apply(RWapplyCollectable function, void* data) const {
    for (const Bucket& bucket : buckets_) {
        for (RWCollectable* member : bucket) {
            function(member, data);
        }
    }
}

void RWHashTable::clear() {
    for (Bucket& bucket : buckets_) {
        bucket.clear();
    }
    count_ = 0;
}

RWCollectable* RWHashTableIterator::operator()() {
    current_ = false;
    while (bucket_ < table_->buckets_.size()) {
        const RWHashTable::Bucket& bucket = table_->buckets_[bucket_];
        if (next_ < bucket.size()) {
            current_ = true;
            return bucket[next_++];
        }
        ++bucket_;
        next_ = 0;
    }
    return nullptr;
}

RWCollectable* RWHashTableIterator::key() const {
    return current_ ? table_->buckets_[bucket_][next_ - 1] : nullptr;
}

RWCollectable* RWHashTableIterator::remove() {
    if (!current_) {
        return nullptr;
    }
    RWHashTable::Bucket& bucket = table_->buckets_[bucket_];
    RWCollectable* member = bucket[next_ - 1];
    bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(next_ - 1));
    --next_;
    --table_->count_;
    current_ = false;
    return member;
}

void RWHashTableIterator::reset() {
    bucket_ = 0;
    next_ = 0;
    current_ = false;
}
