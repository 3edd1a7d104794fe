/*
 * Turns two command-line paths into component lists, hands them to the sub-command's operation and
 * prints the list it fills as one path.
 */
#include "pathcommand.h"

#include <cstdio>

#include "command.h"
#include "paths/bcPathAlgorithms.h"

namespace bprobe {

bool fParseNotation(const char* text, int& out) {
    long value = 0;
    if (!fParseNumber(text, 0, 39, value)) {
        return false;
    }
    // The bounds given to the parser keep the value within int; on failure out keeps the caller's
    // value.
    out = static_cast<int>(value);
    return true;
}

int fRunPathOperation(int argc, char** argv, const char* usage, PathOperation operation) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bprobe %s\n", usage);
        return 2;
    }
    bPathComponentList base;
    bPathComponentList path;
    bPathComponentList result;
    bcListComponents(bPathType::eUNIX, bString(argv[0]), base, true);
    bcListComponents(bPathType::eUNIX, bString(argv[1]), path, false);
    operation(base, path, result);
    bString out;
    bcGeneratePath(bPathType::eUNIX, result, out);
    fPrintLine(out);
    return 0;
}

}  // namespace bprobe
