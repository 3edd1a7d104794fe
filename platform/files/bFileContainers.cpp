#include "files/bFileContainers.h"

#include "RWFactory.h"

B_FILE_TYPED_CLASSES(RW_REGISTER_PERSISTENT)

const bool bpFileContainers::registered = true;

// Every operation a pattern declares itself is compiled here for each class, used or not.
#define B_FILE_TYPED_INSTANTIATE(Name, Pattern, ...) \
    template class Pattern<__VA_ARGS__, bClassId::Name>;
B_FILE_TYPED_CLASSES(B_FILE_TYPED_INSTANTIATE)
