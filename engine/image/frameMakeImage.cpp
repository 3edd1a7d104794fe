#include "image/frameMakeImage.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bpStatusCache.h"
#include "frameUTF8.h"
#include "image/frameGhostscript.h"
#include "image/frameGhostscriptFolder.h"
#include "image/frameGifWriter.h"
#include "image/frameImageLibraries.h"

namespace {

// A file as Ghostscript is told it from outside its folder.
bString fullText(const bFile& file) {
    return file.aAbsPath().isNull() ? file.aPath() : file.aAbsPath();
}

bString installFolder(const char* path) {
    return fullText(bFile(bAppInfo().productDir(), bPathType::eUNIX, path, bFile::directory));
}

}  // namespace

frameImageCall::frameImageCall(const bFile& postscript, const bString& outputName,
                               const bString& deviceOptions, const bInt& xResolution,
                               const bInt& yResolution, const bFloat& width, const bFloat& height,
                               const bFile& tempFolder)
    : folder_(postscript), tempFolder_(tempFolder) {
    const bFile output(postscript, bPathType::eNative, outputName, bString());
    const bool entered = !folder_.fail();
    frameImageInputs inputs;
    inputs.fontFolder = installFolder("lib/gs/fonts");
    inputs.cjkFontFolder = installFolder("lib/gs/cjk/Font");
    inputs.psName = entered ? postscript.basename() : fullText(postscript);
    inputs.outputName = entered ? output.basename() : fullText(output);
    inputs.deviceOptions = deviceOptions;
    inputs.xResolution = xResolution.aValue();
    inputs.yResolution = yResolution.aValue();
    inputs.width = width.aValue();
    inputs.height = height.aValue();
    if (outputName.isNull()) {
        message_ = "No image file was named.";
        return;
    }
    // A PostScript file that cannot be opened keeps its name: Ghostscript reports it missing.
    fNameForGhostscript(inputs.psName, O_RDONLY, psDescriptor_);
    ready_ = vector_.fBuild(inputs, message_);
    // The GIF output writes its file itself, under any name.
    if (ready_ && vector_.aRoute() == frameImageVector::eStock &&
        !frameIsWellFormedUTF8(inputs.outputName.view())) {
        ready_ = fNameForGhostscript(inputs.outputName, O_WRONLY | O_CREAT | O_TRUNC,
                                     outputDescriptor_) &&
                 vector_.fBuild(inputs, message_);
        if (!ready_) {
            message_ = "The image file cannot be created.";
        }
    }
}

frameImageCall::~frameImageCall() {
    for (int descriptor : {psDescriptor_, outputDescriptor_}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

bool frameImageCall::fNameForGhostscript(bString& name, int flags, int& descriptor) {
    if (frameIsWellFormedUTF8(name.view())) {
        return true;
    }
    descriptor = ::open(name.data(), flags | O_CLOEXEC, 0666);
    if ((flags & O_CREAT) != 0) {
        bcFilesChanged();
    }
    if (descriptor < 0) {
        return false;
    }
    name = bString("/dev/fd/" + std::to_string(descriptor));
    return true;
}

bool frameImageCall::fRun() {
    if (!ready_) {
        return false;
    }
    // Ghostscript and gd write the image, and Ghostscript's temporary folder comes and goes,
    // all outside the file layer.
    const bpFilesChanging changing;
    // The libraries are loaded before anything is made, so that a missing one is named rather
    // than reported as a failed image.
    if (frameLoadGhostscript(libraryMessage_) == nullptr ||
        (vector_.aRoute() == frameImageVector::eGif && frameLoadGd(libraryMessage_) == nullptr)) {
        message_ = libraryMessage_;
        return false;
    }
    const frameGhostscriptFolder temporary(tempFolder_);
    if (!temporary.aReady()) {
        message_ = "Ghostscript's temporary folder cannot be made.";
        return false;
    }
    if (vector_.aRoute() == frameImageVector::eStock) {
        return frameRunGhostscript(vector_.aWords());
    }
    frameGifWriter writer(vector_.aGifOutput(), vector_.aGifParameters());
    const bool ran = frameRunGhostscript(vector_.aWords(), &writer);
    // The pages written stay, and get their trailer, even when Ghostscript failed later on.
    return writer.fFinish() && ran;
}

bool frameMakeImage(const bFile& postscript, const bString& outputName,
                    const bString& deviceOptions, const bInt& xResolution, const bInt& yResolution,
                    const bFloat& width, const bFloat& height, const bFile& tempFolder) {
    frameImageCall call(postscript, outputName, deviceOptions, xResolution, yResolution, width,
                        height, tempFolder);
    return call.fRun();
}
