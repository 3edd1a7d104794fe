#include "convert/frameConvertFrameImages.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "files/bpStatusCache.h"
#include "filters/frameMifPass.h"
#include "frameApp.h"
#include "link/frameDocumentFailure.h"
#include "tokens/vdtMessages.h"

namespace {

using Keyword = frameMifTokens::MIFKeyword;
using T = frameMifTokens;

// The layout of an anchored frame in the page, by its FrameType keyword: "display", and whether
// "align" follows AnchorAlign or is fixed.
struct FrameLayout {
    Keyword type;
    const char* display;
    // Null: the alignment comes from AnchorAlign.
    const char* align;
};

constexpr FrameLayout kFrameLayouts[] = {
    {T::kwLeft, "block", "left"},         {T::kwRight, "block", "right"},
    {T::kwInline, "inline", ""},          {T::kwRunIntoParagraph, "float", nullptr},
    {T::kwTop, "block", nullptr},         {T::kwBottom, "block", nullptr},
    {T::kwNotAnchored, "block", nullptr}, {T::kwBelow, "block", nullptr},
    {T::kwNear, "block", nullptr},        {T::kwFar, "block", nullptr},
    {T::kwInside, "block", nullptr},      {T::kwOutside, "block", nullptr},
};

void removeImageWorkFile(bFile& work) {
    if (!work.aAbsPath().isNull()) {
        ::unlink(work.aAbsPath().data());
        bcFilesChanged();
    }
    work = bFile();
}

}  // namespace

frameConvertFrameImages::frameConvertFrameImages() = default;

frameConvertFrameImages::~frameConvertFrameImages() {
    fAbandonImageDump();
    if (mTempMifMade) {
        ::unlink(mTempMifFile.aAbsPath().data());
        bcFilesChanged();
    }
}

void frameConvertFrameImages::fRecordImportFile(const bInt& frameId, const bFile& file) {
    mFrameImportFiles.fInsert(frameId, file);
}

void frameConvertFrameImages::fRecordBitmapDpi(const bInt& frameId, const bInt& dpi) {
    mFrameBitmapDpi.fInsert(frameId, dpi);
}

void frameConvertFrameImages::fRecordRasterDpi(const bInt& frameId, const bFloat& dpi) {
    mFrameRasterDpi.fInsert(frameId, dpi);
}

void frameConvertFrameImages::fRecordSize(const bInt& frameId, const bFloat& width,
                                          const bFloat& height) {
    mFrameWidths.fInsert(frameId, width);
    mFrameHeights.fInsert(frameId, height);
}

void frameConvertFrameImages::fReplaceSize(const bInt& frameId, const bFloat& width,
                                           const bFloat& height) {
    mFrameWidths.fDelete(frameId);
    mFrameHeights.fDelete(frameId);
    fRecordSize(frameId, width, height);
}

void frameConvertFrameImages::fRecordLayout(const bInt& frameId, Keyword frameType,
                                            const bString& anchorAlignment) {
    // A frame type the table does not know has no layout: both attributes empty.
    const char* display = "";
    bString align;
    for (const FrameLayout& known : kFrameLayouts) {
        if (known.type == frameType) {
            display = known.display;
            align = known.align != nullptr ? bString(known.align) : anchorAlignment;
            break;
        }
    }
    bHashbStringbString layout;
    layout.fInsert(bString("display"), bString(display));
    layout.fInsert(bString("align"), align);
    mFrameElements.fInsert(frameId, layout);
}

void frameConvertFrameImages::fSetObjectAttribute(const bInt& frameId, const bString& name,
                                                  const bString& value) {
    if (!mObjectAttrs.fLookup(frameId)) {
        mObjectAttrs.fInsert(frameId, bHashbStringbString());
        mObjectAttrs.fLookup(frameId);
    }
    bHashbStringbString& attributes = mObjectAttrs.aValue();
    attributes.fDelete(name);
    attributes.fInsert(name, value);
}

const bFile* frameConvertFrameImages::fImportFile(const bInt& frameId) const {
    return mFrameImportFiles.fLookup(frameId) ? &mFrameImportFiles.aValue() : nullptr;
}

const bFloat* frameConvertFrameImages::fWidth(const bInt& frameId) const {
    return mFrameWidths.fLookup(frameId) ? &mFrameWidths.aValue() : nullptr;
}

const bFloat* frameConvertFrameImages::fHeight(const bInt& frameId) const {
    return mFrameHeights.fLookup(frameId) ? &mFrameHeights.aValue() : nullptr;
}

const bHashbStringbString* frameConvertFrameImages::fLayout(const bInt& frameId) const {
    return mFrameElements.fLookup(frameId) ? &mFrameElements.aValue() : nullptr;
}

bool frameConvertFrameImages::fBestDpi(const bInt& frameId, bString& dpi) const {
    if (mFrameBitmapDpi.fLookup(frameId) && mFrameBitmapDpi.aValue().aValue() != 0) {
        dpi = bString(std::to_string(mFrameBitmapDpi.aValue().aValue()));
        return true;
    }
    if (mFrameRasterDpi.fLookup(frameId) && mFrameRasterDpi.aValue().aValue() > 0) {
        mFrameRasterDpi.aValue().fAsString(dpi);
        return true;
    }
    return false;
}

bool frameConvertFrameImages::fObjectAttribute(const bString& name, bString& value) const {
    if (!mObjectAttrs.fLookup(mCurrentFrameId) || !mObjectAttrs.aValue().fLookup(name)) {
        return false;
    }
    value = mObjectAttrs.aValue().aValue();
    return true;
}

bool frameConvertFrameImages::sfUpToDate(const bFile& image, const bFile& document) {
    const bFile now(image);
    const bFile source(document);
    return !now.aNotFound() && !(now.aModTime() < source.aModTime());
}

bool frameConvertFrameImages::fPrintFrame(const bFile& mif, const bFile& document,
                                          const bFile& tempFolder, const bFile& image,
                                          const bInt& frameId, double width, double height,
                                          const WorkFileMaker& makeWorkFile, bString& error) {
    if (!mMifPass) {
        mMifPass = std::make_unique<frameMifPass>(mif);
    }
    if (mMifPass->aFailed() ||
        !makeWorkFile(tempFolder, document.basename(), "mif", false, mTempMifFile)) {
        return true;
    }
    mTempMifMade = true;
    bool printed = true;
    bFile work;
    if (mMifPass->fPassThru(mTempMifFile, frameMifPass::stAFrames, frameId.aValue(), bFloat(width),
                            bFloat(height)) &&
        makeWorkFile(fImageFolder(image), image.basename(), "ps", true, work)) {
        frameCommand& command = frameAppInfo().aCommand();
        if (!command.fGenerateImageFile(mTempMifFile, work)) {
            printed = false;
            error = frameDocumentFailure(document, command.aMessage());
            // A print the user cancelled ends the pass as a cancel the reader sees does; the
            // road logs its text. The reader would see it only at a paragraph still to come.
            mPrintCancelled = bAppInfo().aAbort();
            if (!mPrintCancelled) {
                bAppInfo().fLogMsg(error, 2);
            }
        } else if (::rename(work.aAbsPath().data(), image.aAbsPath().data()) == 0) {
            work = bFile();
            mImageRegenerated = true;
        } else {
            bApp& app = bAppInfo();
            app.fLogMsg(
                app.fGenMessage(kMsgConvertCannotCreate, vdtMsg::sfShownPath(image.aAbsPath())), 2);
        }
        removeImageWorkFile(work);
    }
    ::unlink(mTempMifFile.aAbsPath().data());
    bcFilesChanged();
    mTempMifMade = false;
    return printed;
}

const bFile& frameConvertFrameImages::fImageFolder(const bFile& image) {
    bString folder = image.absolutePath();
    // A folder found missing is looked for again: it may have been made since.
    if (mImageFolder.aNotFound() || mImageFolderText != folder) {
        mImageFolderText = std::move(folder);
        mImageFolder = bFile(bPathType::eNative, mImageFolderText, bFile::directory);
    }
    return mImageFolder;
}

void frameConvertFrameImages::fOpenImageDump(const bFile& work, const bFile& target) {
    mImageDumpWork = work;
    mImageDumpTarget = target;
    mImageDumpOpen = mImageDumpStream.fOpen(mImageDumpWork);
    if (!mImageDumpOpen) {
        fAbandonImageDump();
    }
}

void frameConvertFrameImages::fImageDumpData(const bString& data) {
    if (mImageDumpOpen) {
        mImageDumpStream.fWrite(data);
    }
}

void frameConvertFrameImages::fEndImageDump() {
    if (!mImageDumpOpen) {
        return;
    }
    mImageDumpOpen = false;
    const bool written = !mImageDumpStream.aFail() && mImageDumpStream.fClose();
    if (written &&
        ::rename(mImageDumpWork.aAbsPath().data(), mImageDumpTarget.aAbsPath().data()) == 0) {
        mImageDumpWork = bFile();
        bcFilesChanged();
    }
    fAbandonImageDump();
}

void frameConvertFrameImages::fAbandonImageDump() {
    if (!mImageDumpStream.aFail()) {
        mImageDumpStream.fClose();
    }
    mImageDumpOpen = false;
    removeImageWorkFile(mImageDumpWork);
    mImageDumpTarget = bFile();
}
