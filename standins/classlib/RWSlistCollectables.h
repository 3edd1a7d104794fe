// The class library's singly linked list of persistent objects: list order, duplicates and
// null members allowed. Positions count from 0.
#pragma once

#include <cstddef>
#include <vector>

#include "RWCString.h"
#include "RWCollection.h"

class RWSlistCollectables : public RWCollection {
  public:
    RWSlistCollectables() = default;

    RWClassID isA() const override { return rwid::RWSlistCollectables; }
    // Equal to another list (by class id) whose members are equal in order.
    bool isEqual(const RWCollectable* other) const override;

    std::size_t entries() const override { return members_.size(); }
    // Appends; gives the object.
    RWCollectable* insert(RWCollectable* object) override { return append(object); }
    RWCollectable* append(RWCollectable* object);
    RWCollectable* prepend(RWCollectable* object);
    // Inserts before position `i`; `i` equal to the count appends. False beyond the count.
    bool insertAt(std::size_t i, RWCollectable* object);

    // The member at `i`, the first or the last member; null when there is none.
    RWCollectable* at(std::size_t i) const { return i < members_.size() ? members_[i] : nullptr; }
    RWCollectable* first() const { return members_.empty() ? nullptr : members_.front(); }
    RWCollectable* last() const { return members_.empty() ? nullptr : members_.back(); }

    // Null matches a null member; any other target matches by the member's isEqual.
    RWCollectable* find(const RWCollectable* target) const override;
    bool contains(const RWCollectable* target) const override { return index(target) != RW_NPOS; }
    // Position of the first member equal to `target`; RW_NPOS when there is none.
    std::size_t index(const RWCollectable* target) const;

    RWCollectable* remove(const RWCollectable* target) override;
    // Unlinks the member that is this very object; false when absent.
    bool removeReference(const RWCollectable* object);
    // Unlink and give the member at a position or an end; null when there is none.
    RWCollectable* removeAt(std::size_t i);
    RWCollectable* removeFirst();
    RWCollectable* removeLast();

    void apply(RWapplyCollectable function, void* data) const override;
    void clear() override { members_.clear(); }

  protected:
    friend class RWSlistCollectablesIterator;
    // A list holds whatever it reads, nil and repeated objects included.
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override;

    std::vector<RWCollectable*> members_;
};

// Walks a list in order. operator() moves to the next member and gives it, or null at the
// end (a null member also gives null: use entries() and at() where the list may hold one).
class RWSlistCollectablesIterator {
  public:
    explicit RWSlistCollectablesIterator(RWSlistCollectables& list) : list_(&list) {}

    RWCollectable* operator()();
    RWCollectable* key() const { return current_ ? list_->members_[next_ - 1] : nullptr; }
    // Unlinks the current member and gives it to the caller.
    RWCollectable* remove();
    void reset() {
        next_ = 0;
        current_ = false;
    }

  private:
    RWSlistCollectables* list_;
    std::size_t next_ = 0;
    bool current_ = false;
};
