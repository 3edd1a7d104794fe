// Path arithmetic on component lists and path texts, without the file system. None of these
// report anything.
#pragma once

#include "bString.h"
#include "paths/bPathComponentList.h"

// True for an empty list and for lists that begin below a root (a DOS "/x" without a drive
// counts as relative).
bool bcIsRelative(const bPathComponentList& list);
// Drops trailing fragments and queries, then moves a last entry into `removed`; any other
// last component stays and `removed` is left as it was.
void bcTrimLastComponent(bPathComponentList& list, bPathComponent& removed);
// `relative` resolved against the folder `base`.
void bcResolvePath(const bPathComponentList& base, const bPathComponentList& relative,
                   bPathComponentList& out);
// `target` expressed relative to the folder `base`; "." when either is relative.
void bcMakeRelative(bool unused, const bPathComponentList& base, const bPathComponentList& target,
                    bPathComponentList& out);
// The folder that the relative `target` is relative to, when it ends `base`.
void bcMakeReference(const bPathComponentList& base, const bPathComponentList& target,
                     bPathComponentList& out);
// DOS name rules (8.3); true for every other notation.
bool bcValidPath(int notation, const bPathComponentList& list);
// Replaces, appends or (with an empty extension) removes the last extension of `path`.
void bcSetPathExtension(const bString& extension, bString& path);
