/*
 * Gives the passes an engine that copies files where FrameMaker would write them. The constructor
 * installs the object and keeps the engine it replaces, and the destructor puts that one back, so
 * nested engines have to end in reverse order.
 */
#include "frameCopyingEngine.h"

#include "files/bcFileOperations.h"
#include "passes/framePass.h"

namespace {

bool noFrameMaker(bString& message) {
    message = "Nothing is sent to FrameMaker here.";
    return false;
}

}  // namespace

frameCopyingEngine::frameCopyingEngine() : mPrevious(framePassEngine::sfInstall(this)) {}

frameCopyingEngine::~frameCopyingEngine() {
    framePassEngine::sfInstall(mPrevious);
}

bool frameCopyingEngine::fCreateMifFile(const bFile& source, const bFile& folder, bFile& mif,
                                        bString& message) {
    // A path already set is kept and copied to; a null one gets its name first, since the copy
    // needs a target.
    if (mif.aAbsPath().isNull() && !bcMakeTemp(folder, bString("mif"), bString("mif"), mif)) {
        message = "No name could be made for the MIF file in " + folder.aAbsPath() + ".";
        return false;
    }
    if (!bcLocalCopy(source, mif)) {
        message =
            "The file " + source.aAbsPath() + " could not be copied to " + mif.aAbsPath() + ".";
        return false;
    }
    return true;
}

bool frameCopyingEngine::fSetConditions(vdtFileSet&, const bInt&, bString& message) {
    return noFrameMaker(message);
}

bool frameCopyingEngine::fSetXRefFormats(vdtFileSet&, const bInt&, bString& message) {
    return noFrameMaker(message);
}

std::unique_ptr<framePass> frameCopyingEngine::fNewConvertPass(vdtFileSet&, int, bool) {
    return {};
}
