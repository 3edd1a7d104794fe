// The frame hooks: while the reader walks the document's AFrames, each frame's size, imported
// graphic, resolutions and layout are recorded by its ID; at the frame's anchor in the text
// these become the macros "REFFILE", "BESTDPI" and "IMAGETAG" for the image step (fPrint).
//
// The per-frame tables keep the first value stored for a frame (fInsert never replaces), so a
// frame with several imported objects is described by its first; only a by-reference frame's
// size is replaced, by its imported object's.
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertPass.h"
#include "files/bcFileRelative.h"
#include "frameDIString.h"
#include "frameScanInfo.h"
#include "vdtFile.h"
#include "vdtFileSet.h"
#include "vdtStyle_Data.h"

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

constexpr FrameLayout kLayouts[] = {
    {T::kwLeft, "block", "left"},         {T::kwRight, "block", "right"},
    {T::kwInline, "inline", ""},          {T::kwRunIntoParagraph, "float", nullptr},
    {T::kwTop, "block", nullptr},         {T::kwBottom, "block", nullptr},
    {T::kwNotAnchored, "block", nullptr}, {T::kwBelow, "block", nullptr},
    {T::kwNear, "block", nullptr},        {T::kwFar, "block", nullptr},
    {T::kwInside, "block", nullptr},      {T::kwOutside, "block", nullptr},
};

}  // namespace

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

void frameConvertPass::Frame_End(int frameId, bool, MIFKeyword frameType, MIFKeyword anchorAlign) {
    // A frame type the table does not know has no layout: both attributes empty.
    const char* display = "";
    bString align;
    for (const FrameLayout& known : kLayouts) {
        if (known.type == frameType) {
            display = known.display;
            align =
                known.align != nullptr ? bString(known.align) : sfAlignmentWord(anchorAlign, "");
            break;
        }
    }
    bHashbStringbString layout;
    layout.fInsert(bString("display"), bString(display));
    layout.fInsert(bString("align"), align);
    mFrameElements.fInsert(bInt(frameId), layout);
    fSetSystemValue("IMAGETAG", bString(), true);
}

void frameConvertPass::ImportObject_ImportObFileDI(const bString& path, int frameId, int) {
    if (mDocument == nullptr || mFrameImportFiles.fContains(bInt(frameId))) {
        return;
    }
    // The path is relative to the MIF, which lies in the temporary folder; it is decoded as the
    // scan decodes it.
    bFile graphic;
    frameConvertDIString(path, graphic, mTempFolder, aMIFTextUTF8());
    bFile relative;
    bcMakeRelative(mDocument->FileInfo(), graphic, relative);
    mFrameImportFiles.fInsert(bInt(frameId), relative);
}

void frameConvertPass::ImportObject_ImportObFile(const bString&, int) {}

void frameConvertPass::RAZImportPSFile(const bString&, int) {}

void frameConvertPass::TextRect_ShapeRect(int, const bFloat&, const bFloat&, const bFloat&,
                                          const bFloat&) {}

void frameConvertPass::ImportObject_BitMapDpi(int frameId, int dpi) {
    mFrameBitmapDpi.fInsert(bInt(frameId), bInt(dpi));
}

void frameConvertPass::ImportObject_RasterDpi(int frameId, const bFloat& dpi) {
    mFrameRasterDpi.fInsert(bInt(frameId), dpi);
}

void frameConvertPass::ShapeRect(int frameId, const bFloat& width, const bFloat& height) {
    mFrameWidths.fInsert(bInt(frameId), width);
    mFrameHeights.fInsert(bInt(frameId), height);
}

void frameConvertPass::ImportObject_ShapeRect(int frameId, const bFloat& width,
                                              const bFloat& height) {
    bString key;
    bFile file;
    const vdtStyle_Data* style = nullptr;
    bool svg = false;
    // A frame that only references its graphic shows the graphic at the graphic's size; a
    // rasterised frame keeps its own.
    if (!fConvertedFrame(frameId, key, file, style) || !fFrameByReference(*style, svg)) {
        return;
    }
    mFrameWidths.fDelete(bInt(frameId));
    mFrameHeights.fDelete(bInt(frameId));
    mFrameWidths.fInsert(bInt(frameId), width);
    mFrameHeights.fInsert(bInt(frameId), height);
}

void frameConvertPass::ParaLine_AFrame(int frameId) {
    mCurrentFrameId = bInt(frameId);
    if (fTextIsContent() && fContentShown()) {
        bApp& app = bAppInfo();
        app.fStartProgress(1);
        const bInt id(frameId);
        if (mFrameImportFiles.fLookup(id)) {
            fSetFileMacro("REFFILE", mFrameImportFiles.aValue());
        }
        const bString bestDpi("BESTDPI");
        const bool hasBestDpi = mSystemValues.fLookup(bestDpi);
        const bString savedDpi = hasBestDpi ? mSystemValues.aValue() : bString();
        if (hasBestDpi) {
            if (mFrameBitmapDpi.fLookup(id) && mFrameBitmapDpi.aValue().aValue() != 0) {
                fSetSystemValue("BESTDPI", sfDecimal(mFrameBitmapDpi.aValue().aValue()), true);
            } else if (mFrameRasterDpi.fLookup(id) && mFrameRasterDpi.aValue().aValue() > 0) {
                bString text;
                mFrameRasterDpi.aValue().fAsString(text);
                fSetSystemValue("BESTDPI", text, true);
            }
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
    mCurrentFrameId = bInt(0);
}
