/*
 * Keeps property values in fixed slots, with one bit of mPresent per slot saying whether it
 * counts. Loops shift that mask to find the occupied slots. Clearing a bit also empties its slot,
 * so fGet gives an empty text for an absent property.
 */
#include "passes/frameFormatProps.h"

bool frameProperty::sfIdOf(std::string_view name, Id& id) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            id = static_cast<Id>(i);
            return true;
        }
    }
    return false;
}

framePropertySet& framePropertySet::operator=(const framePropertySet& other) {
    if (this == &other) {
        return *this;
    }
    const std::uint32_t touched = mPresent | other.mPresent;
    // Ends after the highest bit of either set: with bits 1 and 3 touched, slots 0 to 3 are
    // visited.
    for (std::size_t i = 0; (touched >> i) != 0; ++i) {
        if ((other.mPresent >> i) & 1U) {
            mValues[i] = other.mValues[i];
        } else if ((mPresent >> i) & 1U) {
            mValues[i] = bString();
        }
    }
    mPresent = other.mPresent;
    return *this;
}

void framePropertySet::fClear() {
    // The mask shrinks as slots are emptied, so the loop stops at the last one held.
    for (std::size_t i = 0; mPresent != 0; ++i) {
        if ((mPresent >> i) & 1U) {
            mValues[i] = bString();
            mPresent &= ~(1U << i);
        }
    }
}

void framePropertySet::fMerge(const framePropertySet& other) {
    for (std::size_t i = 0; (other.mPresent >> i) != 0; ++i) {
        if ((other.mPresent >> i) & 1U) {
            mValues[i] = other.mValues[i];
        }
    }
    mPresent |= other.mPresent;
}

void framePropertySet::fAsMap(bHashbStringbString& map) const {
    map.clearAndDestroy();
    for (std::size_t i = 0; i < mValues.size(); ++i) {
        if ((mPresent >> i) & 1U) {
            map.fInsert(bString(frameProperty::kNames[i]), mValues[i]);
        }
    }
}

bool framePropertySet::operator==(const framePropertySet& other) const {
    // A property set to an empty text differs from an absent one, because the masks must match
    // first.
    if (mPresent != other.mPresent) {
        return false;
    }
    for (std::size_t i = 0; i < mValues.size(); ++i) {
        if (((mPresent >> i) & 1U) && !mValues[i].fIsEqual(other.mValues[i])) {
            return false;
        }
    }
    return true;
}
