// bprobe relative BASE TARGET: the UNIX path of TARGET relative to the folder BASE.
#include "paths/bcPathArithmetic.h"
#include "command.h"
#include "pathcommand.h"

namespace {

int runRelative(int argc, char** argv) {
    return bprobe::fRunPathOperation(
        argc, argv, "relative BASE TARGET",
        [](const bPathComponentList& base, const bPathComponentList& target,
           bPathComponentList& out) { bcMakeRelative(false, base, target, out); });
}

}  // namespace

BPROBE_COMMAND("relative", "BASE TARGET", runRelative);
