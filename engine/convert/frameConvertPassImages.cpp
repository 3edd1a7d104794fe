// Anchored frames as images. At each anchor fPrint records the image's attributes, has
// FrameMaker print the frame to PostScript when the frame's style makes images and the image is
// missing or older than the document, and expands the frame's style; an SVG facet embedded in a
// by-reference frame is written straight to the frame's output file.
//
// A generated-file record of an anchored frame holds its file relative to the output folder:
// every use of the file on disk goes through fImageOnDisk. New files are written to a work file
// beside their target and renamed over it only once complete, so a failed print or a read that
// ends inside a dump never leaves a half-made image that would later pass for an up-to-date one.
#include <sys/stat.h>
#include <unistd.h>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "files/bcFileOperations.h"
#include "image/frameRasterGraphic.h"
#include "naming/vdtSplitFilesInfo.h"
#include "naming/vdtpInsideFolder.h"
#include "project/vdtFileSet.h"
#include "read/frameGivenAsMif.h"
#include "styles/vdtStyle_Data.h"
#include "tokens/vdtMessages.h"

namespace {

// The integer part of a size in pixels. A product out of all reason (a malformed resolution or
// size) gives 0 rather than an unrepresentable number.
long long pixels(double dpi, double inches) {
    const double product = dpi * inches;
    return product > -1e15 && product < 1e15 ? static_cast<long long>(product) : 0;
}

}  // namespace

bool frameConvertPass::fImageOnDisk(const bFile& recorded, bFile& out) const {
    // A record without a name would resolve to the output folder itself.
    if (recorded.aPath().isNull()) {
        return false;
    }
    out = bFile(sfFolder(mFolders, kOutputFolder), bPathType::eNative, recorded.aPath(),
                recorded.aType());
    // Nor is a folder ever an image (a record placed in no graphics folder names the output
    // folder itself).
    struct stat status;
    if (out.aAbsPath().isNull() ||
        (::stat(out.aAbsPath().data(), &status) == 0 && S_ISDIR(status.st_mode))) {
        return false;
    }
    // An image is written in the graphics folder, or in the output folder where a record places
    // it there; a record that leads elsewhere is refused.
    if (!vdtpLiesInside(out, sfFolder(mFolders, kGraphicsFolder)) &&
        !vdtpLiesInside(out, sfFolder(mFolders, kOutputFolder))) {
        bApp& app = bAppInfo();
        app.fLogMsg(app.fGenMessage(kMsgConvertNameRefused, vdtMsg::sfShownPath(out.aAbsPath())),
                    2);
        return false;
    }
    return true;
}

bool frameConvertPass::fPrint(const vdtFSToken& category, const bInt& frameId, const bInt& key) {
    mFrameImages.fStartImage();
    if (mDocument == nullptr) {
        return true;
    }
    const bString keyText = sfDecimal(key.aValue());
    vdtExternFiles_Entry* table = mDocument->ExternFiles().fEntry(category);
    if (table == nullptr || !table->Hash().fLookup(keyText)) {
        return true;
    }
    vdtExternFile_Data& entry = table->Hash().fValue();
    bInt position;
    mDocument->fGetFilePositionFromKey(category, keyText, position);
    // A fresh value: the image is judged by the file's status now.
    const bFile file(sfRecordFile(entry));
    const bool isDos = entry.UseDOSFileInfo().aValue() != 0;
    vdtSplitFilesInfo& names = mProject.SplitFilesInfo();

    bString mapName;
    bString mapData;
    entry.fGenerateMapAttrs(mProject, mapName, mapData);
    names.fSetVolatileAttribute(file, isDos, "mapname", mapName);
    names.fSetVolatileAttribute(file, isDos, "mapdata", mapData);

    entry.aNumber = frameId.aValue();
    if (const bFloat* width = mFrameImages.fWidth(frameId)) {
        entry.aWidth = width->aValue();
    }
    if (const bFloat* height = mFrameImages.fHeight(frameId)) {
        entry.aHeight = height->aValue();
    }

    if (mSystemValues.fLookup(bString("BESTDPI"))) {
        const bString bestDpi = mSystemValues.aValue();
        bString dpiText;
        bool own = false;
        if (!names.fGetAttribute(file, isDos, "dpi", dpiText, own)) {
            dpiText = bestDpi;
            names.fSetVolatileAttribute(file, isDos, "dpi", dpiText);
        }
        const double dpi = bFloat(dpiText).aValue();
        const struct {
            const char* name;
            double inches;
        } sizes[] = {{"width", entry.aWidth}, {"height", entry.aHeight}};
        for (const auto& size : sizes) {
            bString present;
            if (!names.fGetAttribute(file, isDos, size.name, present, own)) {
                names.fSetVolatileAttribute(file, isDos, size.name,
                                            sfDecimal(pixels(dpi, size.inches)));
            }
        }
    }

    if (const bHashbStringbString* layout = mFrameImages.fLayout(frameId)) {
        for (const char* name : {"display", "align"}) {
            if (layout->fLookup(bString(name))) {
                names.fSetVolatileAttribute(file, isDos, name, layout->aValue());
            }
        }
    }

    bool printed = true;
    if (!mPreConvert && mProject.Options().GenerationList().fContainsToken(category.aToken())) {
        printed = fPrintFrame(category, position, file, frameId, entry.aWidth, entry.aHeight);
    }

    // The frame's markup, around no content; "FILE" names the image meanwhile, and the image
    // actions are allowed only when new PostScript stands under it (aImageRegenerated).
    const bString empty;
    if (fCheckForElements()) {
        const bool pushed =
            mFrameElementTags.fLookup(frameId) && mFrameElementAttributes.fLookup(frameId);
        const bString element = pushed ? mFrameElementTags.aValue() : bString();
        if (pushed) {
            fPushElement(element, CurPgfTag(), mFrameElementAttributes.aValue());
        }
        fAppendExternFilesPrivate(category, keyText, empty, nullptr);
        if (pushed) {
            fPopElement(element);
        }
    } else {
        fAppendExternFiles(category, keyText, empty, mRunContent);
    }
    if (!mPreConvert) {
        fReportMissingImage(category, position, file);
    }
    return printed;
}

void frameConvertPass::fReportMissingImage(const vdtFSToken& category, const bInt& position,
                                           const bFile& file) const {
    bString styleName;
    const vdtStyle_Data& style = mDocument->fTranslateFiles(category, position, styleName);
    bool svg = false;
    bFile image;
    // Nothing of the system writes a by-reference frame's image: its style copies it there or
    // the user places it. Once the style has had its say, a page that names a file that is
    // not there is worth a word.
    if (!fFrameByReference(style, svg) || !fImageOnDisk(file, image) || !image.aNotFound()) {
        return;
    }
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(kMsgConvertImageMissing, vdtMsg::sfShownPath(image.basename()),
                                vdtMsg::sfShownPath(mDocument->FileInfo().basename())),
                1);
}

bool frameConvertPass::fPrintFrame(const vdtFSToken& category, const bInt& position,
                                   const bFile& file, const bInt& frameId, double width,
                                   double height) {
    bString styleName;
    const vdtStyle_Data& style = mDocument->fTranslateFiles(category, position, styleName);
    fSetCurrentStyle(category, styleName);
    bFile image;
    // An image made from the frame's lone imported file is made again when the file changed.
    const bFile* graphic = mFrameImages.fLoneGraphicFile(frameId);
    if (!fFramePrinted(style) || !fImageOnDisk(file, image) ||
        (frameConvertFrameImages::sfUpToDate(image, mDocument->FileInfo()) &&
         (graphic == nullptr || frameConvertFrameImages::sfUpToDate(image, *graphic)))) {
        return true;
    }
    bString error;
    const auto makeWorkFile = [this](const bFile& folder, const bString& stem,
                                     const bString& extension, bool output, bFile& made) {
        return fMakeWorkFileIn(folder, stem, extension, output, made);
    };
    if (mFrameImages.fPrintFrame(mDocument->TempFile(), mDocument->FileInfo(), mTempFolder, image,
                                 frameId, width, height, makeWorkFile, error)) {
        return true;
    }
    mError = error;
    return false;
}

void frameConvertPass::ImportImageDump_Begin() {
    mFrameImages.fAbandonImageDump();
    bString key;
    bFile file;
    const vdtStyle_Data* style = nullptr;
    bool svg = false;
    bFile target;
    if (mPreConvert || !fConvertedFrame(mFrameID.aValue(), key, file, style) ||
        !fFrameByReference(*style, svg) || !svg || !fImageOnDisk(file, target) ||
        frameConvertFrameImages::sfUpToDate(target, mDocument->FileInfo())) {
        return;
    }
    const bFile folder(bPathType::eNative, target.absolutePath(), bFile::directory);
    bFile work;
    if (fMakeWorkFileIn(folder, target.basename(), "svg", true, work)) {
        mFrameImages.fOpenImageDump(work, target);
    }
}

void frameConvertPass::ImportImageDump_Data(const bString& data) {
    mFrameImages.fImageDumpData(data);
}

void frameConvertPass::ImportImageDump_End() {
    mFrameImages.fEndImageDump();
}

bool frameConvertPass::ImportFacetDump_Begin(const bString& facet) {
    // A raster image that may turn out to be its frame's lone graphic is noted, and its bytes
    // kept when its image is due: the frame's end decides.
    const bInt frameId(mFrameID.aValue());
    bString key;
    bFile file;
    const vdtStyle_Data* style = nullptr;
    if (!frameIsRasterFacet(facet.view()) || !mFrameImages.fTakesFacet(frameId) ||
        !fConvertedFrame(frameId.aValue(), key, file, style) || !fFramePrinted(*style) ||
        !frameIsGivenAsMif(mDocument->FileInfo())) {
        return false;
    }
    mFrameImages.fNoteFacet(frameId, facet);
    bFile image;
    if (mPreConvert || !fImageOnDisk(file, image) ||
        frameConvertFrameImages::sfUpToDate(image, mDocument->FileInfo())) {
        return false;
    }
    bString extension(facet);
    extension.toLower();
    bFile work;
    return fMakeWorkFileIn(mTempFolder, mDocument->FileInfo().basename(), extension, false, work) &&
           mFrameImages.fOpenFacetDump(frameId, work);
}

void frameConvertPass::ImportFacetDump_Data(const bString& data) {
    mFrameImages.fFacetDumpData(data);
}

void frameConvertPass::ImportFacetDump_End() {
    mFrameImages.fEndFacetDump();
}
