#include "bTypedContainers.h"

#include "RWFactory.h"

// Each class's create function and its registration object, which registers the class by id
// and by name during static initialisation and removes both at exit.
#define B_TYPED_REGISTER(Class)                                                         \
    RWCollectable* rwCreate##Class() {                                                  \
        return new Class;                                                               \
    }                                                                                   \
    namespace {                                                                         \
    struct RWInitCtor##Class {                                                          \
        RWInitCtor##Class() { rwAddToFactory(rwCreate##Class, Class::myAtom, #Class); } \
        ~RWInitCtor##Class() {                                                          \
            rwRemoveFromFactory(Class::myAtom);                                         \
            rwRemoveFromFactory(#Class);                                                \
        }                                                                               \
    } rwDummy##Class;                                                                   \
    }

B_TYPED_REGISTER(bSlistbString)
B_TYPED_REGISTER(bSlistbInt)
B_TYPED_REGISTER(bSlistbFloat)
B_TYPED_REGISTER(bSlistbLibrary)
B_TYPED_REGISTER(bSlistbSlbS)
B_TYPED_REGISTER(bSetbString)
B_TYPED_REGISTER(bSetbInt)
B_TYPED_REGISTER(bSlistbSetbInt)
B_TYPED_REGISTER(bTablebString)
B_TYPED_REGISTER(bVectorbString)
B_TYPED_REGISTER(bVectorbInt)
B_TYPED_REGISTER(bVectorbPair)
B_TYPED_REGISTER(bHashbIntbInt)
B_TYPED_REGISTER(bHashbIntRWCollectable)
B_TYPED_REGISTER(bHashbIntbString)
B_TYPED_REGISTER(bHashbIntbFloat)
B_TYPED_REGISTER(bHashbStringbString)
B_TYPED_REGISTER(bHashbStringbInt)
B_TYPED_REGISTER(bHashbStringRWCollectable)
B_TYPED_REGISTER(bHashbStringbRegExp)
B_TYPED_REGISTER(bSlistbHbSbS)
B_TYPED_REGISTER(bHashbStringbHbIbI)
B_TYPED_REGISTER(bHashbStringbSlbString)
B_TYPED_REGISTER(bHashbStringbSetbString)
B_TYPED_REGISTER(bHashbStringbSetbInt)
B_TYPED_REGISTER(bHashbStringbHbSbS)
B_TYPED_REGISTER(bHashbStringbHbSbSlbS)
B_TYPED_REGISTER(bHashbSbSlbHbSbS)
B_TYPED_REGISTER(bHashbSbHbSbSlbHbSbS)
B_TYPED_REGISTER(bHashbIntbVectorbPair)
B_TYPED_REGISTER(bHashbIntbHbSbS)
B_TYPED_REGISTER(bHashbIntbSetbString)
B_TYPED_REGISTER(bHashbIntbSetbInt)
B_TYPED_REGISTER(bHashbIntbHbSbI)
B_TYPED_REGISTER(bHashbIbHbIbString)
B_TYPED_REGISTER(bHashbIntbSlistbString)
B_TYPED_REGISTER(bHashbIntbSlistbInt)

// Every operation of every class is compiled here, used or not.
template class bTypedSlist<bString, bClassId::bSlistbString>;
template class bTypedSlist<bInt, bClassId::bSlistbInt>;
template class bTypedSlist<bFloat, bClassId::bSlistbFloat>;
template class bTypedSlist<bSlistbString, bClassId::bSlistbSlbS>;
template class bTypedSet<bString, bClassId::bSetbString>;
template class bTypedSet<bInt, bClassId::bSetbInt>;
template class bTypedSlist<bSetbInt, bClassId::bSlistbSetbInt>;
template class bTypedTable<bString, bClassId::bTablebString>;
template class bTypedVector<bString, bClassId::bVectorbString>;
template class bTypedVector<bInt, bClassId::bVectorbInt>;
template class bTypedVector<bPair, bClassId::bVectorbPair>;
template class bTypedHash<bInt, bInt, bClassId::bHashbIntbInt>;
template class bTypedHash<bInt, RWCollectable, bClassId::bHashbIntRWCollectable>;
template class bTypedHash<bInt, bString, bClassId::bHashbIntbString>;
template class bTypedHash<bInt, bFloat, bClassId::bHashbIntbFloat>;
template class bTypedHash<bString, bString, bClassId::bHashbStringbString>;
template class bTypedHash<bString, bInt, bClassId::bHashbStringbInt>;
template class bTypedHash<bString, RWCollectable, bClassId::bHashbStringRWCollectable>;
template class bTypedHash<bString, bRegExp, bClassId::bHashbStringbRegExp>;
template class bTypedSlist<bHashbStringbString, bClassId::bSlistbHbSbS>;
template class bTypedHash<bString, bHashbIntbInt, bClassId::bHashbStringbHbIbI>;
template class bTypedHash<bString, bSlistbString, bClassId::bHashbStringbSlbString>;
template class bTypedHash<bString, bSetbString, bClassId::bHashbStringbSetbString>;
template class bTypedHash<bString, bSetbInt, bClassId::bHashbStringbSetbInt>;
template class bTypedHash<bString, bHashbStringbString, bClassId::bHashbStringbHbSbS>;
template class bTypedHash<bString, bHashbStringbSlbString, bClassId::bHashbStringbHbSbSlbS>;
template class bTypedHash<bString, bSlistbHbSbS, bClassId::bHashbSbSlbHbSbS>;
template class bTypedHash<bString, bHashbSbSlbHbSbS, bClassId::bHashbSbHbSbSlbHbSbS>;
template class bTypedHash<bInt, bVectorbPair, bClassId::bHashbIntbVectorbPair>;
template class bTypedHash<bInt, bHashbStringbString, bClassId::bHashbIntbHbSbS>;
template class bTypedHash<bInt, bSetbString, bClassId::bHashbIntbSetbString>;
template class bTypedHash<bInt, bSetbInt, bClassId::bHashbIntbSetbInt>;
template class bTypedHash<bInt, bHashbStringbInt, bClassId::bHashbIntbHbSbI>;
template class bTypedHash<bInt, bHashbIntbString, bClassId::bHashbIbHbIbString>;
template class bTypedHash<bInt, bSlistbString, bClassId::bHashbIntbSlistbString>;
template class bTypedHash<bInt, bSlistbInt, bClassId::bHashbIntbSlistbInt>;
