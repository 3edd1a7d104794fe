// bpStatusCache: the status of files read once within one piece of work (a Generate All), for
// the files that do not change while it runs. Every cross-reference to a page or graphic reads
// that file's status, and one missing page is looked up by thousands of them.
//
// The cache lives in the object that the work opens (the road's Generate All) and is gone when
// that object goes: nothing cached outlasts the work. While one is open on a thread, the status
// that file values read on that thread (bpFileInfo::fStatFile, a stat(2) of the absolute path)
// comes from the cache; other threads read the file system, as everything does while none is
// open. Another status read (lstat, access, realpath) is never cached.
//
// Whatever changes files drops every cached status: each write, creation, rename, removal,
// change of mode or owner that this system's code makes (bcFilesChanged), on any thread, and
// each program started, each Ghostscript run and each request over the FrameMaker link, which
// may have written files behind the code's back. Dropping the whole cache instead of one entry
// keeps it right whatever the change reaches (a folder renamed, a link between the name asked
// and the file written).
#pragma once

#include <sys/stat.h>

#include <memory>

class bpStatusCache {
  public:
    // Opens the cache on this thread, unless one is open there already: a nested scope then
    // leaves the outer one in charge.
    bpStatusCache();
    ~bpStatusCache();
    bpStatusCache(const bpStatusCache&) = delete;
    bpStatusCache& operator=(const bpStatusCache&) = delete;

    // Whether this scope holds the thread's cache (false for a nested one).
    bool aOwnsCache() const { return cache_ != nullptr; }

    // stat(2) of `path`, answered from the thread's open cache when it holds the path; true
    // when the file exists, with its status in `status`.
    static bool sfStat(const char* path, struct stat& status);

    struct Cache;

  private:
    std::unique_ptr<Cache> cache_;
};

// Drops every cached status, on every thread: called after this system's code has changed a
// file or folder, or may have (a program it started, a request over the FrameMaker link).
void bcFilesChanged();

// Calls bcFilesChanged when the block it stands in ends, on every path out of it: for a block
// that changes files in several places (an image that Ghostscript writes).
class bpFilesChanging {
  public:
    bpFilesChanging() = default;
    ~bpFilesChanging() { bcFilesChanged(); }
    bpFilesChanging(const bpFilesChanging&) = delete;
    bpFilesChanging& operator=(const bpFilesChanging&) = delete;
};
