/*
 * Supplies what collections share, built on the few operations a derived class provides: apply,
 * insert, find, remove, clear and entries. Walks go through apply() with a plain function and a
 * data pointer, which must point to the type that function casts to. Destruction works in two
 * steps: gather the pointers and unlink, then destroy each object once. Restoring empties the
 * collection, reads a count and hands each object read to restoreInsert(), which a derived class
 * may override.
 */
#include "RWCollection.h"

#include <cstdint>

#include "RWpstream.h"

namespace {

void gather(RWCollectable* member, void* data) {
    static_cast<std::vector<RWCollectable*>*>(data)->push_back(member);
}

}  // namespace

std::vector<RWCollectable*> RWCollection::snapshot() const {
    std::vector<RWCollectable*> members;
    members.reserve(entries());
    apply(gather, &members);
    return members;
}

// Erasing closes the gap, so later members move down one place: taking index 1 of A, B, C leaves C
// at index 1.
RWCollectable* RWCollection::takeAt(std::vector<RWCollectable*>& members, std::size_t i) {
    if (i >= members.size()) {
        return nullptr;
    }
    RWCollectable* member = members[i];
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
    return member;
}

bool RWCollection::contains(const RWCollectable* target) const {
    return find(target) != nullptr;
}

bool RWCollection::containsReference(const RWCollectable* object) const {
    struct Search {
        const RWCollectable* object;
        bool found = false;
    } search{object};
    // The lambda captures nothing, as it must to convert to apply()'s function pointer; its state
    // travels through the data pointer.
    apply(
        [](RWCollectable* member, void* data) {
            auto& state = *static_cast<Search*>(data);
            // apply() has no way to stop early, so a match has to survive the members visited
            // after it.
            state.found = state.found || member == state.object;
        },
        &search);
    return search.found;
}

void RWCollection::removeAndDestroy(const RWCollectable* target) {
    RWCollectable* removed = remove(target);
    // Asked after the removal, so that the place just vacated does not count as a holder.
    if (removed != nullptr && !containsReference(removed)) {
        delete removed;
    }
}

void RWCollection::clearAndDestroy() {
    DestroyList all(entries());
    apply([](RWCollectable* member,
             void* data) { static_cast<DestroyList*>(data)->push_back(member); },
          &all);
    // Unlinking comes before destruction, so that clear() never meets a destroyed member.
    clear();
    destroyEachOnce(all.view());
}

void RWCollection::destroyEachOnce(std::span<RWCollectable* const> objects) {
    // The addresses destroyed so far, in an open-addressed set at most half full: an object
    // held twice is met again at its address, which no other object of the list can have
    // while they all live. Cheaper than sorting the list, which the common case (no object
    // held twice) would pay in full. The set of a short list is on the stack.
    std::size_t bits = 4;
    // Sizes the table to a power of two, at least 16 slots. Eight objects fit in 16 slots, nine
    // need 32, and seventeen need 64, which goes to the heap. Being at most half full, the table
    // has a free slot to end each probe.
    while ((std::size_t{1} << bits) < 2 * objects.size()) {
        ++bits;
    }
    const std::size_t mask = (std::size_t{1} << bits) - 1;
    std::array<const RWCollectable*, 32> local{};
    std::vector<const RWCollectable*> large;
    if (mask + 1 > local.size()) {
        large.assign(mask + 1, nullptr);
    }
    const std::span<const RWCollectable*> destroyed =
        large.empty() ? std::span<const RWCollectable*>(local.data(), mask + 1)
                      : std::span<const RWCollectable*>(large);
    for (RWCollectable* object : objects) {
        if (object == nullptr) {
            continue;
        }
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
        // Takes the top bits of the product as the slot, which lies between 0 and mask. Since bits
        // is at least 4, the shift stays below 64.
        std::size_t at = static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        // Probes onward, wrapping at the end, to either a free slot or this same address.
        while (destroyed[at] != nullptr && destroyed[at] != object) {
            at = (at + 1) & mask;
        }
        if (destroyed[at] == object) {
            continue;
        }
        destroyed[at] = object;
        delete object;
    }
}

bool RWCollection::sameMembersInOrder(const RWCollection& other) const {
    if (entries() != other.entries()) {
        return false;
    }
    const std::vector<RWCollectable*> mine = snapshot();
    const std::vector<RWCollectable*> theirs = other.snapshot();
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const RWCollectable* a = mine[i];
        const RWCollectable* b = theirs[i];
        // The null test governs the whole choice: a null matches only another null, and isEqual
        // runs only on two real members.
        if (a == nullptr || b == nullptr ? a != b : !a->isEqual(b)) {
            return false;
        }
    }
    return true;
}

bool RWCollection::isEqualAs(RWClassID kind, const RWCollectable* other) const {
    if (other == nullptr || other->isA() != kind) {
        return false;
    }
    auto* collection = dynamic_cast<const RWCollection*>(other);
    return collection != nullptr && sameMembersInOrder(*collection);
}

namespace {

void saveMember(RWCollectable* member, void* data) {
    RWvostream& out = *static_cast<RWvostream*>(data);
    // After a failed write the walk goes on, but the remaining members are skipped.
    if (out.good()) {
        out << member;
    }
}

}  // namespace

void RWCollection::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << static_cast<unsigned>(entries());
    apply(saveMember, &out);
}

void RWCollection::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    clearAndDestroy();
    // Starts at zero so that the loop does nothing if the read leaves it unset.
    unsigned count = 0;
    in >> count;
    // The count is not trusted: reading stops as soon as the records run out.
    for (unsigned i = 0; i < count && in.good(); ++i) {
        RWCollectable* object = nullptr;
        RWRestoreResult result;
        RWCollectable::tryRecursiveRestore(in, object, &result);
        // Null on a failed stream ends the loop. Null on a good stream is a nil record, which
        // restoreInsert() judges.
        if (object == nullptr && !in.good()) {
            break;
        }
        restoreInsert(in, object, result.fresh);
    }
}

void RWCollection::restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) {
    // A nil member cannot be hashed or compared: the stream is malformed.
    if (object == nullptr) {
        in.setFail();
        return;
    }
    if (insert(object) == nullptr) {
        in.setFail();
        dropRestored(in, object, fresh);
    }
}

void RWCollection::dropRestored(RWvistream& in, RWCollectable* object, bool fresh) {
    // An object that is not fresh belongs to someone else and is left alone. The stream must
    // forget a fresh one before it is deleted, or a later reference could reach freed memory.
    if (fresh && object != nullptr) {
        RWCollectable::forgetRestored(in, object);
        delete object;
    }
}
