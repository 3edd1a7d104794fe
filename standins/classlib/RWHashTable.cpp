#include "RWHashTable.h"

#include <algorithm>

RWHashTable::RWHashTable(std::size_t buckets) : buckets_(std::max<std::size_t>(buckets, 1)) {}

bool RWHashTable::isEqual(const RWCollectable* other) const {
    return isEqualAs(rwid::RWHashTable, other);
}

RWHashTable::Bucket& RWHashTable::bucketOf(const RWCollectable* object) {
    return buckets_[bucketNumber(object)];
}

const RWHashTable::Bucket& RWHashTable::bucketOf(const RWCollectable* object) const {
    return buckets_[bucketNumber(object)];
}

void RWHashTable::append(RWCollectable* object) {
    const std::size_t bucket = bucketNumber(object);
    buckets_[bucket].push_back(object);
    index_.emplace(object->lookupHash(), IndexEntry{object, bucket, nextOrder_++});
    ++count_;
}

void RWHashTable::unindex(const RWCollectable* object, std::size_t bucket) {
    auto isThis = [&](const auto& item) {
        return item.second.object == object && item.second.bucket == bucket;
    };
    const auto [begin, end] = index_.equal_range(object->lookupHash());
    for (auto at = begin; at != end; ++at) {
        if (isThis(*at)) {
            index_.erase(at);
            return;
        }
    }
    // A member changed since it came in no longer has the lookup hash it was indexed by.
    for (auto at = index_.begin(); at != index_.end(); ++at) {
        if (isThis(*at)) {
            index_.erase(at);
            return;
        }
    }
}

RWCollectable* RWHashTable::unlink(Bucket& bucket, std::size_t i) {
    RWCollectable* member = takeAt(bucket, i);
    if (member != nullptr) {
        unindex(member, static_cast<std::size_t>(&bucket - buckets_.data()));
        --count_;
    }
    return member;
}

std::size_t RWHashTable::positionOf(const Bucket& bucket, const RWCollectable* object) {
    std::size_t i = 0;
    while (i < bucket.size() && bucket[i] != object) {
        ++i;
    }
    return i;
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
    return firstIndexed(target,
                        [target](const RWCollectable* member) { return member->isEqual(target); });
}

RWCollectable* RWHashTable::remove(const RWCollectable* target) {
    RWCollectable* found = find(target);
    if (found == nullptr) {
        return nullptr;
    }
    Bucket& bucket = bucketOf(target);
    return unlink(bucket, positionOf(bucket, found));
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
    index_.clear();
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
    current_ = false;
    RWCollectable* member = table_->unlink(table_->buckets_[bucket_], next_);
    table_->takenByIterator(member);
    return member;
}

void RWHashTableIterator::reset() {
    bucket_ = 0;
    next_ = 0;
    current_ = false;
}
