// bprobe relative BASE TARGET: the UNIX path of TARGET relative to the folder BASE.
#include "command.h"
#include "pathcommand.h"
#include "paths/bcPathArithmetic.h"

namespace {

int runRelative(int argc, char** argv) {
    return bprobe::fRunPathOperation(
        argc, argv, "relative BASE TARGET",
        [](const bPathComponentList& base, const bPathComponentList& target,
           bPathComponentList& out) { bcMakeRelative(false, base, target, out); });
}

}  // namespace

BPROBE_COMMAND("relative", "BASE TARGET", runRelative);
