// The typed list of file values (class 0x22d): the list pattern of the typed containers with
// bFile elements, equal by absolute path.
#pragma once

#include "bClassIds.h"
#include "bFile.h"
#include "bTypedContainer.h"

class bSlistbFile : public bTypedSlist<bFile, bClassId::bSlistbFile> {
    RW_DECLARE_PERSISTENT(bSlistbFile)

  public:
    using Base = bTypedSlist<bFile, bClassId::bSlistbFile>;

    bSlistbFile() = default;
    bSlistbFile(const bSlistbFile& other) = default;
    bSlistbFile& operator=(const bSlistbFile& other) = default;
    ~bSlistbFile() override = default;

    // The element at `position`, which must be below entries().
    const bFile& fFileAt(std::size_t position) const {
        return *static_cast<const bFile*>(at(position));
    }
};
