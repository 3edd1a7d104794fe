// Relative and absolute forms of file values.
#pragma once

#include "files/bFile.h"

// `target` as a value built from `base` with the text of its path relative to `base`'s folder
// (`base` itself when it is a directory) and `target`'s content type: it keeps the relative
// text and knows its absolute path.
bFile& bcMakeRelative(const bFile& base, const bFile& target, bFile& out);
// A copy of `file` whose path text is its absolute path. A relative value without an absolute
// path becomes an empty value marked not found.
bFile& bcMakeAbsolute(const bFile& file, bFile& out);
