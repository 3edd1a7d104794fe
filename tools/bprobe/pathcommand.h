// What the path sub-commands share: notation numbers and the folder-and-path operations that
// take UNIX paths from the command line.
#pragma once

#include "bString.h"
#include "paths/bPathComponentList.h"

namespace bprobe {

// A notation number (bPathType, 0 to 39) in decimal; false for anything else.
bool fParseNotation(const char* text, int& out);

using PathOperation = void (*)(const bPathComponentList& base, const bPathComponentList& path,
                               bPathComponentList& out);

// bprobe NAME BASE PATH: BASE listed as a folder and PATH (not as a directory), both in UNIX
// notation; `operation` is applied and its result printed in UNIX notation. `usage` is the
// command line shown when the arguments are not two.
int fRunPathOperation(int argc, char** argv, const char* usage, PathOperation operation);

}  // namespace bprobe
