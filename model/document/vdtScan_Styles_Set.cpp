/*
 * Checks the set's elements by exact class id but walks them by dynamic cast, so an element
 * derived from bString could fail fSelfCheck and still be returned as a name.
 */
#include "document/vdtScan_Styles_Set.h"

#include "RWFactory.h"
#include "bClassIds.h"
#include "tokens/vdtpStop.h"

RW_REGISTER_PERSISTENT(vdtScan_Styles_Set)

bool vdtScan_Styles_Set::fSelfCheck(bool, int) const {
    bool fits = true;
    for (const RWCollectable* member : snapshot()) {
        fits = member->isA() == bClassId::bString && fits;
    }
    return fits;
}

void vdtScan_Styles_Set_Iterator::fReset() {
    walk_.reset();
    // Cleared together with the walk, so fKey stops the program until fAdvance succeeds again.
    current_ = nullptr;
}

bool vdtScan_Styles_Set_Iterator::fAdvance() {
    // A generic insertion may have put another class in the set: the walk passes over it.
    while (RWCollectable* member = walk_()) {
        current_ = dynamic_cast<const bString*>(member);
        if (current_ != nullptr) {
            return true;
        }
    }
    current_ = nullptr;
    return false;
}

const bString& vdtScan_Styles_Set_Iterator::fKey() const {
    if (current_ == nullptr) {
        vdtpStop("vdtScan_Styles_Set_Iterator", "no current name");
    }
    return *current_;
}
