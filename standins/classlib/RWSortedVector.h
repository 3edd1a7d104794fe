// The class library's sorted vector: members ascending by compareTo; a member equal to
// existing ones goes after them, so equal members keep their insertion order. Members are not
// null. Room for 64 members at first, grown as needed.
#pragma once

#include <cstddef>
#include <vector>

#include "RWCollection.h"

class RWSortedVector : public RWCollection {
  public:
    static constexpr std::size_t defaultCapacity = 64;

    explicit RWSortedVector(std::size_t capacity = defaultCapacity) { members_.reserve(capacity); }

    RWClassID isA() const override { return rwid::RWSortedVector; }
    // Equal to another sorted vector (by class id) whose members are equal in order.
    bool isEqual(const RWCollectable* other) const override;

    std::size_t entries() const override { return members_.size(); }
    // Puts the object at its sorted place; null (nothing adopted) for a null object.
    RWCollectable* insert(RWCollectable* object) override;
    RWCollectable* at(std::size_t i) const { return i < members_.size() ? members_[i] : nullptr; }
    // The first member equal to `target` by isEqual.
    RWCollectable* find(const RWCollectable* target) const override;
    RWCollectable* remove(const RWCollectable* target) override;
    RWCollectable* removeAt(std::size_t i);

    void apply(RWapplyCollectable function, void* data) const override;
    void clear() override { members_.clear(); }

  protected:
    friend class RWSortedVectorIterator;
    std::vector<RWCollectable*> members_;
};

// Walks a sorted vector in ascending order; operator() gives the next member or null.
class RWSortedVectorIterator {
  public:
    explicit RWSortedVectorIterator(RWSortedVector& vector) : vector_(&vector) {}

    RWCollectable* operator()() {
        current_ = next_ < vector_->members_.size();
        return current_ ? vector_->members_[next_++] : nullptr;
    }
    RWCollectable* key() const { return current_ ? vector_->members_[next_ - 1] : nullptr; }
    void reset() {
        next_ = 0;
        current_ = false;
    }

  private:
    RWSortedVector* vector_;
    std::size_t next_ = 0;
    bool current_ = false;
};
