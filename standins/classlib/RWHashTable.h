// The class library's hash table: a fixed number of buckets (64 unless asked otherwise), never
// resized. A member goes into the bucket numbered by its hash modulo the bucket count and is
// appended there, so iteration (bucket 0 upwards, then insertion order) is stable and part of
// every stored file. Members are not null; duplicates are allowed.
#pragma once

#include <cstddef>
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
    RWCollectable* find(const RWCollectable* target) const override;
    RWCollectable* remove(const RWCollectable* target) override;
    void apply(RWapplyCollectable function, void* data) const override;
    void clear() override;

  protected:
    friend class RWHashTableIterator;
    using Bucket = std::vector<RWCollectable*>;

    Bucket& bucketOf(const RWCollectable* object);
    const Bucket& bucketOf(const RWCollectable* object) const;
    void append(RWCollectable* object);

    std::vector<Bucket> buckets_;
    std::size_t count_ = 0;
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
