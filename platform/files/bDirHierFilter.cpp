/*
 * Walks directory trees breadth first through a queue and tests the entries against pattern lists.
 * fReset fills the queue with the existing roots; fAdvance takes the front entry and, for a
 * directory, has fAddFilesInDir append its contents. The filter does not steer the walk: a
 * directory that the patterns reject is still entered. The position in a walk is neither copied
 * nor stored, so construction, assignment and restoring end in fReset.
 */
#include "files/bDirHierFilter.h"

#include <sys/stat.h>

#include <ostream>

#include "bClassIds.h"
#include "files/bcDirListing.h"

RW_DEFINE_PERSISTENT(bDirHierFilter, bClassId::bDirHierFilter)

bDirHierFilter::bDirHierFilter() {
    fReset();
}

bDirHierFilter::bDirHierFilter(const bSlistbFile& roots, const bSlistbString& types,
                               const bSlistbString& excludes, const bSlistbString& includes)
    : roots_(roots), types_(types, false), excludes_(excludes, false), includes_(includes, false) {
    fReset();
}

bDirHierFilter::bDirHierFilter(const bDirHierFilter& other)
    : RWCollectable(other),
      roots_(other.roots_),
      types_(other.types_),
      excludes_(other.excludes_),
      includes_(other.includes_) {
    fReset();
}

bDirHierFilter& bDirHierFilter::operator=(const bDirHierFilter& other) {
    if (this != &other) {
        roots_ = other.roots_;
        types_ = other.types_;
        excludes_ = other.excludes_;
        includes_ = other.includes_;
        fReset();
    }
    return *this;
}

bDirHierFilter::~bDirHierFilter() = default;

void bDirHierFilter::fReset() {
    current_ = bFile();
    queue_.clear();
    // Without this a second walk would find its roots already entered and list nothing below them.
    entered_.clear();
    for (std::size_t i = 0; i < roots_.entries(); ++i) {
        bFile root(roots_.fFileAt(i));
        if (!root.aNotFound()) {
            queue_.push_back(std::move(root));
        }
    }
}

bool bDirHierFilter::fAdvance() {
    if (queue_.empty()) {
        return false;
    }
    // The entry is copied out before the pop destroys it.
    current_ = queue_.front();
    queue_.pop_front();
    if (current_.fIsDirectory()) {
        // The result is ignored, so a directory that cannot be listed does not end the walk.
        fAddFilesInDir(current_);
    }
    return true;
}

bool bDirHierFilter::fAddFilesInDir(const bFile& dir) {
    if (!dir.fIsDirectory()) {
        return false;
    }
    struct stat st {};
    // stat follows symbolic links, so a link and its target give the same device and inode. The
    // emplace tests and records in one step: with a link /a/up back to /a, the link is queued, but
    // its pair is already in the set and adds no entries.
    if (stat(dir.aAbsPath().data(), &st) != 0 || !entered_.emplace(st.st_dev, st.st_ino).second) {
        return true;
    }
    bSlistbFile entries;
    const bool listed = bcGetDirRelative(dir, entries);
    // Whatever the listing delivered is queued, even when it reported a failure.
    for (std::size_t i = 0; i < entries.entries(); ++i) {
        queue_.push_back(entries.fFileAt(i));
    }
    return listed;
}

bool bDirHierFilter::fIsValid() {
    return fFiltered(current_);
}

bool bDirHierFilter::fFiltered(bFile& file) const {
    // The path tests come first because the type test may have to read the file's bytes.
    return includes_.fCheckForMatch(file.aAbsPath()) &&
           !excludes_.fCheckForMatch(file.aAbsPath()) && fValidMimeType(file);
}

bool bDirHierFilter::fValidMimeType(bFile& file) const {
    if (types_.aPatterns().isEmpty()) {
        return true;
    }
    file.QueryStatAndType();
    // The query above refreshes the status, so this directory test does not rest on an older one.
    return file.fIsDirectory() || types_.fCheckForMatch(file.aType());
}

void bDirHierFilter::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    // This order is the stored format; restoreGuts must read the four records in the same order.
    roots_.recursiveSaveOn(out);
    types_.recursiveSaveOn(out);
    excludes_.recursiveSaveOn(out);
    includes_.recursiveSaveOn(out);
}

void bDirHierFilter::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    // Each member is emptied before its record is read, so that nothing of the old filter mixes
    // with the restored one.
    roots_.clearAndDestroy();
    RWCollectable::recursiveRestoreFrom(in, &roots_);
    types_ = bMatchList();
    RWCollectable::recursiveRestoreFrom(in, &types_);
    excludes_ = bMatchList();
    RWCollectable::recursiveRestoreFrom(in, &excludes_);
    includes_ = bMatchList();
    RWCollectable::recursiveRestoreFrom(in, &includes_);
    // The queue and the current entry still belong to the old roots until this reset.
    fReset();
}

std::ostream& operator<<(std::ostream& out, const bDirHierFilter& filter) {
    for (std::size_t i = 0; i < filter.aRoots().entries(); ++i) {
        out << filter.aRoots().fFileAt(i) << '\n';
    }
    for (const bMatchList* list : {&filter.aTypes(), &filter.aExcludes(), &filter.aIncludes()}) {
        for (std::size_t i = 0; i < list->aPatterns().entries(); ++i) {
            out << static_cast<const bString*>(list->aPatterns().at(i))->view() << '\n';
        }
    }
    return out;
}
