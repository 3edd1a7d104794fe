// Operations on files and folders in the file system: creating folder hierarchies, choosing
// temporary names, removing, copying, permissions and owners. None of them produces a message;
// each reports through its result only.
#pragma once

#include "bString.h"
#include "files/bFile.h"

// The mode with which the tree operations create folders.
inline constexpr unsigned long bcDirMode = 0775;

// Creates every missing folder of `path` (of its folder when `path` is not a directory), from
// the top down, with `mode` (under the umask); with `user` given, each folder created is given
// to that user and the user's group. It stops at the first failure. True when the folder
// exists afterwards, also when it existed before.
bool bcMakeDirHier(const bFile& path, unsigned long mode, const bString& user);

// Chooses a name that does not exist yet in `dir` (the folder of `dir` when it is a file): up
// to 4 letters and digits of the first such run in `stem`, a process-wide counter (the next
// value, modulo bpFileInfo::kTempNames, a million) in decimal, and "." and `extension` when one
// is given. The file is not created, so another process may take the name first. False, `out`
// unchanged, when the folder is missing, when the extension holds a "/" or ".." (the name would
// leave the folder), or when all the names exist.
bool bcMakeTemp(const bFile& dir, const bString& stem, const bString& extension, bFile& out);
// As bcMakeTemp, with the absolute path as the value's path text and `type` as its type: a name
// to keep where a relative text would be resolved against some other folder (a project file).
// The value is marked not found from the one status read that chose the name.
bool bcMakeTempAbsolute(const bFile& dir, const bString& stem, const bString& extension,
                        const bString& type, bFile& out);
// The next name bcMakeTemp would try, without looking whether a file has it: for a caller that
// creates the file exclusively (O_CREAT|O_EXCL|O_NOFOLLOW) and asks again when the name is
// taken, so that the creation alone decides. The folder is checked as bcMakeTemp checks it;
// `out` is marked not found.
bool bcNameTemp(const bFile& dir, const bString& stem, const bString& extension, bFile& out);

// Removes a file (read-only or not: its mode is left alone), or a folder with everything below
// it, deepest first, stopping at the first folder that cannot be removed. A symbolic link is
// removed itself, never followed, so nothing outside the tree is touched. False for a missing
// file and when the last removal failed.
bool bcRemove(const bFile& file);

// Copies the bytes of `from` to `to` and gives `to` the permission bits of `from`. Only a
// regular file is copied (a link to one included): a folder, FIFO, device or socket is refused
// before `to` is touched. The folder of `to` must exist; an existing regular `to` is made
// writable and overwritten, and a symbolic link standing at `to` is replaced by the copy, never
// written through. A copy onto the file itself succeeds without touching it. True when every
// write succeeded.
bool bcLocalCopy(const bFile& from, const bFile& to);

// Copies the tree below the folder `from` into the folder `to`: `to` is used when it is a
// writable folder and otherwise created (bcDirMode); each folder of the tree is created below
// `to` and each file copied with bcLocalCopy, whatever the dates, until a copy fails (so an
// entry that is no regular file ends the copy). A symbolic link is copied as what it names, but
// a folder met again through a link is made, not entered a second time. False when `from` is
// not an existing folder, when `to` cannot be made, or when a copy failed.
bool bcCopyDirHier(const bFile& from, const bFile& to);

// Sets the permission bits of the file's absolute path. False for a value marked not found.
bool bcChmod(const bFile& file, unsigned long mode);

// Gives the file to `user` and the user's group. A symbolic link is given itself, never what it
// names. False for a user name the password database does not know.
bool bcChown(const bFile& file, const bString& user);

// True when both files exist now, have the same size and base name, and the same bytes.
bool bcFilesAreEqual(const bFile& first, const bFile& second);
