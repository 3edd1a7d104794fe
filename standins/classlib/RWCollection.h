// The abstract collection of the class library: members are persistent objects held by
// pointer. A collection does not own its members by itself (clear() only unlinks them);
// clearAndDestroy() and removeAndDestroy() destroy. Its stored body is the element count
// followed by one object record per member in iteration order.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "RWCollectable.h"

// Called by apply() for each member, with the caller's data.
using RWapplyCollectable = void (*)(RWCollectable* member, void* data);

class RWCollection : public RWCollectable {
  public:
    RWCollection() = default;
    RWCollection(const RWCollection&) = delete;
    RWCollection& operator=(const RWCollection&) = delete;

    virtual std::size_t entries() const = 0;
    bool isEmpty() const { return entries() == 0; }

    // Adds the object itself. Gives the object, or null when the collection cannot hold it.
    virtual RWCollectable* insert(RWCollectable* object) = 0;
    // The first member that is isEqual to `target`, or null.
    virtual RWCollectable* find(const RWCollectable* target) const = 0;
    virtual bool contains(const RWCollectable* target) const;
    // True when this very object is a member.
    bool containsReference(const RWCollectable* object) const;
    // Unlinks the first member equal to `target` and gives it to the caller, or null.
    virtual RWCollectable* remove(const RWCollectable* target) = 0;
    // Removes the first member equal to `target` and destroys it, unless the collection still
    // holds that same object elsewhere.
    virtual void removeAndDestroy(const RWCollectable* target);

    // Visits every member in iteration order.
    virtual void apply(RWapplyCollectable function, void* data) const = 0;

    // Unlinks every member without destroying it.
    virtual void clear() = 0;
    // Empties the collection and destroys each distinct member once, so an object held twice
    // is not destroyed twice.
    virtual void clearAndDestroy();

    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  protected:
    // Members side by side in both iteration orders, each equal by this side's isEqual.
    bool sameMembersInOrder(const RWCollection& other) const;
    // The kit's isEqual: `other` is a collection whose class id is `kind` (so a derived class
    // with an id of its own never matches) and sameMembersInOrder holds.
    bool isEqualAs(RWClassID kind, const RWCollectable* other) const;
    // The members in iteration order, apart from the collection, so that a walk over them may
    // change it (or walk a collection into itself).
    std::vector<RWCollectable*> snapshot() const;
    // Destroys each distinct object of the list once, in the order of first appearance; nulls
    // are skipped.
    static void destroyEachOnce(std::span<RWCollectable* const> objects);
    // A list of objects to destroy, on the stack while it is short: most collections that are
    // emptied hold a few members, and a reader empties thousands of them.
    class DestroyList {
      public:
        explicit DestroyList(std::size_t expected) {
            if (expected > inline_.size()) {
                heap_.reserve(expected);
            }
        }
        void push_back(RWCollectable* object) {
            if (heap_.empty() && size_ < inline_.size()) {
                inline_[size_++] = object;
                return;
            }
            if (heap_.empty()) {
                heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
            }
            heap_.push_back(object);
        }
        std::span<RWCollectable* const> view() const {
            return heap_.empty() ? std::span<RWCollectable* const>(inline_.data(), size_)
                                 : std::span<RWCollectable* const>(heap_);
        }

      private:
        std::array<RWCollectable*, 16> inline_{};
        std::size_t size_ = 0;
        std::vector<RWCollectable*> heap_;
    };
    // Unlinks the member at `i` of a vector of members and gives it; null beyond the end.
    static RWCollectable* takeAt(std::vector<RWCollectable*>& members, std::size_t i);

    // Told of a member that an iterator has just taken out, before the caller gets it, so that
    // a collection that keeps a reference to one of its members can let go of it.
    virtual void takenByIterator(const RWCollectable* /*member*/) {}

    // Takes one object just read from a stream. `fresh` tells whether the caller owns it (a
    // back-reference to a member of this collection is not fresh). The default inserts it and
    // takes nil, or an object that insert() refuses, for a malformed stream.
    virtual void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh);
    // Drops an object read from the stream: later references to it become bad references, and
    // it is destroyed when it was the caller's.
    static void dropRestored(RWvistream& in, RWCollectable* object, bool fresh);
};
