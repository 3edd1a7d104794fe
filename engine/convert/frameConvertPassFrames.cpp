// The frame hooks: while the reader walks the document's AFrames, each frame's size, imported
// graphic, resolutions and layout are recorded by its ID (in mFrameImages, which keeps a
// frame's first values); at the frame's anchor in the text these become the macros "REFFILE",
// "BESTDPI" and "IMAGETAG" for the image step (fPrint).
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"
#include "read/frameDIString.h"
#include "read/frameGivenAsMif.h"
#include "scaninfo/frameScanInfo.h"
#include "styles/vdtStyle_Data.h"

bool frameConvertPass::fFrameByReference(const vdtStyle_Data& style, bool& svg) {
    bString byReference;
    bString device;
    bString extension;
    style.Props().fGetProp("raz:import-by-reference", byReference);
    style.Props().fGetProp("raz:device", device);
    style.Props().fGetProp("raz:extension", extension);
    svg = extension.fIsEqualIgnoreCase(bString("svg"));
    return byReference.fIsEqualIgnoreCase(bString("true")) && device.isNull();
}

bool frameConvertPass::fFramePrinted(const vdtStyle_Data& style) {
    bString byReference;
    bString device;
    style.Props().fGetProp("raz:import-by-reference", byReference);
    style.Props().fGetProp("raz:device", device);
    return !byReference.fIsEqualIgnoreCase(bString("true")) && !device.isNull();
}

bool frameConvertPass::fConvertedFrame(int frameId, bString& key, bFile& file,
                                       const vdtStyle_Data*& style) {
    if (mDocument == nullptr || mScanInfo == nullptr ||
        !mScanInfo->FrameUniques().fLookup(bInt(frameId))) {
        return false;
    }
    key = sfDecimal(mScanInfo->FrameUniques().aValue().aValue());
    const vdtFSToken category(vdtFSToken::eAnchoredFrames);
    const vdtExternFiles_Entry* frames = mDocument->ExternFiles().fEntry(category);
    if (!mScanInfo->UsedFrameNames().fContains(key) || frames == nullptr ||
        !frames->Hash().fLookup(key)) {
        return false;
    }
    file = sfRecordFile(frames->Hash().fValue());
    bInt position;
    mDocument->fGetFilePositionFromKey(category, key, position);
    bString styleName;
    style = &mDocument->fTranslateFiles(category, position, styleName);
    return true;
}

void frameConvertPass::Frame_Unique(int, int unique) {
    fSetSystemValue("IMAGETAG", sfDecimal(unique), true);
}

void frameConvertPass::Frame_End(int frameId, bool hasObjects, MIFKeyword frameType,
                                 MIFKeyword anchorAlign) {
    mFrameImages.fRecordLayout(bInt(frameId), frameType, sfAlignmentWord(anchorAlign, ""));
    // No FrameMaker prints the frames of a document given as MIF; one that shows a single
    // EPS graphic or raster image and nothing else can be shown without it.
    bString key;
    bFile file;
    const vdtStyle_Data* style = nullptr;
    if (!hasObjects && fConvertedFrame(frameId, key, file, style) && fFramePrinted(*style) &&
        frameIsGivenAsMif(mDocument->FileInfo())) {
        mFrameImages.fFindLoneGraphic(bInt(frameId));
    } else {
        mFrameImages.fForgetFacet(bInt(frameId));
    }
    fSetSystemValue("IMAGETAG", bString(), true);
}

void frameConvertPass::ImportObject_ImportObFileDI(const bString& path, int frameId, int) {
    if (mDocument == nullptr || mFrameImages.fHasImportFile(bInt(frameId))) {
        return;
    }
    // The path is relative to the MIF, which lies in the temporary folder; it is decoded as the
    // scan decodes it.
    bFile graphic;
    frameConvertDIString(path, graphic, mTempFolder, aMIFTextUTF8());
    bFile relative;
    bcMakeRelative(mDocument->FileInfo(), graphic, relative);
    mFrameImages.fRecordImportFile(bInt(frameId), relative);
    mFrameImages.fRecordImportPath(bInt(frameId), graphic);
}

void frameConvertPass::ImportObject_ImportObFile(const bString&, int) {}

void frameConvertPass::RAZImportPSFile(const bString&, int) {}

void frameConvertPass::TextRect_ShapeRect(int, const bFloat&, const bFloat&, const bFloat&,
                                          const bFloat&) {}

void frameConvertPass::ImportObject_BitMapDpi(int frameId, int dpi) {
    mFrameImages.fRecordBitmapDpi(bInt(frameId), bInt(dpi));
}

void frameConvertPass::ImportObject_RasterDpi(int frameId, const bFloat& dpi) {
    mFrameImages.fRecordRasterDpi(bInt(frameId), dpi);
}

void frameConvertPass::ShapeRect(int frameId, const bFloat& width, const bFloat& height) {
    mFrameImages.fRecordSize(bInt(frameId), width, height);
}

void frameConvertPass::ImportObject_ShapeRect(int frameId, const bFloat& width,
                                              const bFloat& height) {
    mFrameImages.fRecordImportObject(bInt(frameId), width, height);
    bString key;
    bFile file;
    const vdtStyle_Data* style = nullptr;
    bool svg = false;
    // A frame that only references its graphic shows the graphic at the graphic's size; a
    // rasterised frame keeps its own.
    if (!fConvertedFrame(frameId, key, file, style) || !fFrameByReference(*style, svg)) {
        return;
    }
    mFrameImages.fReplaceSize(bInt(frameId), width, height);
}

void frameConvertPass::ParaLine_AFrame(int frameId) {
    mFrameImages.fEnterFrame(bInt(frameId));
    if (fTextIsContent() && fContentShown()) {
        bApp& app = bAppInfo();
        app.fStartProgress(1);
        const bInt id(frameId);
        if (const bFile* graphic = mFrameImages.fImportFile(id)) {
            fSetFileMacro("REFFILE", *graphic);
        }
        const bString bestDpi("BESTDPI");
        const bool hasBestDpi = mSystemValues.fLookup(bestDpi);
        const bString savedDpi = hasBestDpi ? mSystemValues.aValue() : bString();
        bString dpi;
        if (hasBestDpi && mFrameImages.fBestDpi(id, dpi)) {
            fSetSystemValue("BESTDPI", dpi, true);
        }
        if (mScanInfo != nullptr && mScanInfo->FrameUniques().fLookup(id)) {
            const bInt unique = mScanInfo->FrameUniques().aValue();
            fSetSystemValue("IMAGETAG", sfDecimal(unique.aValue()), true);
            if (!app.fUpdateAbort()) {
                fPrint(vdtFSToken(vdtFSToken::eAnchoredFrames), id, unique);
            }
            fSetSystemValue("IMAGETAG", bString(), true);
        }
        fSetSystemValue("BESTDPI", savedDpi, true);
        fSetFileMacro("REFFILE", bFile());
        app.fEndProgress();
    }
    mFrameImages.fLeaveFrame();
}
