#include "frameCommand.h"

#include "frameApp.h"

namespace {
frameCommandPlatformFactory platformFactory = nullptr;
}

frameCommand::frameCommand() = default;

void frameCommand::fConstruct() {
    if (frameAppInfo().aAppType() == vdtApp::eMainProgram && platformFactory != nullptr &&
        !platform_) {
        platform_ = platformFactory();
    }
}

frameCommand::~frameCommand() = default;

void frameCommand::sfSetPlatformFactory(frameCommandPlatformFactory factory) {
    platformFactory = factory;
}
