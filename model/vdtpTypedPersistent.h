// The persistent-object boilerplate of a model container pattern whose final class `Derived`
// derives from it: class id, species, copy and the typed read, all of the final class.
#pragma once

#include "RWCollectable.h"

#define VDT_TYPED_PERSISTENT(Derived, Id)                             \
  public:                                                             \
    static constexpr RWClassID myAtom = (Id);                         \
    static RWClassID classIsA() {                                     \
        return myAtom;                                                \
    }                                                                 \
    RWClassID isA() const override {                                  \
        return myAtom;                                                \
    }                                                                 \
    RWCollectable* newSpecies() const override {                      \
        return new Derived;                                           \
    }                                                                 \
    RWCollectable* copy() const override {                            \
        return new Derived(static_cast<const Derived&>(*this));       \
    }                                                                 \
    friend RWvistream& operator>>(RWvistream& in, Derived*& target) { \
        return rwReadTyped<Derived>(in, target);                      \
    }
