// The typed containers over values: one instantiation of a container pattern per element type,
// under its own name and class id (see bTypedContainer.h for the patterns). Names shorten long
// element names: bH for bHash, bSl for bSlist, bS for bString, bI for bInt.
#pragma once

#include "RWCollectable.h"
#include "bClassIds.h"
#include "bFloat.h"
#include "bInt.h"
#include "bPair.h"
#include "bRegExp.h"
#include "bString.h"
#include "bTypedContainer.h"

// The element class of bSlistbLibrary is never defined: its list exists only so that a stored
// record naming it can be created. No stored element can be of that class.
class bLibrary;
template <>
inline bool bpTyped::fFits<bLibrary>(const RWCollectable*) {
    return false;
}

// Every typed class but bSlistbLibrary: its name, its pattern and the pattern's element types.
// A class's id is the one of its name, and a class comes after the classes it holds.
// bTypedContainers.cpp registers and instantiates the same list.
#define B_TYPED_CLASSES(X)                                                \
    X(bSlistbString, bTypedSlist, bString)                                \
    X(bSlistbInt, bTypedSlist, bInt)                                      \
    X(bSlistbFloat, bTypedSlist, bFloat)                                  \
    X(bSlistbSlbS, bTypedSlist, bSlistbString)                            \
    X(bSetbString, bTypedSet, bString)                                    \
    X(bSetbInt, bTypedSet, bInt)                                          \
    X(bSlistbSetbInt, bTypedSlist, bSetbInt)                              \
    X(bTablebString, bTypedTable, bString)                                \
    X(bVectorbString, bTypedVector, bString)                              \
    X(bVectorbInt, bTypedVector, bInt)                                    \
    X(bVectorbPair, bTypedVector, bPair)                                  \
    X(bHashbIntbInt, bTypedHash, bInt, bInt)                              \
    X(bHashbIntRWCollectable, bTypedHash, bInt, RWCollectable)            \
    X(bHashbIntbString, bTypedHash, bInt, bString)                        \
    X(bHashbIntbFloat, bTypedHash, bInt, bFloat)                          \
    X(bHashbStringbString, bTypedHash, bString, bString)                  \
    X(bHashbStringbInt, bTypedHash, bString, bInt)                        \
    X(bHashbStringRWCollectable, bTypedHash, bString, RWCollectable)      \
    X(bHashbStringbRegExp, bTypedHash, bString, bRegExp)                  \
    X(bSlistbHbSbS, bTypedSlist, bHashbStringbString)                     \
    X(bHashbStringbHbIbI, bTypedHash, bString, bHashbIntbInt)             \
    X(bHashbStringbSlbString, bTypedHash, bString, bSlistbString)         \
    X(bHashbStringbSetbString, bTypedHash, bString, bSetbString)          \
    X(bHashbStringbSetbInt, bTypedHash, bString, bSetbInt)                \
    X(bHashbStringbHbSbS, bTypedHash, bString, bHashbStringbString)       \
    X(bHashbStringbHbSbSlbS, bTypedHash, bString, bHashbStringbSlbString) \
    X(bHashbSbSlbHbSbS, bTypedHash, bString, bSlistbHbSbS)                \
    X(bHashbSbHbSbSlbHbSbS, bTypedHash, bString, bHashbSbSlbHbSbS)        \
    X(bHashbIntbVectorbPair, bTypedHash, bInt, bVectorbPair)              \
    X(bHashbIntbHbSbS, bTypedHash, bInt, bHashbStringbString)             \
    X(bHashbIntbSetbString, bTypedHash, bInt, bSetbString)                \
    X(bHashbIntbSetbInt, bTypedHash, bInt, bSetbInt)                      \
    X(bHashbIntbHbSbI, bTypedHash, bInt, bHashbStringbInt)                \
    X(bHashbIbHbIbString, bTypedHash, bInt, bHashbIntbString)             \
    X(bHashbIntbSlistbString, bTypedHash, bInt, bSlistbString)            \
    X(bHashbIntbSlistbInt, bTypedHash, bInt, bSlistbInt)

#define B_TYPED_ALIAS(Name, Pattern, ...) using Name = Pattern<__VA_ARGS__, bClassId::Name>;
B_TYPED_CLASSES(B_TYPED_ALIAS)
#undef B_TYPED_ALIAS

using bSlistbLibrary = bTypedSlist<bLibrary, bClassId::bSlistbLibrary>;

// Iterators: the generic walk over one container of the class.
using bSlistbStringIter = bTypedSlistIter<bSlistbString>;
using bSlistbIntIter = bTypedSlistIter<bSlistbInt>;
using bSlistbHbSbSIter = bTypedSlistIter<bSlistbHbSbS>;
using bSetbStringIter = bTypedHashedIter<bSetbString>;
using bSetbIntIter = bTypedHashedIter<bSetbInt>;
using bVectorbStringIter = bTypedVectorIter<bVectorbString>;
using bHashbIntbIntIter = bTypedHashIter<bHashbIntbInt>;
using bHashbIntbHbSbIIter = bTypedHashIter<bHashbIntbHbSbI>;
using bHashbIntbSetbStringIter = bTypedHashIter<bHashbIntbSetbString>;
using bHashbStringbStringIter = bTypedHashIter<bHashbStringbString>;
using bHashbStringbIntIter = bTypedHashIter<bHashbStringbInt>;
using bHashbStringbHbSbSIter = bTypedHashIter<bHashbStringbHbSbS>;
using bHashbStringbSlbStringIter = bTypedHashIter<bHashbStringbSlbString>;
using bHashbStringbRegExpIter = bTypedHashIter<bHashbStringbRegExp>;
using bHashbSbSlbHbSbSIter = bTypedHashIter<bHashbSbSlbHbSbS>;
