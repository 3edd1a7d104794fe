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

using bSlistbString = bTypedSlist<bString, bClassId::bSlistbString>;
using bSlistbInt = bTypedSlist<bInt, bClassId::bSlistbInt>;
using bSlistbFloat = bTypedSlist<bFloat, bClassId::bSlistbFloat>;
using bSlistbLibrary = bTypedSlist<bLibrary, bClassId::bSlistbLibrary>;
using bSlistbSlbS = bTypedSlist<bSlistbString, bClassId::bSlistbSlbS>;

using bSetbString = bTypedSet<bString, bClassId::bSetbString>;
using bSetbInt = bTypedSet<bInt, bClassId::bSetbInt>;
using bSlistbSetbInt = bTypedSlist<bSetbInt, bClassId::bSlistbSetbInt>;

using bTablebString = bTypedTable<bString, bClassId::bTablebString>;

using bVectorbString = bTypedVector<bString, bClassId::bVectorbString>;
using bVectorbInt = bTypedVector<bInt, bClassId::bVectorbInt>;
using bVectorbPair = bTypedVector<bPair, bClassId::bVectorbPair>;

using bHashbIntbInt = bTypedHash<bInt, bInt, bClassId::bHashbIntbInt>;
using bHashbIntRWCollectable = bTypedHash<bInt, RWCollectable, bClassId::bHashbIntRWCollectable>;
using bHashbIntbString = bTypedHash<bInt, bString, bClassId::bHashbIntbString>;
using bHashbIntbFloat = bTypedHash<bInt, bFloat, bClassId::bHashbIntbFloat>;
using bHashbStringbString = bTypedHash<bString, bString, bClassId::bHashbStringbString>;
using bHashbStringbInt = bTypedHash<bString, bInt, bClassId::bHashbStringbInt>;
using bHashbStringRWCollectable =
    bTypedHash<bString, RWCollectable, bClassId::bHashbStringRWCollectable>;
using bHashbStringbRegExp = bTypedHash<bString, bRegExp, bClassId::bHashbStringbRegExp>;

using bSlistbHbSbS = bTypedSlist<bHashbStringbString, bClassId::bSlistbHbSbS>;

using bHashbStringbHbIbI = bTypedHash<bString, bHashbIntbInt, bClassId::bHashbStringbHbIbI>;
using bHashbStringbSlbString = bTypedHash<bString, bSlistbString, bClassId::bHashbStringbSlbString>;
using bHashbStringbSetbString = bTypedHash<bString, bSetbString, bClassId::bHashbStringbSetbString>;
using bHashbStringbSetbInt = bTypedHash<bString, bSetbInt, bClassId::bHashbStringbSetbInt>;
using bHashbStringbHbSbS = bTypedHash<bString, bHashbStringbString, bClassId::bHashbStringbHbSbS>;
using bHashbStringbHbSbSlbS =
    bTypedHash<bString, bHashbStringbSlbString, bClassId::bHashbStringbHbSbSlbS>;
using bHashbSbSlbHbSbS = bTypedHash<bString, bSlistbHbSbS, bClassId::bHashbSbSlbHbSbS>;
using bHashbSbHbSbSlbHbSbS = bTypedHash<bString, bHashbSbSlbHbSbS, bClassId::bHashbSbHbSbSlbHbSbS>;

using bHashbIntbVectorbPair = bTypedHash<bInt, bVectorbPair, bClassId::bHashbIntbVectorbPair>;
using bHashbIntbHbSbS = bTypedHash<bInt, bHashbStringbString, bClassId::bHashbIntbHbSbS>;
using bHashbIntbSetbString = bTypedHash<bInt, bSetbString, bClassId::bHashbIntbSetbString>;
using bHashbIntbSetbInt = bTypedHash<bInt, bSetbInt, bClassId::bHashbIntbSetbInt>;
using bHashbIntbHbSbI = bTypedHash<bInt, bHashbStringbInt, bClassId::bHashbIntbHbSbI>;
using bHashbIbHbIbString = bTypedHash<bInt, bHashbIntbString, bClassId::bHashbIbHbIbString>;
using bHashbIntbSlistbString = bTypedHash<bInt, bSlistbString, bClassId::bHashbIntbSlistbString>;
using bHashbIntbSlistbInt = bTypedHash<bInt, bSlistbInt, bClassId::bHashbIntbSlistbInt>;

// Iterators: the generic walk over one container of the class.
using bSlistbStringIter = bTypedSlistIter<bString, bClassId::bSlistbString>;
using bSlistbIntIter = bTypedSlistIter<bInt, bClassId::bSlistbInt>;
using bSlistbHbSbSIter = bTypedSlistIter<bHashbStringbString, bClassId::bSlistbHbSbS>;
using bSetbStringIter = bTypedHashedIter<bSetbString>;
using bSetbIntIter = bTypedHashedIter<bSetbInt>;
using bVectorbStringIter = bTypedVectorIter<bString, bClassId::bVectorbString>;
using bHashbIntbIntIter = bTypedHashIter<bInt, bInt, bClassId::bHashbIntbInt>;
using bHashbIntbHbSbIIter = bTypedHashIter<bInt, bHashbStringbInt, bClassId::bHashbIntbHbSbI>;
using bHashbIntbSetbStringIter = bTypedHashIter<bInt, bSetbString, bClassId::bHashbIntbSetbString>;
using bHashbStringbStringIter = bTypedHashIter<bString, bString, bClassId::bHashbStringbString>;
using bHashbStringbIntIter = bTypedHashIter<bString, bInt, bClassId::bHashbStringbInt>;
using bHashbStringbHbSbSIter =
    bTypedHashIter<bString, bHashbStringbString, bClassId::bHashbStringbHbSbS>;
using bHashbStringbSlbStringIter =
    bTypedHashIter<bString, bSlistbString, bClassId::bHashbStringbSlbString>;
using bHashbStringbRegExpIter = bTypedHashIter<bString, bRegExp, bClassId::bHashbStringbRegExp>;
using bHashbSbSlbHbSbSIter = bTypedHashIter<bString, bSlistbHbSbS, bClassId::bHashbSbSlbHbSbS>;
