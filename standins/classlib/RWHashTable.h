// The class library's hash table: a fixed number of buckets (64 unless asked otherwise), never
// resized. A member goes into the bucket numbered by its hash modulo the bucket count and is
// appended there, so iteration (bucket 0 upwards, then insertion order) is stable and part of
// every stored file. Members are not null; duplicates are allowed.
//
// The buckets fix the order, not the cost of a look-up: a side index finds members by their
// lookup hash, so a search costs about one step however many members share a bucket, and
// reading n members costs n such steps.
//
// Records hold a great many small tables (a few members each), for which 64 buckets and an
// index would cost far more than the members. Up to flatMost members a table keeps them in one
// array, in iteration order, each with its hashes, and a look-up reads that array; the buckets
// and the index are made when one more member comes, and kept from then on. The order of
// iteration and every look-up's answer are the same in both forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RWCollection.h"

class RWHashTableIterator;

class RWHashTable : public RWCollection {
  public:
    static constexpr std::size_t defaultCapacity = 64;

    explicit RWHashTable(std::size_t buckets = defaultCapacity);

    RWClassID isA() const override { return rwid::RWHashTable; }
    // Equal to another hash table (by class id) whose members are equal in iteration order.
    bool isEqual(const RWCollectable* other) const override;

    // Members a table holds in its array before it makes its buckets.
    static constexpr std::size_t flatMost = 32;

    std::size_t entries() const override { return count_; }
    RWCollectable* insert(RWCollectable* object) override;
    // The first member, in iteration order, that is isEqual to `target`.
    RWCollectable* find(const RWCollectable* target) const override;
    RWCollectable* remove(const RWCollectable* target) override;
    void apply(RWapplyCollectable function, void* data) const override;
    void clear() override;
    // Room for `members` members in all while they fit the one array, so that an object built
    // member by member takes its array once instead of doubling it.
    void reserve(std::size_t members);

  protected:
    friend class RWHashTableIterator;
    using Bucket = std::vector<RWCollectable*>;

    static constexpr std::size_t noBucket = static_cast<std::size_t>(-1);

    // What a look-up has worked out about its probe: its lookup hash, and its bucket once a
    // member with that hash turned up (noBucket before). An insert that follows a look-up
    // which found no equal member reuses it instead of hashing the object again.
    struct Lookup {
        std::size_t hash;
        std::size_t bucket = noBucket;
    };

    // The members of a bucket, in iteration order, whichever form the table has: a walk holds
    // its place as a bucket number and a position in that bucket, which stay good when the
    // table makes its buckets or takes a member into another bucket.
    std::size_t bucketSize(std::size_t bucket) const;
    RWCollectable* memberAt(std::size_t bucket, std::size_t i) const;
    // The first bucket from `from` on that may hold members; the bucket count when none does.
    std::size_t nextBucket(std::size_t from) const;
    std::size_t bucketCount() const { return bucketCount_; }
    // Calls `visit` with every member in iteration order. The array form is in that order
    // already, so it is read straight through rather than a bucket at a time.
    template <class Visit>
    void visitInOrder(Visit visit) const {
        if (buckets_.empty()) {
            for (const FlatMember& member : flat_) {
                visit(member.object);
            }
            return;
        }
        for (const Bucket& bucket : buckets_) {
            for (RWCollectable* member : bucket) {
                visit(member);
            }
        }
    }
    // Where this very object stands, first among the places an equal of `probe` could stand:
    // sets `bucket` and gives the position in it, or the bucket's size when it is not there.
    std::size_t placeOf(const RWCollectable* probe, const RWCollectable* object,
                        std::size_t& bucket) const;
    // Adds the object at the end of its bucket.
    void append(RWCollectable* object);
    // The same for an object equal to the probe of `lookup`, which found no equal member: it
    // has the probe's hashes.
    void append(RWCollectable* object, Lookup& lookup);
    // Takes the member at `i` of a bucket out and gives it.
    RWCollectable* unlink(std::size_t bucket, std::size_t i);

    // The first member, in iteration order, that shares `probe`'s bucket and lookup hash and
    // whose key (indexKey) is equal to it: the members a scan of the probe's bucket could
    // find equal. The probe's bucket is worked out only once a member with its lookup hash
    // turns up, so a miss costs one lookup hash.
    RWCollectable* firstIndexed(const RWCollectable* probe) const {
        if (count_ == 0) {
            return nullptr;
        }
        Lookup lookup{probe->lookupHash()};
        return firstIndexed(probe, lookup);
    }
    // The same with the probe's lookup hash worked out; leaves the bucket in `lookup` when it
    // had to work it out.
    RWCollectable* firstIndexed(const RWCollectable* probe, Lookup& lookup) const {
        if (count_ == 0) {
            return nullptr;
        }
        const std::size_t hash = lookup.hash;
        if (buckets_.empty()) {
            // The array stands in iteration order: the first match is the one.
            for (const FlatMember& member : flat_) {
                if (member.hash != hash) {
                    continue;
                }
                if (lookup.bucket == noBucket) {
                    lookup.bucket = bucketNumber(probe);
                }
                if (member.bucket == lookup.bucket && indexKey(member.object)->isEqual(probe)) {
                    return member.object;
                }
            }
            return nullptr;
        }
        const IndexSlot* first = nullptr;
        for (std::size_t at = homeSlot(hash); index_[at].object != nullptr;
             at = (at + 1) & indexMask_) {
            const IndexSlot& slot = index_[at];
            if (slot.hash != hash || (first != nullptr && slot.order > first->order)) {
                continue;
            }
            if (lookup.bucket == noBucket) {
                lookup.bucket = bucketNumber(probe);
            }
            if (slot.bucket == lookup.bucket && indexKey(slot.object)->isEqual(probe)) {
                if (!mayHoldEquals_) {
                    // The only equal member: the rest of the run cannot hold an earlier one.
                    return slot.object;
                }
                first = &slot;
            }
        }
        return first ? first->object : nullptr;
    }

    // Calls `visit` with every place of every member, in no particular order: through the
    // index when it is the smaller of the two, so that a small table does not walk all its
    // buckets.
    template <class Visit>
    void visitMembers(Visit visit) const {
        if (count_ == 0) {
            return;
        }
        if (buckets_.empty()) {
            for (const FlatMember& member : flat_) {
                visit(member.object);
            }
            return;
        }
        if (index_.size() < buckets_.size()) {
            for (const IndexSlot& slot : index_) {
                if (slot.object != nullptr) {
                    visit(slot.object);
                }
            }
            return;
        }
        for (const Bucket& bucket : buckets_) {
            for (RWCollectable* member : bucket) {
                visit(member);
            }
        }
    }

    // What a look-up compares a member by: the member itself; a dictionary's entry compares by
    // its key. The index keeps it beside the member, so that a look-up reaches it without
    // first reading the member.
    virtual const RWCollectable* indexKey(const RWCollectable* member) const { return member; }

    // Empty while the members stand in flat_.
    std::vector<Bucket> buckets_;
    std::size_t count_ = 0;
    // False while no member came in without a look-up that found no equal of it (sets and
    // dictionaries keep their members unique that way): a look-up then stops at the first
    // equal member it meets instead of walking the rest of the probe's run for an earlier one.
    bool mayHoldEquals_ = false;

  private:
    // One member in the index, an open-addressed table (linear probing, a power of two in size,
    // at most three quarters full) keyed on the full lookup hash; a slot without an object is
    // free. Within a bucket members stand in the order they came, so the smallest `order` among
    // equal members is the first of them in iteration order. A look-up compares the member's
    // indexKey, which does not change while it is held. A slot is kept to 24 bytes: a large
    // table has one and a half slots or more for each member.
    // A member of a table without buckets, with its lookup hash and its bucket number.
    struct FlatMember {
        RWCollectable* object;
        std::size_t hash;
        std::size_t bucket;
    };
    struct IndexSlot {
        std::size_t hash;
        RWCollectable* object;
        std::uint32_t order;
        std::uint32_t bucket;
    };
    std::size_t bucketNumber(const RWCollectable* object) const {
        const std::size_t hash = object->hash();
        return bucketMask_ != noBucket ? hash & bucketMask_ : hash % bucketCount_;
    }
    // Where a lookup hash's probe starts. The hash is mixed first: a class whose lookup hash is
    // its value (small integers, multiples of a power of two) would otherwise pile up.
    std::size_t homeSlot(std::size_t hash) const {
        return static_cast<std::size_t>(
                   (static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> 32) &
               indexMask_;
    }
    void indexInsert(const IndexSlot& slot);
    // The next member's order; when the orders run out, the slots' orders are numbered afresh
    // from 0 in the order they stand in, which keeps every comparison between them.
    std::uint32_t takeOrder();
    // Makes the buckets and the index from the array, which it empties.
    void spread();
    // Where a bucket's members begin in the array.
    std::size_t flatBegin(std::size_t bucket) const;
    // The same, taking `hint` when it is that place: a walk through the array asks for the
    // bucket it asked for last, or for the one after the members it has just read.
    std::size_t flatBegin(std::size_t bucket, std::size_t hint) const {
        const std::size_t size = flat_.size();
        if (hint <= size && (hint == size || flat_[hint].bucket >= bucket) &&
            (hint == 0 || flat_[hint - 1].bucket < bucket)) {
            return hint;
        }
        return flatBegin(bucket);
    }
    void indexErase(std::size_t at);
    void unindex(const RWCollectable* object, std::size_t bucket, std::size_t occurrence);

    // The members while the table has at most flatMost and no buckets, in iteration order
    // (bucket number, then the order they came in).
    std::vector<FlatMember> flat_;
    std::size_t bucketCount_;
    std::vector<IndexSlot> index_;
    std::size_t indexMask_ = 0;
    // bucket count - 1 when the count is a power of two, noBucket otherwise. A bucket number
    // fits in 32 bits: the count asked for is capped there.
    std::size_t bucketMask_ = noBucket;
    std::uint32_t nextOrder_ = 0;
};

// Walks a hash table in iteration order. operator() moves to the next member and gives it,
// or null at the end; remove() takes the current member out without disturbing the walk.
class RWHashTableIterator {
  public:
    explicit RWHashTableIterator(RWHashTable& table) : table_(&table) {}

    RWCollectable* operator()();
    RWCollectable* key() const;
    // Unlinks the current member and gives it to the caller; null when there is none.
    RWCollectable* remove();
    void reset();

  private:
    RWHashTable* table_;
    std::size_t bucket_ = 0;
    // Index within the bucket of the next member to visit; the current one is just before it.
    std::size_t next_ = 0;
    // While the table keeps its members in one array: where the current bucket's members begin
    // in it, as last found; checked before each use, as the table may change under the walk.
    std::size_t flatAt_ = 0;
    bool current_ = false;
};
