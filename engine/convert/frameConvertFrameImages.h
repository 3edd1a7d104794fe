// frameConvertFrameImages: what the conversion keeps of a document's anchored frames to make
// their images. While the reader walks the document's AFrames, each frame's size, imported
// graphic, resolutions, layout and object attributes are recorded by its ID; at the frame's
// anchor in the text they describe the image, and a frame whose image must be made is cut out
// of the document's MIF into a one-page MIF and printed by FrameMaker. An SVG facet embedded
// in a by-reference frame is written straight to the frame's image file.
//
// The per-frame tables keep the first value stored for a frame (fInsert never replaces), so a
// frame with several imported objects is described by its first; only a by-reference frame's
// size is replaced, by its imported object's.
//
// The conversion pass drives it from its frame hooks and keeps what is its own: the styles,
// the macros the frame publishes, the records of the document's generated files and the making
// of work files, which it lends for a print or hands over once made.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>

#include "bFloat.h"
#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "files/bOfstream.h"
#include "frameMifTokens.h"

class frameMifPass;

class frameConvertFrameImages {
  public:
    // Makes a new work file in `folder` from the stem and extension, created exclusively:
    // private, or (`output`) as readable as any output file, since it becomes one. False after
    // the failure is logged.
    using WorkFileMaker = std::function<bool(const bFile& folder, const bString& stem,
                                             const bString& extension, bool output, bFile& file)>;

    frameConvertFrameImages();
    frameConvertFrameImages(const frameConvertFrameImages&) = delete;
    frameConvertFrameImages& operator=(const frameConvertFrameImages&) = delete;
    // A read that ended inside an image dump, or a print, leaves no work file behind.
    ~frameConvertFrameImages();

    // What the AFrames statement tells of each frame, by its ID. The imported graphic's file
    // is relative to the document; sizes are in inches.
    bool fHasImportFile(const bInt& frameId) const { return mFrameImportFiles.fContains(frameId); }
    void fRecordImportFile(const bInt& frameId, const bFile& file);
    void fRecordBitmapDpi(const bInt& frameId, const bInt& dpi);
    void fRecordRasterDpi(const bInt& frameId, const bFloat& dpi);
    void fRecordSize(const bInt& frameId, const bFloat& width, const bFloat& height);
    // A frame that only references its graphic shows it at the graphic's size.
    void fReplaceSize(const bInt& frameId, const bFloat& width, const bFloat& height);
    // The frame's "display" and "align" by its FrameType; `anchorAlignment` is the alignment
    // word of its AnchorAlign, which the types that float or stand apart in the text take.
    void fRecordLayout(const bInt& frameId, frameMifTokens::MIFKeyword frameType,
                       const bString& anchorAlignment);
    // An object attribute of the frame; a later value of the same name replaces the earlier.
    void fSetObjectAttribute(const bInt& frameId, const bString& name, const bString& value);
    // One imported object of the frame, of that size: a frame counts its imported objects and
    // keeps the first one's size.
    void fRecordImportObject(const bInt& frameId, const bFloat& width, const bFloat& height);
    // The file of the frame's first imported graphic, absolute (fRecordImportFile keeps it
    // relative to the document).
    void fRecordImportPath(const bInt& frameId, const bFile& file);
    // A raster facet (frameIsRasterFacet) of a frame's first imported object, in a document
    // given as MIF: fTakesFacet tells whether the frame has no imported object yet and no
    // facet noted; fNoteFacet notes the facet's name, which is enough to size the frame's
    // image; when the image is to be made, fOpenFacetDump keeps the facet's bytes in `work`, a
    // work file, while the reader decodes them (false when it cannot be opened), and the data
    // and the end follow. A frame keeps its first facet up to the end of the frame.
    bool fTakesFacet(const bInt& frameId) const;
    void fNoteFacet(const bInt& frameId, const bString& facet);
    bool fOpenFacetDump(const bInt& frameId, const bFile& work);
    void fFacetDumpData(const bString& data);
    void fEndFacetDump();
    // At the end of a frame of a document given as MIF that holds nothing but imported objects:
    // when it holds exactly one, and that one is an encapsulated PostScript file, or a raster
    // image (GIF, PNG, JPEG, BMP or TIFF) copied into the document or imported from a file, the
    // frame's image is the graphic alone at the graphic's size, made from the graphic itself
    // (frameEpsPage, frameRasterGraphic) instead of from FrameMaker's print. The facet kept for
    // any other frame is dropped.
    void fFindLoneGraphic(const bInt& frameId);
    // Drops the facet kept for the frame, if any.
    void fForgetFacet(const bInt& frameId);
    // The imported file of a frame that fFindLoneGraphic found to show it alone; null for any
    // other frame, and for an image copied into the document.
    const bFile* fLoneGraphicFile(const bInt& frameId) const;

    // What was recorded of a frame; null when nothing was.
    const bFile* fImportFile(const bInt& frameId) const;
    const bFloat* fWidth(const bInt& frameId) const;
    const bFloat* fHeight(const bInt& frameId) const;
    const bHashbStringbString* fLayout(const bInt& frameId) const;
    // The resolution the frame's imported graphic states: its BitMapDpi unless 0, else its
    // raster resolution when above 0, as text; false when neither is usable.
    bool fBestDpi(const bInt& frameId, bString& dpi) const;

    // The anchored frame being converted: set for the span of its anchor, 0 outside, so that
    // the macros that ask for an image's size or object attributes see that frame.
    void fEnterFrame(const bInt& frameId) { mCurrentFrameId = frameId; }
    void fLeaveFrame() { mCurrentFrameId = bInt(0); }
    const bInt& aCurrentFrameId() const { return mCurrentFrameId; }
    // The current frame's object attribute of the name; false when it has none.
    bool fObjectAttribute(const bString& name, bString& value) const;

    // Whether the image file exists and is not older than the document: made since the
    // document last changed.
    static bool sfUpToDate(const bFile& image, const bFile& document);

    // Printing a frame. fStartImage begins the image step of one anchored frame;
    // aImageRegenerated tells whether its print put new PostScript under the image since.
    void fStartImage() { mImageRegenerated = false; }
    bool aImageRegenerated() const { return mImageRegenerated; }
    // Cuts frame `frameId` out of `mif` (the document's MIF, read once for all its frames)
    // into a one-page MIF work file in `tempFolder`, and has FrameMaker print that into a work
    // file beside `image`, which replaces the image once the print succeeded. Nothing is made
    // when the MIF cannot be read or a work file cannot be made. A document given as MIF
    // whose frame FrameMaker cannot print has it drawn here instead, when it can be
    // (fDrawFrame). False only when the print request failed and no drawing stood in:
    // `error` is then FrameMaker's message about `document`, logged at level 2 unless the
    // user cancelled. The page of a frame that fFindLoneGraphic found is written without
    // FrameMaker, `width` by `height` inches.
    bool fPrintFrame(const bFile& mif, const bFile& document, const bFile& tempFolder,
                     const bFile& image, const bInt& frameId, double width, double height,
                     const WorkFileMaker& makeWorkFile, bString& error);
    // A print ended at the user's cancel: the conversion fails as at a cancel the reader sees.
    bool aPrintCancelled() const { return mPrintCancelled; }
    // The one-page MIF of the frame being printed; no name until a frame is printed.
    const bFile& aTempMifFile() const { return mTempMifFile; }

    // An image dump written to `target` through the work file `work`, made beside it, which
    // replaces the target only once the dump is complete. A work file that cannot be opened
    // is removed and the dump's data dropped.
    void fOpenImageDump(const bFile& work, const bFile& target);
    void fImageDumpData(const bString& data);
    void fEndImageDump();
    // Closes the open image dump, if any, and removes its work file.
    void fAbandonImageDump();

  private:
    // The pass's tests set the state the hooks would build through these.
    friend struct frameConvertPassProbe;

    // The folder of the image, as a value: the frames of a document share it, so it is made
    // from its text once (a status read, the path resolved) and kept while the text stays.
    const bFile& fImageFolder(const bFile& image);
    // Draws the frame from its one-page MIF (mTempMifFile, in `tempFolder`) into the work file
    // `work`, `width` by `height` inches, where FrameMaker could not print it
    // (frameMifDrawing); false when it cannot be drawn here.
    bool fDrawFrame(const bFile& tempFolder, const bInt& frameId, double width, double height,
                    const bFile& work);
    // Writes the page of the lone EPS graphic through a work file beside `image`, which then
    // replaces the image. Nothing is made when the graphic can no longer be read.
    void fWriteEpsPage(const bFile& graphic, const bFile& image, double width, double height,
                       const WorkFileMaker& makeWorkFile);
    // Writes the page of the frame's lone raster image the same way; false, with nothing made,
    // when the facet does not decode.
    bool fWriteRasterPage(const bInt& frameId, const bFile& image, double width, double height,
                          const WorkFileMaker& makeWorkFile);
    // Writes a page through a work file beside `image`, which then replaces the image; a page
    // that cannot be written or put in place is logged.
    void fWritePage(const bFile& image, const WorkFileMaker& makeWorkFile,
                    const std::function<bool(bOfstream&)>& write);

    bHashbIntbFile mFrameImportFiles;
    // What fFindLoneGraphic asks of a frame's imported objects.
    struct ImportObjects {
        int count = 0;
        bFloat width;
        bFloat height;
        bFile firstFile;
    };
    std::unordered_map<int, ImportObjects> mImportObjects;
    // The frames whose image is made from their lone EPS graphic, with the graphic's file.
    bHashbIntbFile mLoneEpsFiles;
    // A raster image: a facet noted, with the work file that keeps its bytes (none when they
    // are not kept), or an imported file, which is the user's (not `owned`); and whether its
    // frame's image is made from it.
    struct Facet {
        bString name;
        bFile work;
        bool lone = false;
        bool owned = true;
    };
    std::unordered_map<int, Facet> mFacets;
    // The facet being decoded into its work file, with its frame and the bytes written so far.
    bool mFacetDumpOpen = false;
    int mFacetDumpFrame = 0;
    bFile mFacetDumpWork;
    std::size_t mFacetDumpBytes = 0;
    bOfstream mFacetDumpStream;
    // The PostScript files that replace frames' graphics: none, since the system's own
    // statement that names one (RAZImportPSFile) is read for nothing.
    bHashbIntbFile mFramePSFiles;
    bHashbIntbInt mFrameBitmapDpi;
    bHashbIntbFloat mFrameRasterDpi;
    bHashbIntbFloat mFrameWidths;
    bHashbIntbFloat mFrameHeights;
    bHashbIntbHbSbS mFrameElements;
    // Object attributes by frame ID.
    bHashbIntbHbSbS mObjectAttrs;
    bInt mCurrentFrameId;
    // The one-page MIF extractor, made by the first frame that needs a new image.
    std::unique_ptr<frameMifPass> mMifPass;
    // The one-page MIF of the frame being printed: named when a frame image makes it, not at
    // set-up, where a name chosen would only be chosen afresh (a status read) before any use.
    bFile mTempMifFile;
    // The file under mTempMifFile was made here and still stands: only then is it removed
    // (a name chosen only may be someone else's by now).
    bool mTempMifMade = false;
    // fImageFolder's folder and the text it was made from.
    bString mImageFolderText;
    bFile mImageFolder;
    bool mImageRegenerated = false;
    bool mPrintCancelled = false;
    bool mImageDumpOpen = false;
    bOfstream mImageDumpStream;
    // The open image dump's work file and the output file it replaces once complete.
    bFile mImageDumpWork;
    bFile mImageDumpTarget;
};
