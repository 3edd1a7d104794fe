#include "bFileContainers.h"

#include "RWFactory.h"

// Each class's create function and its registration object, which registers the class by id
// and by name during static initialisation and removes both at exit.
#define B_FILE_TYPED_REGISTER(Class, ...)                                               \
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

B_FILE_TYPED_CLASSES(B_FILE_TYPED_REGISTER)

const bool bpFileContainers::registered = true;

// Every operation a pattern declares itself is compiled here for each class, used or not.
#define B_FILE_TYPED_INSTANTIATE(Name, Pattern, ...) \
    template class Pattern<__VA_ARGS__, bClassId::Name>;
B_FILE_TYPED_CLASSES(B_FILE_TYPED_INSTANTIATE)
