#include "bTypedContainers.h"

#include "RWFactory.h"

// Each class's create function and its registration object, which registers the class by id
// and by name during static initialisation and removes both at exit.
#define B_TYPED_REGISTER(Class)                                                 \
    RWCollectable* rwCreate##Class() { return new Class; }                     \
    namespace {                                                                 \
    struct RWInitCtor##Class {                                                  \
        RWInitCtor##Class() { rwAddToFactory(rwCreate##Class, Class::myAtom, #Class); } \
        ~RWInitCtor##Class() {                                                  \
            rwRemoveFromFactory(Class::myAtom);                                 \
            rwRemoveFromFactory(#Class);                                        \
        }                                                                       \
    } rwDummy##Class;                                                           \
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
