/*
 * Compares file values by a sort key that each value carries, so a sorted container needs no
 * knowledge of the key. The receiver's key decides, so files sorted together need the same key for
 * their comparisons to agree.
 */
#include "files/bSFile.h"

#include <ostream>

#include "RWpstream.h"
#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bSFile, bClassId::bSFile)

namespace {

template <class T>
int order(const T& a, const T& b) {
    // Comparing instead of subtracting avoids overflow with large or unsigned values.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

bSFile::bSFile(const bFile& file, bSFileDict::sortedBy key) : bFile(file), sortKey_(key) {}

int bSFile::compareTo(const RWCollectable* other) const {
    const auto* file = dynamic_cast<const bSFile*>(other);
    if (file == nullptr) {
        return bFile::compareTo(other);
    }
    switch (sortKey_) {
        case bSFileDict::eSize:
            return order(aSize(), file->aSize());
        case bSFileDict::eModTime:
            return order(aModTime().seconds(), file->aModTime().seconds());
        case bSFileDict::eOwner:
            return sign(userName().fCompareTo(file->userName()));
        case bSFileDict::eGroup:
            return sign(groupName().fCompareTo(file->groupName()));
        case bSFileDict::eName:
            break;
    }
    // Reached with the name key; the other keys return above, so two files of equal size give 0
    // whatever their paths.
    return sign(aAbsPath().fCompareTo(file->aAbsPath()));
}

void bSFile::saveGuts(RWvostream& out) const {
    bFile::saveGuts(out);
    out << static_cast<int>(sortKey_);
}

void bSFile::restoreGuts(RWvistream& in) {
    bFile::restoreGuts(in);
    int key = 0;
    in >> key;
    // A number outside 0 to 4 fails the stream, and the name key stands in so that the cast below
    // gives a real enumerator.
    if (key < bSFileDict::eName || key > bSFileDict::eGroup) {
        in.setFail();
        key = bSFileDict::eName;
    }
    sortKey_ = static_cast<bSFileDict::sortedBy>(key);
}

std::ostream& operator<<(std::ostream& out, const bSFile& file) {
    return out << static_cast<const bFile&>(file);
}
