#include "read/frameGivenAsMif.h"

#include "bString.h"
#include "files/bFile.h"

bool frameIsMifType(const bString& type) {
    return type.fIsEqual(bFile::miffile) || type.fIsEqual(bFile::mifbook);
}

bool frameIsGivenAsMif(const bFile& file) {
    // Assigned, not copied: the query below reads the status, a copy would read it twice.
    bFile current;
    current = file;
    return current.QueryStatAndType() && frameIsMifType(current.aType());
}
