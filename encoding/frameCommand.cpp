/*
 * Passes each FrameMaker operation to the platform part, which writes its error text straight into
 * message_, or fails through fUnreachable when there is no such part. fConstruct makes the part
 * from the factory held in a file-wide pointer, so sfSetPlatformFactory has to run first.
 * Installing or removing a factory later leaves existing parts as they are.
 */
#include "frameCommand.h"

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "frameApp.h"
#include "frameLinkMessages.h"

// The id lies in the MIF subsystem's range of class ids, whose registration function enters
// this class in the object factory with its own.
RW_DEFINE_PERSISTENT(frameCommand, 0x703)

namespace {
frameCommandPlatformFactory platformFactory = nullptr;
}

frameCommand::frameCommand() = default;

// platform_ starts null here, so the copy's operations fail through fUnreachable unless fConstruct
// is run on it.
frameCommand::frameCommand(const frameCommand& other)
    : RWCollectable(other), message_(other.message_) {}

frameCommand& frameCommand::operator=(const frameCommand& other) {
    message_ = other.message_;
    return *this;
}

void frameCommand::fConstruct() {
    // The test of platform_ makes a repeated call keep the existing part instead of replacing it.
    if (frameAppInfo().aAppType() == vdtApp::eMainProgram && platformFactory != nullptr &&
        !platform_) {
        platform_ = platformFactory();
    }
}

frameCommand::~frameCommand() = default;

void frameCommand::sfSetPlatformFactory(frameCommandPlatformFactory factory) {
    platformFactory = factory;
}

// Returns false in every case, so each operation can use it as the failing arm of its conditional.
bool frameCommand::fUnreachable(unsigned operationMessage) {
    message_ = bAppInfo().fLoadString(kMsgFrameNoLink);
    message_.append(bAppInfo().fLoadString(operationMessage).view());
    return false;
}

bool frameCommand::fGenerateImageFile(const bFile& source, const bFile& postScript) {
    return platform_ ? platform_->fGenerateImageFile(source, postScript, message_)
                     : fUnreachable(kMsgFrameImageFailed);
}

bool frameCommand::fGenerateMifFile(const bFile& document, const bFile& mif) {
    return platform_ ? platform_->fGenerateMifFile(document, mif, message_)
                     : fUnreachable(kMsgFrameMifFailed);
}

bool frameCommand::fViewFile(const bFile& document) {
    return platform_ ? platform_->fViewFile(document, message_) : fUnreachable(kMsgFrameViewFailed);
}

bool frameCommand::fSetConditions(const bFile& mif, const bSlistbString& names) {
    return platform_ ? platform_->fSetConditions(mif, names, message_)
                     : fUnreachable(kMsgFrameConditionsFailed);
}

bool frameCommand::fSetXREFs(const bFile& mif, const bSlistbString& names,
                             const bSlistbString& definitions) {
    return platform_ ? platform_->fSetXREFs(mif, names, definitions, message_)
                     : fUnreachable(kMsgFrameXRefFormatsFailed);
}

// platform_ stays in place afterwards, so later operations still go to it and not to fUnreachable.
bool frameCommand::fShutdown() {
    return platform_ ? platform_->fShutdown(message_) : fUnreachable(kMsgFrameShutdownFailed);
}
