// frameMifPass: the one-page MIF writer. To make an image of an anchored frame, FrameMaker prints
// a MIF file that holds nothing but that frame on one page; this writer makes such files from a
// document's MIF. It is made once per document: the constructor runs the preparation filter
// (frameMifPrep) into a reduced MIF of its own beside the document's MIF and works out which
// anchored frames, tables and text rectangles belong to the body text. Each fPassThru then copies
// the reduced MIF to a new file for one requested frame (or table):
//
// - the document's page size becomes 17 by 17 inches;
// - every anchored frame and table anchored in the body text goes, except the requested one and
//   everything inside it;
// - one body page is added, with a small fixed rectangle frame and, after it, the requested
//   frame made unanchored, aligned left and placed at the page's lower left corner with the
//   requested width and height;
// - the body text flows go; the flows in the requested frame's text rectangles stay.
//
// A table request keeps the table in the table catalog with its format aligned left and placed
// at the page top, but places no anchor for it on the page.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "bFloat.h"
#include "bHash.h"
#include "bSet.h"
#include "bString.h"
#include "files/bFile.h"
#include "files/bVBuffer.h"
#include "frameMifCopyFilter.h"
#include "frameMifPassscan.h"

class frameMifPass : public frameMifPassTokens, private frameMifCopyFilter {
  public:
    // The statements being copied and the frame to print are held in memory up to this size
    // before they spill to a work file beside the output.
    static constexpr unsigned long kSpillSize = 32768;
    // The page of the one-page MIF, in inches, wide and high enough for any frame.
    static constexpr double kPageSize = 17.0;

    // Prepares the reduced MIF. A failure only marks the writer failed; see aFailed.
    explicit frameMifPass(const bFile& mif);
    // Removes the reduced MIF, when this writer created it.
    ~frameMifPass();
    frameMifPass(const frameMifPass&) = delete;
    frameMifPass& operator=(const frameMifPass&) = delete;

    // The preparation failed: every fPassThru returns false.
    bool aFailed() const { return mFailed; }

    // Writes `out`, the one-page MIF for the frame (kind stAFrames) or table (kind stTbls) with
    // the MIF id `id`, placed with `width` and `height` in inches. True when the output was
    // written and closed. False, and no output left, when the writer failed, when no frame (no
    // table) has the id, when the output cannot be opened or is the reduced MIF, and when the
    // copy fails. May be called any number of times.
    bool fPassThru(bFile out, MIFToken kind, int id, const bFloat& width, const bFloat& height);

    // The initial delete sets, from the four collections of the preparation: the text
    // rectangles of the dropped pages, and every frame, table and text rectangle anchored in or
    // lying inside them, at any depth.
    void fInitializeOrigDelSets();
    // The current delete sets: the initial ones less the requested object (kind stAFrames or
    // stTbls), the text rectangles inside it and everything anchored in them, at any depth.
    void fSetDelSets(MIFToken kind, int id);

    // The current delete sets, as fSetDelSets left them.
    const bSet& aDeletedRects() const { return mDelRects; }
    const bSet& aDeletedFrames() const { return mDelFrames; }
    const bSet& aDeletedTables() const { return mDelTables; }
    // The reduced MIF's name.
    const bFile& aReducedMif() const { return mTempMif; }

  private:
    // The three kinds of ids that the delete sets hold.
    enum IdKind { eRect, eFrame, eTable };

    // Makes the reduced MIF's name next to the MIF and creates the file exclusively.
    bool fCreateReducedMif(const bFile& mif);
    // Follows the anchors from the ids on the three work lists (by IdKind), each drained in
    // turn until all are empty: `visit(kind, id)` is called for each id reached and returns
    // whether its anchors are to be followed (false for one seen before).
    template <class Visit>
    void fTraverse(std::vector<int> (&work)[3], Visit visit) const;

    int ScanFile();
    int Document();
    int DPageSize();
    int TblCatalog();
    int TblCatalog_TblFormat();
    int TblTitlePgf1();
    int TblTitlePgf1_Pgf();
    int AFrames();
    int Frame(int& id, bool& hasId);
    int TextLine();
    int TextLine_Font();
    // AnchorAlign, FrameType, BRect, ShapeRect, TblAlignment and TblPlacement: copied when
    // `keep` is set, else their value is replaced by `replacement` (which ends with the '>').
    int fValue(bool keep, const bString& replacement);
    int AnchorAlign(bool keep);
    int FrameType(bool keep);
    int BRect(bool keep);
    int ShapeRect(bool keep);
    int TblAlignment(bool keep);
    int TblPlacement(bool keep);
    int TblFormat(bool keep);
    int Element();
    int Tbls();
    int Tbl(int& id, bool& hasId);
    int Page();
    int TextFlow(int& rect);
    int Para(int& rect);
    int ParaLine(int& rect);

    // Copies a statement whose inside is text to `to` (drops it with `drop`), and to `capture`
    // as well when it is given; returns the token after its '>'.
    int fCapture(Destination to, bString* capture, bool drop = false);
    // The body page, with the captured paragraph format and font lines or without them.
    void fWriteBodyPage(bool captured);
    // The page's width and height, each with its inch mark, and the '>' after them.
    bString fPageSize() const;
    // The replacement of a frame's BRect and ShapeRect: its place on the page.
    bString fPlacement() const;

    // Called at the token of a length: reads its unit's code and gives the length in inches.
    void Get_MIFUNIT(bFloat& value);

    bool fIsRequest(MIFToken kind, int id) const { return mKind == kind && mId == id; }

    bool mFailed = false;
    // The preparation's collections: the dropped text rectangles, the frame contents, the table
    // anchors and the text rectangle anchors.
    bSet mDroppedRects;
    bHash mFrameContents;
    bHash mTableAnchors;
    bHash mRectAnchors;
    bSet mOrigDelRects;
    bSet mOrigDelFrames;
    bSet mOrigDelTables;
    bSet mDelRects;
    bSet mDelFrames;
    bSet mDelTables;
    bFile mTempMif;
    MIFToken mKind = tkEndOfInput;
    int mId = 0;
    bFloat mWidth;
    bFloat mHeight;
    // Buffer 2, the frame to print. Buffer 1, the statement being copied (a frame, a table, a
    // text flow), which its caller writes out or drops once it is complete, is the copy rule's
    // spilling buffer (eBuffer); the scanner and the output stream are the copy rule's too.
    std::unique_ptr<bVBuffer> mFrameToPrint;
    bFloat mPageHeight{kPageSize};
    bFloat mPageWidth{kPageSize};
    // The last title paragraph format of the table catalog, and the font of the last text line
    // before the requested frame's ID; both keep their values from request to request.
    bString mPgfText;
    bString mFontText;
    bool mFontCaptureStopped = false;

    // This writer created the reduced MIF (and so may remove it).
    bool mCreatedTemp = false;
    // The request's frame or table was met.
    bool mMatched = false;
};
