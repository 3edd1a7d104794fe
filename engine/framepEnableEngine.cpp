#include "framepEnableEngine.h"

#include <memory>

#include "frameCommand.h"
#include "link/framepPlatformCmd.h"

namespace {
std::unique_ptr<frameCommandPlatform> makePlatformCmd() {
    return std::make_unique<framepPlatformCmd>();
}
}  // namespace

void framepEnableEngine() {
    frameCommand::sfSetPlatformFactory(makePlatformCmd);
}
