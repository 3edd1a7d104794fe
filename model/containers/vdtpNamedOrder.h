// The order of the model's named sets (style sets, character-map sets): by the bytes of their
// Name members, an object of another class never equal. `Named` keeps its name member in the
// pointer `name_` (null before the first build).
#pragma once

#include "RWCollectable.h"

template <class Named>
int vdtpCompareNames(const Named& self, const RWCollectable* other) {
    const auto* that = dynamic_cast<const Named*>(other);
    if (that == nullptr || other->isA() != self.isA() || !self.fHasName() || !that->fHasName()) {
        return 1;
    }
    return self.Name().fCompareTo(that->Name());
}

template <class Named>
unsigned vdtpHashName(const Named& self) {
    return self.fHasName() ? self.Name().hash() : 0;
}
