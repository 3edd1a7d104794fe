// The typed containers whose elements, keys or values are file values or normalised paths:
// the patterns of bTypedContainer.h with bFile and bPath filled in. Hashed containers place a
// bFile by the hash of its absolute path and compare by it, so two values built from different
// texts that name the same file are one key. The list of files with its text form is
// bSlistbFile.
#pragma once

#include <memory>

#include "bClassIds.h"
#include "bTypedContainer.h"
#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bSlistbFile.h"
#include "paths/bPath.h"

// Every class but bSlistbFile: its name, its pattern and the pattern's element types. A class's
// id is the one of its name, and a class comes after the classes it holds. bFileContainers.cpp
// registers and instantiates the same list.
#define B_FILE_TYPED_CLASSES(X)                                      \
    X(bSetbFile, bTypedSet, bFile)                                   \
    X(bVectorbFile, bTypedVector, bFile)                             \
    X(bSlistbPath, bTypedSlist, bPath)                               \
    X(bSlistbVectorbFile, bTypedSlist, bVectorbFile)                 \
    X(bHashbIntbFile, bTypedHash, bInt, bFile)                       \
    X(bHashbStringbFile, bTypedHash, bString, bFile)                 \
    X(bHashbFilebString, bTypedHash, bFile, bString)                 \
    X(bHashbFilebInt, bTypedHash, bFile, bInt)                       \
    X(bHashbStringbHbSbFile, bTypedHash, bString, bHashbStringbFile) \
    X(bHashbStringbSlbPath, bTypedHash, bString, bSlistbPath)

#define B_FILE_TYPED_ALIAS(Name, Pattern, ...) using Name = Pattern<__VA_ARGS__, bClassId::Name>;
B_FILE_TYPED_CLASSES(B_FILE_TYPED_ALIAS)
#undef B_FILE_TYPED_ALIAS

// Iterators: the generic walk over one container of the class.
using bSlistbFileIter = bTypedSlistIter<bSlistbFile>;
using bSetbFileIter = bTypedHashedIter<bSetbFile>;
using bVectorbFileIter = bTypedVectorIter<bVectorbFile>;
using bHashbIntbFileIter = bTypedHashIter<bHashbIntbFile>;
using bHashbStringbFileIter = bTypedHashIter<bHashbStringbFile>;
using bHashbFilebStringIter = bTypedHashIter<bHashbFilebString>;

// Inserts a copy of `key` with a value assigned from `file`, keeping the status `file` holds: a
// copied file value reads its file's status again. False, nothing inserted, when an equal key is
// held.
template <class Hash, class Key>
bool bcInsertFileValue(Hash& table, const Key& key, const bFile& file) {
    auto keyCopy = std::make_unique<Key>(key);
    auto value = std::make_unique<bFile>();
    *value = file;
    if (!table.fInsertReference(keyCopy.get(), value.get())) {
        return false;
    }
    keyCopy.release();
    value.release();
    return true;
}

// The classes register with the object factory from bFileContainers.cpp. Everything else about
// them is inline, so nothing would pull that object out of the library: this reference does, in
// every program that includes this header (bSlistbFile.cpp among them), so that a stored record
// naming any of them can be read.
namespace bpFileContainers {
extern const bool registered;
[[gnu::used]] static const bool* const linkRegistrations = &registered;
}  // namespace bpFileContainers
