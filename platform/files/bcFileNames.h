// Names of files and folders worked out from file values: parent and current folders, whether
// a file lies in a folder, extensions, and a short form for display. Nothing here changes the
// file system.
#pragma once

#include "bString.h"
#include "files/bFile.h"

// The folder of the file's absolute path (up to its last slash) as a folder value; the root
// folder is its own parent. False, `out` unchanged, when the absolute path has no slash.
bool bcParentDir(const bFile& file, bFile& out);

// The folder a value stands for: a folder value itself, any other its parent (bcParentDir).
// False, `out` unchanged, when a file's absolute path has no slash.
bool bcFolderOf(const bFile& file, bFile& out);

// The working directory as a folder value; an empty value when it cannot be read.
bFile& bcGetCurrentDir(bFile& out);

// Whether the absolute path of `file` is that of `dir` or lies below it, by exact bytes and at
// a slash ("/a/bc" is not in "/a/b"). False when `dir` has no absolute path.
bool bcFileInDirHier(const bFile& dir, const bFile& file);

// Replaces, appends or (with an empty extension) removes the last extension of both the path
// text and the absolute path of `file`, keeping its content type. False, `file` unchanged, for
// a folder value.
bool bcSetFileExtension(const bString& extension, bFile& file);

// The absolute path, shortened when it has 40 bytes or more to its first name, "..." and its
// last component: "/home/user/projects/manual/output/chapter1.htm" is shown as
// "/home/.../chapter1.htm".
bString& bcGetFileDisplayName(const bFile& file, bString& out);
