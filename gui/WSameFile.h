// Whether two file values name the same file or folder on disk.
#pragma once

#include "files/bFile.h"

// The same path, or the same file on disk reached another way (a symbolic link, "..").
bool WSameFile(const bFile& a, const bFile& b);
