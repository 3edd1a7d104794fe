// bprobe resolve BASE TEXT: the UNIX path TEXT resolved against the folder BASE.
#include <cstdio>

#include "bString.h"
#include "bcPathAlgorithms.h"
#include "bcPathArithmetic.h"
#include "command.h"

namespace {

int runResolve(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bprobe resolve BASE TEXT\n");
        return 2;
    }
    bPathComponentList base;
    bPathComponentList text;
    bPathComponentList resolved;
    bcListComponents(bPathType::eUNIX, bString(argv[0]), base, true);
    bcListComponents(bPathType::eUNIX, bString(argv[1]), text, false);
    bcResolvePath(base, text, resolved);
    bString out;
    bcGeneratePath(bPathType::eUNIX, resolved, out);
    std::fwrite(out.data(), 1, out.length(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace

BPROBE_COMMAND("resolve", "BASE TEXT", runResolve);
