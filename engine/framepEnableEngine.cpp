#include "framepEnableEngine.h"

#include <memory>

#include "frameCommand.h"
#include "link/framepPlatformCmd.h"
#include "mifmake/framepPassEngine.h"

namespace {
std::unique_ptr<frameCommandPlatform> makePlatformCmd() {
    return std::make_unique<framepPlatformCmd>();
}
}  // namespace

void framepEnableEngine() {
    frameCommand::sfSetPlatformFactory(makePlatformCmd);
    // What the MIF passes ask of the engine; it holds no state, so one serves the whole run.
    static framepPassEngine passEngine;
    framePassEngine::sfInstall(&passEngine);
}
