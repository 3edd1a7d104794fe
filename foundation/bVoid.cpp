/*
 * Orders, matches and hashes holders by the address they keep and never follow it, so two holders
 * of one pointer are equal even if its target is gone.
 */
#include "bVoid.h"

#include <cstdint>

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bVoid, bClassId::bVoid)

int bVoid::compareTo(const RWCollectable* other) const {
    auto* holder = dynamic_cast<const bVoid*>(other);
    if (other == nullptr || other->isA() != isA() || holder == nullptr) {
        return -1;
    }
    const auto mine = reinterpret_cast<std::uintptr_t>(pointer_);
    const auto theirs = reinterpret_cast<std::uintptr_t>(holder->pointer_);
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

unsigned bVoid::hash() const {
    // Keeps the low bits where an address is wider than unsigned; equal pointers still hash alike.
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(pointer_));
}
