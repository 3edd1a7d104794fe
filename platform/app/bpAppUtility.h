// bpAppUtility: the UNIX side of the application object: what it learns about the product, the
// machine and the user, and the files of the option store: finding, locking, reading and
// writing them, and the mutex-set file beside the store.
//
// A store file is a content-type header (one object graph holding the type text) followed by one
// object graph, both in the portable object stream. Writes go to a new file in the same folder
// that is synced and then renamed over the old one, so a failed write leaves the old file whole.
// Locks are open-file-description locks on the whole file; since a save replaces the file, a
// lock that finds its file replaced while it waited lets go and locks the current one. A store
// file is only ever a regular file: anything else at its path (a symbolic link, dangling or
// not, a FIFO) is never followed, read or waited on, and counts as no store.
#pragma once

#include "RWCollectable.h"
#include "bHash.h"
#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"

class bApp;

class bpAppUtility {
  public:
    // The content type of option stores and mutex sets.
    static constexpr const char* appContentType = "brenvik-b-app-94";

    static void fLoadProductInfo(bApp& app, const bString& family, const bString& product,
                                 const bString& version);
    static void fLoadMachineInfo(bApp& app);
    // Login, full name and home folder of `login` (empty: the real user); a name the password
    // database does not know leaves them as they were.
    static void fLoadUserInfo(bApp& app, const bString& login);
    static void fSetHomeOverride(const bString& home);

    // The store of the application object (bAppInfo()): shared lock, read, unlock.
    static bool fLoadOptionInfo(bHash& stored);
    // Exclusive lock, write, unlock.
    static bool fSaveOptionInfo(const bHash& options);

    // Reads dir/key into `obj`, which must be of the stored object's class. False when the
    // file is missing, lacks the header, or its object is damaged or of another class; `obj`
    // is then unchanged.
    static bool fLoadFromRegistry(const bString& dir, const bString& key, RWCollectable& obj);
    // Writes `obj` to dir/key, making missing folders with mode 0775; the file gets mode 0644.
    static bool fSaveToRegistry(const bString& dir, const bString& key, const RWCollectable& obj);

    // Whole-file locks on the file `key` in the store folder. The shared lock needs the file;
    // the exclusive one creates it (and its folders) when absent, and puts an empty file in
    // place of anything else but a folder. Both wait for the lock.
    static bool fUnixReadOnlyLock(const bString& key, bInt& fd);
    static bool fUnixReadAndWriteLock(const bString& key, bInt& fd);
    static bool fUnixUnlock(const bString& key, const bInt& fd);

    // The mutex-set file "mutex-" + options name. Setting fails, without writing, when any of
    // the names is held already.
    static bool fSetMutexes(const bSetbString& names);
    static bool fClearMutexes(const bSetbString& names);
    static bool fQueryMutexes(bSetbString& held);

    // The older layout: "." + options name in the home folder, read without a lock.
    static bool fCompatLoadOptionInfo(const bString& family, const bString& product,
                                      const bString& version, const bString& optionsName,
                                      bHash& stored);

    // The path made absolute against the working directory, without "." and ".." steps or a
    // trailing "/" (except the root itself).
    static bString fAbsolutePath(const bString& path);

    // The store folder rule of bApp::fCalcOptionsName, for a given home folder.
    static bString fStoreDir(const bString& home, const bString& family, const bString& product,
                             const bString& version);
};
