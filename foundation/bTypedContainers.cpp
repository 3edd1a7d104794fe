#include "bTypedContainers.h"

#include "RWFactory.h"

B_TYPED_CLASSES(RW_REGISTER_PERSISTENT)
RW_REGISTER_PERSISTENT(bSlistbLibrary)

// Every operation a pattern declares itself is compiled here for each class, used or not; not for
// bSlistbLibrary, whose element class is never defined.
#define B_TYPED_INSTANTIATE(Name, Pattern, ...) template class Pattern<__VA_ARGS__, bClassId::Name>;
B_TYPED_CLASSES(B_TYPED_INSTANTIATE)
