// bprobe relative BASE TARGET: the UNIX path of TARGET relative to the folder BASE.
#include <cstdio>

#include "bString.h"
#include "bcPathAlgorithms.h"
#include "bcPathArithmetic.h"
#include "command.h"

namespace {

int runRelative(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bprobe relative BASE TARGET\n");
        return 2;
    }
    bPathComponentList base;
    bPathComponentList target;
    bPathComponentList relative;
    bcListComponents(bPathType::eUNIX, bString(argv[0]), base, true);
    bcListComponents(bPathType::eUNIX, bString(argv[1]), target, false);
    bcMakeRelative(false, base, target, relative);
    bString out;
    bcGeneratePath(bPathType::eUNIX, relative, out);
    std::fwrite(out.data(), 1, out.length(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace

BPROBE_COMMAND("relative", "BASE TARGET", runRelative);
