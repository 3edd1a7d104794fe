#include "pathcommand.h"

#include <cstdio>

#include "paths/bcPathAlgorithms.h"

namespace bprobe {

void fPrintLine(const bString& text) {
    std::fwrite(text.data(), 1, text.length(), stdout);
    std::fputc('\n', stdout);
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
