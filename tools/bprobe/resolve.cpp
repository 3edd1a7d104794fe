// bprobe resolve BASE TEXT: the UNIX path TEXT resolved against the folder BASE.
#include "command.h"
#include "pathcommand.h"
#include "paths/bcPathArithmetic.h"

namespace {

int runResolve(int argc, char** argv) {
    return bprobe::fRunPathOperation(argc, argv, "resolve BASE TEXT", bcResolvePath);
}

}  // namespace

BPROBE_COMMAND("resolve", "BASE TEXT", runResolve);
