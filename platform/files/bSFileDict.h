// bSFileDict: a sortable listing of the regular entries of one directory, kept as a hash from a
// group name to a bVector of bSFile sorted by the dictionary's key. The system writes such
// listings to the debug log.
#pragma once

#include <cstddef>
#include <vector>

#include "RWFactory.h"
#include "bHash.h"

class bFile;
class bRegExp;
class bSFile;

class bSFileDict : public bHash {
    RW_DECLARE_PERSISTENT(bSFileDict)

  public:
    // The sort keys; the values are those stored with each bSFile.
    enum sortedBy { eName = 0, eSize = 1, eModTime = 2, eOwner = 3, eGroup = 4 };

    // The group under which a listing files every entry.
    static const char* const everything;

    // Empty, sorted by name.
    bSFileDict();
    // The entries of `dir` that are not directories and whose absolute path holds a non-empty
    // match of `filter` (a search, so an unanchored expression matches anywhere), all under
    // the group "everything", sorted by `key`.
    bSFileDict(const bFile& dir, const bRegExp& filter, sortedBy key);
    bSFileDict(const bSFileDict& other);
    bSFileDict& operator=(const bSFileDict& other);
    ~bSFileDict() override = default;

    // Re-sorts every group by `key`; nothing happens when it is the current key.
    void sortBy(sortedBy key);
    // Copies of the other's files into the groups of the same names, each copy keeping its own
    // sort key; a missing group is created.
    bSFileDict& operator+=(const bSFileDict& other);

    sortedBy aSortedBy() const { return sortedBy_; }

  protected:
    // A stored entry must be a bString group name with a bVector of bSFile; anything else is a
    // malformed stream.
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override;

  private:
    sortedBy sortedBy_ = eName;
    // Carried for the stored class's shape; nothing reads it.
    bool unused_ = false;
};

// Every bSFile of a dictionary: group after group in hash order, each group in its sorted
// order. The dictionary must outlive the iterator and stay unchanged while it is used.
class bSFileDictIterator {
  public:
    explicit bSFileDictIterator(const bSFileDict& dict);

    // The next file, null at the end.
    bSFile* operator()();
    // The file the last call gave, null before the first call and at the end.
    bSFile* key() const;

  private:
    std::vector<bSFile*> files_;
    std::size_t next_ = 0;
    bSFile* current_ = nullptr;
};

// Every file's listing line, in iterator order, each followed by a line feed.
std::ostream& operator<<(std::ostream& out, const bSFileDict& dict);
