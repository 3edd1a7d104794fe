#include "frameCommand.h"

#include "frameApp.h"

// The id lies in the MIF subsystem's range of class ids, whose registration function enters
// this class in the object factory with its own.
RW_DEFINE_PERSISTENT(frameCommand, 0x703)

namespace {
frameCommandPlatformFactory platformFactory = nullptr;
}

frameCommand::frameCommand() = default;

frameCommand::frameCommand(const frameCommand& other)
    : RWCollectable(other), message_(other.message_) {}

frameCommand& frameCommand::operator=(const frameCommand& other) {
    message_ = other.message_;
    return *this;
}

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
