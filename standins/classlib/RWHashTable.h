// The class library's hash table: a fixed number of buckets (64 unless asked otherwise), never
// resized. A member goes into the bucket numbered by its hash modulo the bucket count and is
// appended there, so iteration (bucket 0 upwards, then insertion order) is stable and part of
// every stored file. Members are not null; duplicates are allowed.
//
// The buckets fix the order, not the cost of a look-up: a side index finds members by their
// lookup hash, so a search costs about one step however many members share a bucket, and
// reading n members costs n such steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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

    std::size_t entries() const override { return count_; }
    RWCollectable* insert(RWCollectable* object) override;
    // The first member, in iteration order, that is isEqual to `target`.
    RWCollectable* find(const RWCollectable* target) const override;
    RWCollectable* remove(const RWCollectable* target) override;
    void apply(RWapplyCollectable function, void* data) const override;
    void clear() override;

  protected:
    friend class RWHashTableIterator;
    using Bucket = std::vector<RWCollectable*>;

    Bucket& bucketOf(const RWCollectable* object);
    const Bucket& bucketOf(const RWCollectable* object) const;
    // Adds the object at the end of its bucket.
    void append(RWCollectable* object);
    // Takes the member at `i` of a bucket out and gives it.
    RWCollectable* unlink(Bucket& bucket, std::size_t i);
    // The position of this very object in the bucket; the bucket's size when it is not there.
    static std::size_t positionOf(const Bucket& bucket, const RWCollectable* object);

    // The first member, in iteration order, that shares `probe`'s bucket and lookup hash and
    // that `matches` accepts: the members a scan of the probe's bucket could find equal.
    template <class Match>
    RWCollectable* firstIndexed(const RWCollectable* probe, Match matches) const {
        const std::size_t bucket = bucketNumber(probe);
        const IndexEntry* first = nullptr;
        const auto [begin, end] = index_.equal_range(probe->lookupHash());
        for (auto at = begin; at != end; ++at) {
            const IndexEntry& entry = at->second;
            if (entry.bucket == bucket && (first == nullptr || entry.order < first->order) &&
                matches(entry.object)) {
                first = &entry;
            }
        }
        return first ? first->object : nullptr;
    }

    std::vector<Bucket> buckets_;
    std::size_t count_ = 0;

  private:
    // One member in the index. Within a bucket members stand in the order they came, so the
    // smallest `order` among equal members is the first of them in iteration order.
    struct IndexEntry {
        RWCollectable* object;
        std::size_t bucket;
        std::uint64_t order;
    };

    std::size_t bucketNumber(const RWCollectable* object) const {
        return object->hash() % buckets_.size();
    }
    void unindex(const RWCollectable* object, std::size_t bucket);

    std::unordered_multimap<std::size_t, IndexEntry> index_;
    std::uint64_t nextOrder_ = 0;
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
    bool current_ = false;
};
