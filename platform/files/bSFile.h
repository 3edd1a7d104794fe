// bSFile: a file value of a sortable listing (bSFileDict). It orders itself by the listing's
// sort key; equality and hash stay those of bFile.
#pragma once

#include <iosfwd>

#include "files/bFile.h"
#include "files/bSFileDict.h"

class bSFile : public bFile {
    RW_DECLARE_PERSISTENT(bSFile)

  public:
    bSFile() = default;
    bSFile(const bSFile& other) = default;
    bSFile(const bFile& file, bSFileDict::sortedBy key);
    bSFile& operator=(const bSFile& other) = default;
    ~bSFile() override = default;

    // By the receiver's key: the absolute paths, the sizes, the modification times, the
    // owners' or the groups' names; -1, 0 or 1. Another class compares as a bFile.
    int compareTo(const RWCollectable* other) const override;

    bSFileDict::sortedBy aSortKey() const { return sortKey_; }
    void fSetSortKey(bSFileDict::sortedBy key) { sortKey_ = key; }

    // The bFile body, then the sort key as an integer.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    bSFileDict::sortedBy sortKey_ = bSFileDict::eName;
};

// The file's long listing line, without a line feed.
std::ostream& operator<<(std::ostream& out, const bSFile& file);
