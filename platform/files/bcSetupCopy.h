// Installing files listed in a stored list: the part of each listed path behind a marker
// folder is copied to the same place under a destination folder.
#pragma once

#include "bRegExp.h"
#include "bString.h"
#include "files/bFile.h"

// Reads the stored bSlistbFile of `listFile` (its path text taken relative to the installation
// root, and the listed files resolved against that root). For every listed file whose path
// text contains a match of `pattern`, the components behind the first component whose name
// matches form a path under `destDir`; the missing folders are made (mode 0775) and the file
// is copied there, with a status line while it is copied. With `user` given, the folders made
// and each copy are given to that user and the user's group. Listed folders and paths that
// would climb out of `destDir` are skipped. True when the list file existed.
bool bcSetupCopy(const bFile& listFile, const bRegExp& pattern, const bFile& destDir,
                 const bString& user);
