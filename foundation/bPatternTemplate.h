// The shape of every fixed expression of the system: a function without arguments that builds
// its bRegExp from a fixed pattern text on the first call and returns that same object
// afterwards. The object is reachable through the function's static for the life of the process
// and deliberately never freed: callers may hold the reference until exit. The first call is not
// guarded: the system runs its code on one thread. Each function keeps its own object, even
// where two pattern texts are equal.
#pragma once

#include "bRegExp.h"
#include "bString.h"

#define B_PATTERN_TEMPLATE(name, text)                                  \
    const bRegExp& name() {                                             \
        static const bRegExp& expression = *new bRegExp(bString(text)); \
        return expression;                                              \
    }
