#include "bTypedContainers.h"

#include "RWFactory.h"

// Each class's create function and its registration object, which registers the class by id
// and by name during static initialisation and removes both at exit.
#define B_TYPED_REGISTER(Class, ...)                                                    \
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

B_TYPED_CLASSES(B_TYPED_REGISTER)
B_TYPED_REGISTER(bSlistbLibrary)

// Every operation a pattern declares itself is compiled here for each class, used or not; not for
// bSlistbLibrary, whose element class is never defined.
#define B_TYPED_INSTANTIATE(Name, Pattern, ...) template class Pattern<__VA_ARGS__, bClassId::Name>;
B_TYPED_CLASSES(B_TYPED_INSTANTIATE)
