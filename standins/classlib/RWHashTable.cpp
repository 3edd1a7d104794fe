#include "RWHashTable.h"

#include <algorithm>

RWHashTable::RWHashTable(std::size_t buckets) : buckets_(std::max<std::size_t>(buckets, 1)) {}

bool RWHashTable::isEqual(const RWCollectable* other) const {
    return isEqualAs(rwid::RWHashTable, other);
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
    for (std::size_t i = 0; i < bucket.size(); ++i) {
        if (bucket[i]->isEqual(target)) {
            --count_;
            return takeAt(bucket, i);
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
    --next_;
    --table_->count_;
    current_ = false;
    RWCollectable* member = RWHashTable::takeAt(table_->buckets_[bucket_], next_);
    table_->takenByIterator(member);
    return member;
}

void RWHashTableIterator::reset() {
    bucket_ = 0;
    next_ = 0;
    current_ = false;
}
