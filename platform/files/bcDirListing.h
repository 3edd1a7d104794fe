// Folder listings as lists of file values. Each empties and destroys `out` first, then lists
// the folder (the folder of `dir` when it is a file) in the order the directory is read,
// without "." and ".." and without entries that cannot be stat-ed; folders carry the content
// type "directory". The recursive forms list each sub-folder's contents right after its own
// entry, relative to the top folder, and do not enter a link back to a folder being listed.
// All return true, also for a folder that cannot be read (`out` then stays empty).
#pragma once

#include "files/bFile.h"

class bSlistbFile;

// Entries relative to the folder, the folder's own contents only.
bool bcGetDirRelative(const bFile& dir, bSlistbFile& out);
// Entries with absolute path texts, the folder's own contents only.
bool bcGetDirAbsolute(const bFile& dir, bSlistbFile& out);
// Entries relative to the folder, the whole tree.
bool bcGetDirRecurseRelative(const bFile& dir, bSlistbFile& out);
// Entries with absolute path texts, the whole tree.
bool bcGetDirRecurseAbsolute(const bFile& dir, bSlistbFile& out);
