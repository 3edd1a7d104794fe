/*
 * Turns an anchored frame into a PostScript image file, choosing the way from tables keyed by
 * frame ID. The record methods and the facet dump fill those tables first; fFindLoneGraphic must
 * then run before fPrintFrame, since it decides whether the frame is shown as its graphic alone.
 * fPrintFrame tries a page from the lone EPS file, then one from the lone raster image, then a
 * print of a one-page MIF, and last, for a document given as MIF, a drawing made here. Each way
 * fills a work file in the image's folder and renames it over the image, so a failure leaves the
 * earlier image as it was. A work file's variable is emptied once the file is handed on, and that
 * keeps the clean-up from unlinking it.
 */
#include "convert/frameConvertFrameImages.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "files/bpStatusCache.h"
#include "filters/frameMifPass.h"
#include "frameApp.h"
#include "image/frameEpsPage.h"
#include "image/frameGraphicFile.h"
#include "image/frameMifDrawing.h"
#include "image/frameRasterGraphic.h"
#include "link/frameDocumentFailure.h"
#include "read/frameDIString.h"
#include "read/frameGivenAsMif.h"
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

// Left, right and inline frames ignore AnchorAlign because their align is not null. A type may
// stand here once only, since fRecordLayout stops at the first match.
constexpr FrameLayout kFrameLayouts[] = {
    {T::kwLeft, "block", "left"},         {T::kwRight, "block", "right"},
    {T::kwInline, "inline", ""},          {T::kwRunIntoParagraph, "float", nullptr},
    {T::kwTop, "block", nullptr},         {T::kwBottom, "block", nullptr},
    {T::kwNotAnchored, "block", nullptr}, {T::kwBelow, "block", nullptr},
    {T::kwNear, "block", nullptr},        {T::kwFar, "block", nullptr},
    {T::kwInside, "block", nullptr},      {T::kwOutside, "block", nullptr},
};

// A cheap test of the first bytes. It can accept a file that holds no usable graphic, so callers
// still have to ask frameFindEpsGraphic or frameDrawGraphic.
bool isEpsHead(std::string_view start) {
    return start.starts_with("\xC5\xD0\xD3\xC6") || start.starts_with("%!PS-Adobe");
}

// The bytes of the graphic file (frameReadGraphicFile), when its first bytes are an EPS file's
// unless `accepts` says otherwise.
bool readGraphic(const bFile& file, std::string& bytes,
                 const std::function<bool(std::string_view)>& accepts = isEpsHead) {
    return frameReadGraphicFile(file.aAbsPath().data(), bytes, kLargestGraphic, accepts);
}

// Draws an imported EPS file or raster image filling `width` by `height` points from the
// origin; false when the file is neither or does not decode.
bool drawGraphic(const bFile& file, double width, double height, std::string& out) {
    std::string bytes;
    std::string_view raster;
    // The test also notes the raster kind as a side effect. When a file is accepted and raster is
    // still empty, it was accepted as EPS, and frameDrawGraphic is told so by the empty kind.
    if (file.aAbsPath().isNull() || !readGraphic(file, bytes, [&raster](std::string_view head) {
            raster = frameRasterKind(head);
            return isEpsHead(head) || !raster.empty();
        })) {
        return false;
    }
    bString missing;
    if (frameDrawGraphic(bytes, raster, width, height, out, missing)) {
        return true;
    }
    if (!missing.isNull()) {
        bAppInfo().fLogMsg(missing, 2);
    }
    return false;
}

// Emptying the variable makes a second call do nothing, so clean-up paths may overlap. Callers
// that have renamed the file into place empty it themselves first.
void removeImageWorkFile(bFile& work) {
    if (!work.aAbsPath().isNull()) {
        ::unlink(work.aAbsPath().data());
        bcFilesChanged();
    }
    work = bFile();
}

}  // namespace

frameConvertFrameImages::frameConvertFrameImages() = default;

// The order matters: fEndFacetDump may hand its work file to the frame's facet, and the loop after
// it then removes that file with the others. Running the loop first would leave the file behind.
frameConvertFrameImages::~frameConvertFrameImages() {
    fAbandonImageDump();
    fEndFacetDump();
    while (!mFacets.empty()) {
        // fForgetFacet erases the entry, which is what ends the loop. The key is copied into a
        // bInt before the entry goes.
        fForgetFacet(bInt(mFacets.begin()->first));
    }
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
    // fInsert keeps a value already stored, so without the deletes the earlier size would stay.
    mFrameWidths.fDelete(frameId);
    mFrameHeights.fDelete(frameId);
    fRecordSize(frameId, width, height);
}

// For example, a kwLeft frame with the alignment "right" gets display "block" and align "left",
// while a kwRunIntoParagraph frame with the same word gets "float" and "right".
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
        // aValue reads the entry the last successful fLookup found, so the entry just inserted has
        // to be looked up before its attributes can be changed in place.
        mObjectAttrs.fLookup(frameId);
    }
    bHashbStringbString& attributes = mObjectAttrs.aValue();
    attributes.fDelete(name);
    attributes.fInsert(name, value);
}

void frameConvertFrameImages::fRecordImportObject(const bInt& frameId, const bFloat& width,
                                                  const bFloat& height) {
    ImportObjects& objects = mImportObjects[frameId.aValue()];
    // Later objects only raise the count. Objects of 3 by 2 and then 1 by 1 inches leave a count
    // of 2 and the size 3 by 2, and fFindLoneGraphic then turns the frame down for its count.
    if (objects.count++ == 0) {
        objects.width = width;
        objects.height = height;
    }
}

// Makes the frame's entry when there is none but does not raise the count: a path recorded without
// fRecordImportObject leaves the count at 0, which is not a lone graphic.
void frameConvertFrameImages::fRecordImportPath(const bInt& frameId, const bFile& file) {
    ImportObjects& objects = mImportObjects[frameId.aValue()];
    if (objects.firstFile.aAbsPath().isNull()) {
        objects.firstFile = file;
    }
}

// Either fRecordImportObject or fRecordImportPath makes the entry that turns this false, so a
// facet of the first object has to be offered before that object's size or path is recorded.
bool frameConvertFrameImages::fTakesFacet(const bInt& frameId) const {
    return !mFacetDumpOpen && mFacets.find(frameId.aValue()) == mFacets.end() &&
           mImportObjects.find(frameId.aValue()) == mImportObjects.end();
}

void frameConvertFrameImages::fNoteFacet(const bInt& frameId, const bString& facet) {
    // The assignment would overwrite an earlier facet without removing its work file, so
    // fTakesFacet has to be asked first. The facet starts out not lone, owned and with no work
    // file.
    mFacets[frameId.aValue()] = Facet{facet, bFile(), false};
}

// Takes over the work file: from here on it is removed on failure, or passed to the frame's facet
// by fEndFacetDump. The facet must have been noted by then, or the file is removed.
bool frameConvertFrameImages::fOpenFacetDump(const bInt& frameId, const bFile& work) {
    mFacetDumpFrame = frameId.aValue();
    mFacetDumpWork = work;
    mFacetDumpBytes = 0;
    mFacetDumpOpen = mFacetDumpStream.fOpen(work);
    if (!mFacetDumpOpen) {
        removeImageWorkFile(mFacetDumpWork);
    }
    return mFacetDumpOpen;
}

void frameConvertFrameImages::fFacetDumpData(const bString& data) {
    if (!mFacetDumpOpen) {
        return;
    }
    // The bytes are counted before they are written, so a facet of exactly kLargestGraphic bytes
    // is kept and one byte more drops it. The later data is then ignored, while the facet's note
    // stays in mFacets without a work file.
    mFacetDumpBytes += data.view().size();
    // A facet larger than any graphic read whole is not kept: it would not be read back.
    if (mFacetDumpBytes > static_cast<std::size_t>(kLargestGraphic) ||
        !mFacetDumpStream.fWrite(data)) {
        mFacetDumpStream.fClose();
        mFacetDumpOpen = false;
        removeImageWorkFile(mFacetDumpWork);
    }
}

void frameConvertFrameImages::fEndFacetDump() {
    if (!mFacetDumpOpen) {
        return;
    }
    mFacetDumpOpen = false;
    const auto facet = mFacets.find(mFacetDumpFrame);
    // The close is part of the test because buffered bytes may fail to reach the disk only then. A
    // file is kept only when it is complete and its frame still has a facet to own it.
    if (!mFacetDumpStream.aFail() && mFacetDumpStream.fClose() && facet != mFacets.end()) {
        facet->second.work = std::move(mFacetDumpWork);
        mFacetDumpWork = bFile();
        return;
    }
    removeImageWorkFile(mFacetDumpWork);
}

// Sorts a frame into one of three outcomes: its image comes from a facet copied into the document,
// from an imported EPS or raster file, or from the whole frame. Only the first two replace the
// frame's size with the graphic's.
void frameConvertFrameImages::fFindLoneGraphic(const bInt& frameId) {
    const auto found = mImportObjects.find(frameId.aValue());
    if (found == mImportObjects.end()) {
        fForgetFacet(frameId);
        return;
    }
    const ImportObjects& objects = found->second;
    // A size of zero or less would give a page with no area, so such an object does not count as a
    // lone graphic.
    const bool one =
        objects.count == 1 && objects.width.aValue() > 0 && objects.height.aValue() > 0;
    const auto facet = mFacets.find(frameId.aValue());
    // A copied facet goes before the imported file: when both are there, the file is not even
    // opened.
    if (one && facet != mFacets.end()) {
        facet->second.lone = true;
        fReplaceSize(frameId, objects.width, objects.height);
        return;
    }
    // Reached with no facet, where this does nothing, or with a facet of a frame that does not
    // hold exactly one sized object, whose work file goes here.
    fForgetFacet(frameId);
    if (!one) {
        return;
    }
    // The file's first bytes tell an EPS file, read whole, from a raster image, read when its
    // image is made.
    std::string bytes;
    std::string_view raster;
    frameEpsGraphic graphic;
    // Only an EPS head is accepted, so a raster file is refused after its first bytes. Its kind
    // has been noted by then, and that is how the branch below tells a raster image from a file of
    // no use.
    const bool eps = readGraphic(objects.firstFile, bytes, [&raster](std::string_view head) {
        raster = frameRasterKind(head);
        return isEpsHead(head);
    });
    if (eps && frameFindEpsGraphic(bytes, graphic)) {
        // The delete lets a second call for the same frame store the new file, as fInsert would
        // keep the old one.
        mLoneEpsFiles.fDelete(frameId);
        mLoneEpsFiles.fInsert(frameId, objects.firstFile);
    } else if (!raster.empty()) {
        // The last value marks the file as not owned. It is the user's own graphic, and
        // fForgetFacet would unlink it if this were true.
        mFacets[frameId.aValue()] = Facet{bString(raster), objects.firstFile, true, false};
    } else {
        return;
    }
    fReplaceSize(frameId, objects.width, objects.height);
}

void frameConvertFrameImages::fForgetFacet(const bInt& frameId) {
    const auto found = mFacets.find(frameId.aValue());
    if (found != mFacets.end()) {
        if (found->second.owned) {
            removeImageWorkFile(found->second.work);
        }
        mFacets.erase(found);
    }
}

// A raster import is found here only until fPrintFrame drops the frame's facet, so a caller that
// needs the file has to ask before printing. An EPS file stays in its table.
const bFile* frameConvertFrameImages::fLoneGraphicFile(const bInt& frameId) const {
    if (mLoneEpsFiles.fLookup(frameId)) {
        return &mLoneEpsFiles.aValue();
    }
    const auto found = mFacets.find(frameId.aValue());
    return found != mFacets.end() && found->second.lone && !found->second.owned
               ? &found->second.work
               : nullptr;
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

// A BitMapDpi of 72 wins over a raster resolution of 150; with a BitMapDpi of 0 the 150 is used.
// When false is returned, dpi is left as it was.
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

// Two lookups in a row: the first finds the current frame's table, the second the name within it.
// Outside an anchor the current ID is 0, and value is left untouched when nothing is found.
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
    // Equal times count as up to date: an image and a document both changed at time 100 give true,
    // an image of time 99 gives false.
    return !now.aNotFound() && !(now.aModTime() < source.aModTime());
}

// True does not mean that an image was made: a work file that cannot be made, a failed cut or a
// failed rename also return true. Call fStartImage before and ask aImageRegenerated after to learn
// whether the image was replaced.
bool frameConvertFrameImages::fPrintFrame(const bFile& mif, const bFile& document,
                                          const bFile& tempFolder, const bFile& image,
                                          const bInt& frameId, double width, double height,
                                          const WorkFileMaker& makeWorkFile, bString& error) {
    if (mLoneEpsFiles.fLookup(frameId)) {
        fWriteEpsPage(mLoneEpsFiles.aValue(), image, width, height, makeWorkFile);
        return true;
    }
    // A lone raster image that does not decode is printed as any other frame.
    const bool rasterPage = fWriteRasterPage(frameId, image, width, height, makeWorkFile);
    // Has to follow fWriteRasterPage, which reads the facet's file. The facet is used up whether
    // or not the page was made, so a second print of the same frame goes through the MIF.
    fForgetFacet(frameId);
    if (rasterPage) {
        return true;
    }
    // Later calls reuse the pass made from the first call's MIF and do not look at their own, so
    // one object serves one document.
    if (!mMifPass) {
        mMifPass = std::make_unique<frameMifPass>(mif);
    }
    if (mMifPass->aFailed() ||
        !makeWorkFile(tempFolder, document.basename(), "mif", false, mTempMifFile)) {
        return true;
    }
    // Set only once makeWorkFile has created the file, so that the destructor can remove it if
    // this method is left before the unlink below.
    mTempMifMade = true;
    bool printed = true;
    bFile work;
    // The pass takes the size in inches, unlike the drawing and page calls, which take points. The
    // PostScript work file is made only after the cut has succeeded, and in the image's own
    // folder, because rename cannot move a file across file systems.
    if (mMifPass->fPassThru(mTempMifFile, frameMifPass::stAFrames, frameId.aValue(), bFloat(width),
                            bFloat(height)) &&
        makeWorkFile(fImageFolder(image), image.basename(), "ps", true, work)) {
        frameCommand& command = frameAppInfo().aCommand();
        // When the print fails, the rest of the condition tries fDrawFrame on the same work file,
        // but not after a cancel and only for a document given as MIF. A drawing that succeeds
        // makes the whole condition false, so control goes on to the rename as after a good print.
        if (!command.fGenerateImageFile(mTempMifFile, work) &&
            (bAppInfo().aAbort() || !frameIsGivenAsMif(document) ||
             !fDrawFrame(tempFolder, frameId, width, height, work))) {
            printed = false;
            error = frameDocumentFailure(document, command.aMessage());
            // A print the user cancelled ends the pass as a cancel the reader sees does; the
            // road logs its text. The reader would see it only at a paragraph still to come.
            mPrintCancelled = bAppInfo().aAbort();
            if (!mPrintCancelled) {
                bAppInfo().fLogMsg(error, 2);
            }
        } else if (::rename(work.aAbsPath().data(), image.aAbsPath().data()) == 0) {
            // The file is now the image. With the name emptied, the removal below does nothing; in
            // the other branches it deletes the unused work file.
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

// Needs the one-page MIF still standing, so fPrintFrame calls it before its unlink. A false return
// may leave the work file partly written, and fPrintFrame then removes it.
bool frameConvertFrameImages::fDrawFrame(const bFile& tempFolder, const bInt& frameId, double width,
                                         double height, const bFile& work) {
    // The one-page MIF made for FrameMaker's print holds the frame and the catalogs, and costs
    // what the frame holds, not the whole document.
    frameMifDrawings drawings;
    std::string text;
    std::string error;
    if (!frameReadGraphicFile(mTempMifFile.aAbsPath().data(), text, kLargestGraphic) ||
        !drawings.fRead(std::move(text), error)) {
        return false;
    }
    // An imported file's path is relative to the MIF, which lies in the temporary folder.
    const bool utf8 = drawings.aUtf8();
    const auto drawImport = [&tempFolder, utf8](std::string_view path, double graphicWidth,
                                                double graphicHeight, std::string& out) {
        if (path.empty()) {
            return false;
        }
        bFile graphic;
        frameConvertDIString(bString(path), graphic, tempFolder, utf8);
        return drawGraphic(graphic, graphicWidth, graphicHeight, out);
    };
    std::string page;
    // Inches become points at 72 to the inch: a frame of 6.5 by 2 inches is drawn as 468 by 144.
    if (!drawings.fPage(frameId.aValue(), width * 72, height * 72, drawImport, page)) {
        return false;
    }
    bOfstream stream;
    return stream.fOpen(work) && stream.fWrite(bString(page)) && stream.fClose();
}

void frameConvertFrameImages::fWriteEpsPage(const bFile& graphicFile, const bFile& image,
                                            double width, double height,
                                            const WorkFileMaker& makeWorkFile) {
    std::string bytes;
    frameEpsGraphic graphic;
    // The file was checked in fFindLoneGraphic, but it is the user's and may have changed since,
    // so it is read and searched again.
    if (!readGraphic(graphicFile, bytes) || !frameFindEpsGraphic(bytes, graphic)) {
        return;
    }
    fWritePage(image, makeWorkFile, [&](bOfstream& page) {
        return page.fWrite(bString(frameEpsPage(graphic, width * 72, height * 72)));
    });
}

bool frameConvertFrameImages::fWriteRasterPage(const bInt& frameId, const bFile& image,
                                               double width, double height,
                                               const WorkFileMaker& makeWorkFile) {
    const auto found = mFacets.find(frameId.aValue());
    if (found == mFacets.end() || !found->second.lone) {
        return false;
    }
    std::string bytes;
    frameRgbImage raster;
    bString missing;
    // The empty test takes the place of the default isEpsHead, which would refuse a raster image.
    // The kind needs no second look, as the facet's name tells the decoder.
    if (!readGraphic(found->second.work, bytes, {}) ||
        !frameDecodeRaster(found->second.name.view(), bytes, raster, missing)) {
        if (!missing.isNull()) {
            bAppInfo().fLogMsg(missing, 2);
        }
        return false;
    }
    // The encoded bytes are done with once the image is decoded. Assigning a new string gives
    // their memory back before the page is written, where clear would usually keep it.
    bytes = std::string();
    fWritePage(image, makeWorkFile, [&](bOfstream& page) {
        return frameWriteRasterPage(
            raster, width * 72, height * 72,
            [&page](std::string_view text) { return page.fWrite(bString(text)); });
    });
    // True once the image has decoded, even if fWritePage could not put the page in place. That
    // failure has been logged, and fPrintFrame must not go on to print the frame another way.
    return true;
}

void frameConvertFrameImages::fWritePage(const bFile& image, const WorkFileMaker& makeWorkFile,
                                         const std::function<bool(bOfstream&)>& write) {
    bFile work;
    if (!makeWorkFile(fImageFolder(image), image.basename(), "ps", true, work)) {
        return;
    }
    bOfstream page;
    // The steps stop at the first failure, and the close counts as one of them, so a page whose
    // last bytes were not written never replaces the image.
    const bool written = page.fOpen(work) && write(page) && page.fClose();
    if (written && ::rename(work.aAbsPath().data(), image.aAbsPath().data()) == 0) {
        work = bFile();
        mImageRegenerated = true;
    } else {
        bApp& app = bAppInfo();
        app.fLogMsg(app.fGenMessage(kMsgConvertCannotCreate, vdtMsg::sfShownPath(image.aAbsPath())),
                    2);
    }
    removeImageWorkFile(work);
    bcFilesChanged();
}

// The reference is to the member, which a call for an image in another folder overwrites, so use
// it before the next call.
const bFile& frameConvertFrameImages::fImageFolder(const bFile& image) {
    bString folder = image.absolutePath();
    // A folder found missing is looked for again: it may have been made since.
    if (mImageFolder.aNotFound() || mImageFolderText != folder) {
        // folder is empty of use after the move, so the path on the next line is built from the
        // member.
        mImageFolderText = std::move(folder);
        mImageFolder = bFile(bPathType::eNative, mImageFolderText, bFile::directory);
    }
    return mImageFolder;
}

// Overwrites the names of any dump before it, so that one must have been ended or abandoned first,
// or its work file would be left behind.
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
        // The result of the write is not looked at here; fEndImageDump asks the stream before it
        // lets the file replace the target.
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
    // Serves both outcomes. After a successful rename the work name is empty and only the state is
    // reset; after a failure the incomplete work file is removed and the target keeps its earlier
    // content.
    fAbandonImageDump();
}

// Can be called with no dump open, as the destructor does: with no work file named, nothing is
// unlinked.
void frameConvertFrameImages::fAbandonImageDump() {
    if (!mImageDumpStream.aFail()) {
        mImageDumpStream.fClose();
    }
    mImageDumpOpen = false;
    removeImageWorkFile(mImageDumpWork);
    mImageDumpTarget = bFile();
}
