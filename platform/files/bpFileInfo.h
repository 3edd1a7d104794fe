// bpFileInfo: the layer between bFile and the operating system. Its static operations do every
// system call made on behalf of a file value; one instance is the status record inside each
// bFile (owner, group and mode of the last successful stat, all 0 otherwise).
#pragma once

#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
class bFile;
class bSlistbFile;

class bpFileInfo {
  public:
    bpFileInfo() = default;
    bpFileInfo(const bpFileInfo&) = default;
    bpFileInfo& operator=(const bpFileInfo&) = default;

    int aUserID() const { return userID_; }
    int aGroupID() const { return groupID_; }
    int aMode() const { return mode_; }

    // Refreshes the file's status fields, from the thread's status cache while one is open
    // (bpStatusCache). A successful stat of a directory sets the type "directory"; a value typed
    // "directory" that names anything else loses its type and is marked not found.
    static void fStatFile(bFile& file);
    // The owner's login name, or the id in decimal when the password database has none; each
    // id is looked up once per process.
    static const bString& fUserName(const bFile& file);
    static const bString& fGroupName(const bFile& file);
    // Access tests of the real user on the absolute path.
    static bool fIsReadable(const bFile& file);
    static bool fIsWritable(const bFile& file);
    static bool fIsExecutable(const bFile& file);

    // True when the text is empty or does not begin with "/".
    static bool fIsRelative(const bString& text);
    // The text before its base name, trailing slash included; empty without a base name.
    static bString fPathname(const bString& text);
    static bString fBasename(const bString& text);
    // Empty when the base name has no dot.
    static bString fExtension(const bString& text);

    // The working directory, of any length; an empty value when it cannot be read.
    static void fGetCurrentDir(bFile& dir);
    // Removes a file, or a directory with everything below it. Symbolic links are removed,
    // never followed, and no mode is changed, so nothing outside the tree is touched. False for
    // a missing file, a failed unlink, or the first directory that cannot be removed.
    static bool fRemove(const bFile& file);
    // Copies the bytes and the permission bits of a regular source; anything else is refused
    // before the destination is opened. The destination is opened without following a link (a
    // link standing there is removed first) and must be a regular file. A copy onto the same
    // file (path, or device and inode) succeeds untouched; every write and the close are checked.
    static bool fLocalCopy(const bFile& from, const bFile& to);
    // Creates the missing directories of `path` (of its folder when it is not a directory)
    // with `mode`, each given to `owner` and the owner's group when `owner` is not empty. It
    // stops at the first failing mkdir or change of owner; true when the whole hierarchy exists.
    static bool fMakeDirHier(const bFile& path, unsigned long mode, const bString& owner);
    // Copies what is left to read from descriptor `in` to `out`, whole; false on a read or
    // write error.
    static bool fCopyBytes(int in, int out);
    // Chooses a name that does not exist yet in the folder of `dir`: up to 4 letters and digits
    // of `stem`, the running counter, and "." and `extension` when one is given. The file is
    // not created. An extension that would lead out of the folder is refused. The counter runs
    // modulo kTempNames: a conversion keeps a work file per table (and its title and notes)
    // until the table's anchor is read, and tens of thousands of tables must not run it out. With
    // `absoluteType` the value's path text is its absolute path and its type that type. Without
    // `probe` the next name is taken as it is, for a caller whose exclusive creation decides.
    static bool fMakeTemp(const bFile& dir, const bString& stem, const bString& extension,
                          bFile& out, const bString* absoluteType = nullptr, bool probe = true);
    static constexpr int kTempNames = 1'000'000;
    // Appends the entries of `dir` (in reading order, without "." and ".." and entries that
    // cannot be stat-ed), relative to `base` or absolute; recursively each sub-directory's
    // entries right after its own. A directory met again in the listing (through a link to one
    // of its parents, or a second link to it) is listed but not entered. Always true.
    static bool fGetDir(const bFile& base, const bFile& dir, bSlistbFile& out, bool absolute,
                        bool recursive);

    // The status fields of a file that does not exist: not found, no size, times or mode.
    static void fMarkMissing(bFile& file);

    // Process-wide caches and counter; never reset.
    static bHashbIntbString& UserIDCache();
    static bHashbIntbString& GroupIDCache();
    static bInt& TempFileCounter();

  private:
    int userID_ = 0;
    int groupID_ = 0;
    int mode_ = 0;
};

// Every user of the operations works on file values; bFile holds its status record in place,
// so its header comes after the class.
#include "files/bFile.h"  // IWYU pragma: export
