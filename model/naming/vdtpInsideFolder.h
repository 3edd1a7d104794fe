// Where a file the system writes may lie. Names of generated pages and images come from
// document text and project files, which anyone can write: a name must never lead a write out
// of the folder its file belongs in, whether by an absolute path elsewhere, a ".." segment or a
// symbolic link that points out.
#pragma once

#include <string>

#include "files/bFile.h"

// The path with every link resolved; empty when it cannot be resolved (a part is missing).
std::string vdtpResolvedPath(const std::string& path);

// Whether `inner` is `outer` or lies below it, by whole names (both absolute, resolved).
bool vdtpWithin(const std::string& inner, const std::string& outer);

// Whether a file written at `path` lands in `folder` or a folder below it: the folder that would
// hold it lies inside `folder`, both with links resolved as far as they exist, and the part of
// either that does not exist yet (folders still to be made) holds no "." or ".." segment. The
// file's own name may be a link: a write that renames over it replaces the link. False for an
// empty path and a name "." or "..".
//
// The folders are read from the file system at every call, never from a generation's status
// cache (bpStatusCache): the answer must hold for the folders as they are at the moment of the
// write, and a link swapped in during the generation must not find an answer given before it.
bool vdtpLiesInside(const bFile& path, const bFile& folder);
