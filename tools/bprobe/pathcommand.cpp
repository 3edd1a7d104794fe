#include "pathcommand.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "paths/bcPathAlgorithms.h"

namespace bprobe {

void fPrintLine(const bString& text) {
    std::fwrite(text.data(), 1, text.length(), stdout);
    std::fputc('\n', stdout);
}

bool fParseNotation(const char* text, int& out) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < 0 || value > 39) {
        return false;
    }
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
