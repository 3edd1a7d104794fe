// The typed list of file values (class 0x22d): the list pattern of the typed containers with
// bFile elements, equal by absolute path, and its text form, one path per line.
#pragma once

#include "bClassIds.h"
#include "bTypedContainer.h"
#include "files/bFile.h"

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

    // Clears and destroys the list, then appends a file value for each maximal run of bytes
    // other than LF and CR, taken as a native path without a base: blank lines and line ends of
    // every style vanish, and a relative run keeps its text but has no absolute path.
    void fConstruct(const bString& text);
    // Each element's absolute path followed by one LF, so that the list read back names the
    // same files wherever the working directory is.
    void fTranslate(bString& out) const;
};
