/*
 * Keeps members in one sorted array while they are few, and in per-bucket vectors plus an
 * open-addressed index after that; an empty buckets_ marks the array form. Inserting computes the
 * lookup hash, then append() places the member, calling spread() when the array is full. Removal
 * finds the member, locates its place by pointer and passes bucket and position to unlink(), which
 * keeps array or buckets, index and count_ in step. The iterator holds only a bucket number and a
 * position, so its walk carries on across removals and the change of form.
 */
#include "RWHashTable.h"

#include <algorithm>
#include <cstdint>

// Zero buckets becomes one, so the modulo never divides by zero and a resized buckets_ is never
// empty. The upper bound lets a bucket number fit the 32-bit field of an index slot.
RWHashTable::RWHashTable(std::size_t buckets)
    : bucketCount_(std::clamp<std::size_t>(buckets, 1, UINT32_MAX)) {
    const std::size_t count = bucketCount_;
    // A power of two shares no bit with the number below it: 64 & 63 is 0, so hash & 63 can stand
    // in for hash % 64. Other counts leave the mask at noBucket and use the division.
    if ((count & (count - 1)) == 0) {
        bucketMask_ = count - 1;
    }
}

bool RWHashTable::isEqual(const RWCollectable* other) const {
    return isEqualAs(rwid::RWHashTable, other);
}

// Binary search, relying on flat_ being sorted by bucket. For a bucket without members it gives
// the place where they would go: with buckets 2, 2, 5 in the array, bucket 3 gives 2 and bucket 6
// gives 3, the array's size.
std::size_t RWHashTable::flatBegin(std::size_t bucket) const {
    return static_cast<std::size_t>(
        std::lower_bound(
            flat_.begin(), flat_.end(), bucket,
            [](const FlatMember& member, std::size_t number) { return member.bucket < number; }) -
        flat_.begin());
}

std::size_t RWHashTable::bucketSize(std::size_t bucket) const {
    if (!buckets_.empty()) {
        return buckets_[bucket].size();
    }
    const std::size_t first = flatBegin(bucket);
    std::size_t last = first;
    while (last < flat_.size() && flat_[last].bucket == bucket) {
        ++last;
    }
    return last - first;
}

RWCollectable* RWHashTable::memberAt(std::size_t bucket, std::size_t i) const {
    return buckets_.empty() ? flat_[flatBegin(bucket) + i].object : buckets_[bucket][i];
}

// In bucket form `from` comes back even if that bucket is empty, so callers must loop and test the
// size. In array form empty buckets are skipped.
std::size_t RWHashTable::nextBucket(std::size_t from) const {
    if (!buckets_.empty()) {
        return from;
    }
    const std::size_t at = flatBegin(from);
    return at < flat_.size() ? flat_[at].bucket : bucketCount_;
}

// Compares pointers, not isEqual, and searches the bucket of `probe`, so the object's own hash is
// not consulted.
std::size_t RWHashTable::placeOf(const RWCollectable* probe, const RWCollectable* object,
                                 std::size_t& bucket) const {
    bucket = bucketNumber(probe);
    const std::size_t size = bucketSize(bucket);
    std::size_t i = 0;
    while (i < size && memberAt(bucket, i) != object) {
        ++i;
    }
    return i;
}

void RWHashTable::indexInsert(const IndexSlot& slot) {
    // count_ must not yet include the new member. At 8 slots the seventh member gives 28 > 24 and
    // doubles the index; the free slots left over are what end every probe loop.
    if ((count_ + 1) * 4 > index_.size() * 3) {
        std::vector<IndexSlot> old(std::max<std::size_t>(index_.size() * 2, 8), IndexSlot{});
        old.swap(index_);
        // homeSlot() reads this mask, so it has to change before any slot is placed again.
        indexMask_ = index_.size() - 1;
        for (const IndexSlot& moved : old) {
            if (moved.object != nullptr) {
                std::size_t at = homeSlot(moved.hash);
                while (index_[at].object != nullptr) {
                    at = (at + 1) & indexMask_;
                }
                index_[at] = moved;
            }
        }
    }
    std::size_t at = homeSlot(slot.hash);
    while (index_[at].object != nullptr) {
        at = (at + 1) & indexMask_;
    }
    index_[at] = slot;
}

std::uint32_t RWHashTable::takeOrder() {
    if (nextOrder_ == UINT32_MAX) {
        std::vector<IndexSlot*> held;
        for (IndexSlot& slot : index_) {
            if (slot.object != nullptr) {
                held.push_back(&slot);
            }
        }
        // Slots lie in hash order, so they are sorted by their old order first; numbering them as
        // they lie would change which equal member counts as first.
        std::sort(held.begin(), held.end(),
                  [](const IndexSlot* a, const IndexSlot* b) { return a->order < b->order; });
        nextOrder_ = 0;
        for (IndexSlot* slot : held) {
            slot->order = nextOrder_++;
        }
    }
    return nextOrder_++;
}

void RWHashTable::indexErase(std::size_t at) {
    // Linear probing without markers: each later slot of the run whose home does not lie in
    // (at, next] moves back into the gap, so every member stays reachable from its home.
    std::size_t gap = at;
    for (std::size_t next = (gap + 1) & indexMask_; index_[next].object != nullptr;
         next = (next + 1) & indexMask_) {
        const std::size_t home = homeSlot(index_[next].hash);
        // The second case handles a run that wraps past the end. With 8 slots, gap 6 and next 1,
        // homes 7, 0 and 1 stay, while home 5 moves, since its probe would stop at the empty slot
        // 6.
        const bool stays =
            gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (!stays) {
            index_[gap] = index_[next];
            gap = next;
        }
    }
    index_[gap] = IndexSlot{};
}

// A request above flatMost does nothing at all, as those members would end up in buckets.
void RWHashTable::reserve(std::size_t members) {
    if (buckets_.empty() && members <= flatMost && members > flat_.capacity()) {
        flat_.reserve(members);
    }
}

void RWHashTable::append(RWCollectable* object) {
    // No look-up preceded this insert, so an equal member may already be present; from here on
    // look-ups must compare orders instead of stopping at the first match.
    mayHoldEquals_ = true;
    Lookup lookup{object->lookupHash()};
    append(object, lookup);
}

void RWHashTable::spread() {
    buckets_.resize(bucketCount_);
    std::size_t size = 8;
    // Sized for one member more than is held: with 32 members, 33 * 4 = 132 passes 96 but not 192,
    // giving 64 slots.
    while ((count_ + 1) * 4 > size * 3) {
        size *= 2;
    }
    index_.assign(size, IndexSlot{});
    indexMask_ = size - 1;
    nextOrder_ = 0;
    // The array is in iteration order, so pushing back and numbering in this sequence gives equal
    // members of a bucket rising orders. The stored hashes are reused, and no member is hashed
    // again.
    for (const FlatMember& member : flat_) {
        buckets_[member.bucket].push_back(member.object);
        std::size_t at = homeSlot(member.hash);
        while (index_[at].object != nullptr) {
            at = (at + 1) & indexMask_;
        }
        index_[at] = IndexSlot{member.hash, member.object, takeOrder(),
                               static_cast<std::uint32_t>(member.bucket)};
    }
    flat_.clear();
    flat_.shrink_to_fit();
}

void RWHashTable::append(RWCollectable* object, Lookup& lookup) {
    if (lookup.bucket == noBucket) {
        lookup.bucket = bucketNumber(object);
    }
    if (buckets_.empty()) {
        if (flat_.size() < flatMost) {
            // After the last member of its bucket: the array stays in iteration order.
            const std::size_t bucket = lookup.bucket;
            const auto at = std::upper_bound(flat_.begin(), flat_.end(), bucket,
                                             [](std::size_t number, const FlatMember& member) {
                                                 return number < member.bucket;
                                             });
            flat_.insert(at, FlatMember{object, lookup.hash, bucket});
            ++count_;
            return;
        }
        spread();
    }
    buckets_[lookup.bucket].push_back(object);
    indexInsert(
        IndexSlot{lookup.hash, object, takeOrder(), static_cast<std::uint32_t>(lookup.bucket)});
    ++count_;
}

// Runs after the bucket has lost the member, but the object must still be alive because its lookup
// hash is asked for again.
void RWHashTable::unindex(const RWCollectable* object, std::size_t bucket, std::size_t occurrence) {
    // The slots of this object in this bucket; an object held twice has one per place, and
    // the place taken out is its `occurrence`-th in the bucket, which is the slot with the
    // `occurrence`-th smallest order.
    std::vector<std::size_t> found;
    auto gather = [&](std::size_t at) {
        if (index_[at].object == object && index_[at].bucket == bucket) {
            found.push_back(at);
        }
    };
    for (std::size_t at = homeSlot(object->lookupHash()); index_[at].object != nullptr;
         at = (at + 1) & indexMask_) {
        gather(at);
    }
    if (found.size() <= occurrence) {
        // A member changed since it came in no longer has the lookup hash it was indexed by.
        found.clear();
        for (std::size_t at = 0; at < index_.size(); ++at) {
            gather(at);
        }
    }
    if (found.empty()) {
        return;
    }
    // Slots are gathered in probe order, which growth and erasure rearrange, so only `order` tells
    // which occurrence is which.
    std::sort(found.begin(), found.end(),
              [this](std::size_t a, std::size_t b) { return index_[a].order < index_[b].order; });
    indexErase(found[std::min(occurrence, found.size() - 1)]);
}

RWCollectable* RWHashTable::unlink(std::size_t number, std::size_t i) {
    if (i >= bucketSize(number)) {
        return nullptr;
    }
    if (buckets_.empty()) {
        const auto at = flat_.begin() + static_cast<std::ptrdiff_t>(flatBegin(number) + i);
        RWCollectable* member = at->object;
        flat_.erase(at);
        --count_;
        return member;
    }
    Bucket& bucket = buckets_[number];
    RWCollectable* member = bucket[i];
    const auto before = bucket.begin() + static_cast<std::ptrdiff_t>(i);
    // Counted before the erase, while the earlier places are intact. In a bucket A, B, A, removing
    // position 2 gives occurrence 1, so the slot with A's second smallest order goes.
    const auto occurrence = static_cast<std::size_t>(std::count(bucket.begin(), before, member));
    bucket.erase(before);
    unindex(member, number, occurrence);
    --count_;
    return member;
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
    return firstIndexed(target);
}

RWCollectable* RWHashTable::remove(const RWCollectable* target) {
    RWCollectable* found = find(target);
    if (found == nullptr) {
        return nullptr;
    }
    std::size_t bucket = 0;
    // `found` shares the target's bucket, so the target can serve as probe. If the same object is
    // held several times, its earliest place is taken out.
    const std::size_t i = placeOf(target, found, bucket);
    return unlink(bucket, i);
}

// `function` must not add or remove members: the loops hold iterators into the vectors, which such
// a change can invalidate.
void RWHashTable::apply(RWapplyCollectable function, void* data) const {
    if (buckets_.empty()) {
        for (const FlatMember& member : flat_) {
            function(member.object, data);
        }
        return;
    }
    for (const Bucket& bucket : buckets_) {
        for (RWCollectable* member : bucket) {
            function(member, data);
        }
    }
}

// Drops the pointers without destroying the members. A table that has made its buckets keeps them,
// with buckets_ still non-empty, so it does not return to the array form.
void RWHashTable::clear() {
    if (count_ == 0) {
        return;
    }
    if (buckets_.empty()) {
        flat_.clear();
    } else if (index_.size() < buckets_.size()) {
        // With fewer slots than buckets, only the buckets named by occupied slots are visited;
        // clearing one twice does no harm.
        for (IndexSlot& slot : index_) {
            if (slot.object != nullptr) {
                buckets_[slot.bucket].clear();
                slot = IndexSlot{};
            }
        }
    } else {
        for (Bucket& bucket : buckets_) {
            bucket.clear();
        }
        std::fill(index_.begin(), index_.end(), IndexSlot{});
    }
    count_ = 0;
    nextOrder_ = 0;
    mayHoldEquals_ = false;
}

// At the end bucket_ equals the bucket count, so further calls keep giving null until reset().
// Sizes are read afresh on each call, so a member appended to the current or a later bucket is
// still reached.
RWCollectable* RWHashTableIterator::operator()() {
    current_ = false;
    if (table_->buckets_.empty()) {
        // The same walk over the array, without searching it for each member: a bucket's
        // members follow its first, and the next bucket begins where they end.
        const std::vector<RWHashTable::FlatMember>& flat = table_->flat_;
        while (bucket_ < table_->bucketCount_) {
            flatAt_ = table_->flatBegin(bucket_, flatAt_);
            const std::size_t at = flatAt_ + next_;
            if (at < flat.size() && flat[at].bucket == bucket_) {
                current_ = true;
                ++next_;
                return flat[at].object;
            }
            // The clamp matters when members were removed during the walk: bucket_ and next_ may
            // then point beyond the shortened array.
            flatAt_ = table_->flatBegin(bucket_ + 1, std::min(at, flat.size()));
            bucket_ = flatAt_ < flat.size() ? flat[flatAt_].bucket : table_->bucketCount_;
            next_ = 0;
        }
        return nullptr;
    }
    while (bucket_ < table_->bucketCount_) {
        if (next_ < table_->bucketSize(bucket_)) {
            current_ = true;
            return table_->memberAt(bucket_, next_++);
        }
        bucket_ = table_->nextBucket(bucket_ + 1);
        next_ = 0;
    }
    return nullptr;
}

RWCollectable* RWHashTableIterator::key() const {
    if (!current_) {
        return nullptr;
    }
    if (table_->buckets_.empty()) {
        return table_->flat_[table_->flatBegin(bucket_, flatAt_) + next_ - 1].object;
    }
    return table_->memberAt(bucket_, next_ - 1);
}

RWCollectable* RWHashTableIterator::remove() {
    if (!current_) {
        return nullptr;
    }
    // Later members of the bucket shift down by one. After B in A, B, C next_ is 2; stepping back
    // to 1 makes C the next one visited instead of skipping it.
    --next_;
    current_ = false;
    RWCollectable* member = table_->unlink(bucket_, next_);
    table_->takenByIterator(member);
    return member;
}

void RWHashTableIterator::reset() {
    bucket_ = 0;
    next_ = 0;
    flatAt_ = 0;
    current_ = false;
}
