// bDirHierFilter: walks one or more directory trees breadth first and tells, for each file or
// directory it reaches, whether that entry passes an include list, an exclude list and a
// content-type list of wildcard patterns. It only lists and filters; what is done with an
// accepted entry is the caller's business.
//
// A caller resets (or constructs) the filter, then calls fAdvance until it returns false and
// tests each current entry with fIsValid. The roots come first in their order, then the entries
// of the first root, then those of the second, and so on, each directory's entries appended in
// the order the directory is read when the walk reaches it. A directory met again in one walk
// (through a symbolic link back up the tree, or a second link to it) is visited but not
// entered, so that a walk stays finite and linear in the directories it reaches.
#pragma once

#include <sys/types.h>

#include <deque>
#include <iosfwd>
#include <set>
#include <utility>

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bMatchList.h"
#include "files/bSlistbFile.h"

class bDirHierFilter : public RWCollectable {
    RW_DECLARE_PERSISTENT(bDirHierFilter)

  public:
    // No roots and no patterns: the walk is empty.
    bDirHierFilter();
    // Copies the roots; each pattern list becomes a bMatchList without case folding.
    bDirHierFilter(const bSlistbFile& roots, const bSlistbString& types,
                   const bSlistbString& excludes, const bSlistbString& includes);
    // Copy the roots and the pattern lists, then start a fresh walk.
    bDirHierFilter(const bDirHierFilter& other);
    bDirHierFilter& operator=(const bDirHierFilter& other);
    ~bDirHierFilter() override;

    // Starts the walk again: no current entry, and the queue holds a fresh copy of each root
    // that exists now, in the order of the roots.
    void fReset();
    // Moves to the next entry; when it is a directory, its entries join the end of the queue.
    // False when nothing is left.
    bool fAdvance();
    // Appends the entries of `dir` to the queue (relative to it, stat-ed); false, with nothing
    // appended, when `dir` is not a directory. A directory this walk has entered already adds
    // nothing again.
    bool fAddFilesInDir(const bFile& dir);

    // The filter test of the current entry.
    bool fIsValid();
    // The filter test: the absolute path matches an include pattern (so an empty include
    // list passes nothing), matches no exclude pattern, and the content type passes.
    bool fFiltered(bFile& file) const;
    // Every entry passes an empty type list. Otherwise the content type is determined afresh;
    // a directory passes, any other entry when its type matches a type pattern.
    bool fValidMimeType(bFile& file) const;

    const bFile& aCurrent() const { return current_; }
    const bSlistbFile& aRoots() const { return roots_; }
    const bMatchList& aTypes() const { return types_; }
    const bMatchList& aExcludes() const { return excludes_; }
    const bMatchList& aIncludes() const { return includes_; }

    // Four object records: roots, types, excludes, includes. Reading starts a fresh walk.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    bSlistbFile roots_;
    bMatchList types_;
    bMatchList excludes_;
    bMatchList includes_;
    std::deque<bFile> queue_;
    bFile current_;
    // The directories this walk has entered, by device and inode.
    std::set<std::pair<dev_t, ino_t>> entered_;
};

// Each root's long listing line and a line feed, then every pattern of the types, the
// excludes and the includes, each followed by a line feed.
std::ostream& operator<<(std::ostream& out, const bDirHierFilter& filter);
