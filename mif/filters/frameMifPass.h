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
//
// A document prints its frames one request after the other, and may hold thousands: each request
// must cost what its page holds, not the whole document. The constructor therefore reads the
// reduced MIF once more and splits it into parts: each anchored frame, each table and each text
// flow, as the writer copies them, and the text between them. A request writes its own input
// from the parts it keeps (a dropped flow leaves a stub that says only where it stood) and runs
// the writer over that, so its output is the one the whole reduced MIF would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bFloat.h"
#include "bHash.h"
#include "bSet.h"
#include "bString.h"
#include "files/bFile.h"
#include "files/bVBuffer.h"
#include "filters/frameMifCopyFilter.h"
#include "frameMifPassscan.h"

class frameMifPass : public frameMifPassTokens, private frameMifCopyFilter {
  public:
    // The statements being copied and the frame to print are held in memory up to this size
    // before they spill to a work file beside the output.
    static constexpr unsigned long kSpillSize = 32768;
    // The page of the one-page MIF, in inches, wide and high enough for any frame.
    static constexpr double kPageSize = 17.0;

    // Prepares the reduced MIF and splits it into its parts. A failure only marks the writer
    // failed; see aFailed.
    explicit frameMifPass(const bFile& mif);
    // Removes the reduced MIF and the other work files this writer created.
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
    bool fPassThru(const bFile& out, MIFToken kind, int id, const bFloat& width,
                   const bFloat& height);

    // The initial delete sets, from the four collections of the preparation: the text
    // rectangles of the dropped pages, and every frame, table and text rectangle anchored in or
    // lying inside them, at any depth.
    void fInitializeOrigDelSets();
    // The current delete sets: the initial ones less the requested object (kind stAFrames or
    // stTbls), the text rectangles inside it and everything anchored in them, at any depth.
    // A request decides from the initial sets and what it reaches, without these copies.
    void fSetDelSets(MIFToken kind, int id);

    // The current delete sets, as fSetDelSets left them.
    const bSet& aDeletedRects() const { return mDelRects; }
    const bSet& aDeletedFrames() const { return mDelFrames; }
    const bSet& aDeletedTables() const { return mDelTables; }
    // The reduced MIF's name.
    const bFile& aReducedMif() const { return mTempMif; }
    // The bytes this writer has read from its input files so far (the reduced MIF's preparation
    // not counted): once the parts, then each request's own input.
    std::uint64_t aBytesScanned() const { return mBytesScanned; }

  private:
    // The three kinds of ids that the delete sets hold.
    enum IdKind { eRect, eFrame, eTable };

    // A part of the reduced MIF, as the writer copies it: the text that every request keeps,
    // an anchored frame, a table, or a text flow (its id the text rectangle it lies in).
    enum class PartKind { eText, eFrame, eTable, eFlow };
    // An ID statement of a frame: its value, and the last font captured in the frame before it.
    struct IdMark {
        int id = 0;
        bool fontSeen = false;
        bString font;
    };
    struct Part {
        PartKind kind = PartKind::eText;
        int id = 0;
        bool hasId = false;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        // In the initial delete sets: dropped by every request that does not reach it.
        bool dropped = false;
        // Text: white space and comments only.
        bool blank = false;
        // Frames: their ID statements, the last font captured in the whole frame, and the part
        // of the last frame before it that captured one (-1 for none).
        std::vector<IdMark> ids;
        bool fontSeen = false;
        bString font;
        int fontFrom = -1;
    };
    // Text parts up to this length are looked at for being blank.
    static constexpr std::uint64_t kBlankTextLimit = 4096;

    // The ids a request for the object (kind stAFrames or stTbls) reaches: the object, the text
    // rectangles inside it and everything anchored in them, at any depth (mReached).
    void fReach(MIFToken kind, int id);
    // Whether the current request drops the id: it is in its initial delete set, unreached.
    bool fDeleted(IdKind kind, int id) const;
    // Makes a name in the MIF's folder from its name's `stem` and creates the file exclusively.
    bool fCreateWorkFile(const bFile& folder, const bString& stem, bFile& made);
    // Reads the reduced MIF once into mParts and their bytes (mSplit); false when it cannot.
    bool fSplit();
    // Runs the writer from `input` into `out`: true when the copy was whole and closed. The
    // scanner, the output stream and the two buffers serve every run of the writer (the
    // buffers while the output's folder, where they spill, stays the same).
    bool fRunWriter(const bFile& input, const bFile& out);
    // After the split: which parts the initial delete sets drop, which text is blank, where the
    // first flow and each frame ID stand, and the fonts frames capture. False when the split
    // file cannot be read.
    bool fClassifyParts();
    // Whether the request keeps the part: it is in no initial delete set, or the request
    // reaches it.
    bool fKept(const Part& part) const;
    // The font captured before the requested frame's ID, as a scan of the whole reduced MIF
    // would capture it; kept from the request before when there is none.
    void fSetRequestFont();
    // Writes the request's own input from the parts it keeps (blank text before a part it
    // leaves out goes with that part), and sets the font captured before the requested frame;
    // false when it cannot be written.
    bool fWriteRequestInput();
    // While splitting: the part written to the output since the last one ends here. The text
    // between two parts is ended as a part of its own before each frame, table or flow.
    void fEndPart(Part part);
    // While splitting: ends the text before, then writes `opening` and the statement's body the
    // buffer holds as `part`.
    void fPutPart(const char* opening, Part part);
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
    // The replacement of a frame's BRect and ShapeRect: its place on the page, worked out once
    // per request.
    const bString& fPlacement();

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
    // fPageSize's text, the same for every request; the request's placement, empty until a
    // request needs it; and the body page as it is written.
    bString mPageSizeText;
    bString mPlacementText;
    bString mPageText;
    // The folder the buffers spill to, as the output's absolute path names it.
    bString mBufferFolder;
    // The stream each request's input is written through.
    bOfstream mRequestStream;
    // The last title paragraph format of the table catalog, and the font of the last text line
    // before the requested frame's ID; both keep their values from request to request.
    bString mPgfText;
    bString mFontText;
    bool mFontCaptureStopped = false;

    // This writer created the reduced MIF (and so may remove it).
    bool mCreatedTemp = false;
    // The request's frame or table was met.
    bool mMatched = false;

    // The parts of the reduced MIF and the file that holds their bytes, and the file each
    // request's input is written to; each made by this writer when its name is not empty.
    std::vector<Part> mParts;
    bFile mSplit;
    bFile mRequestInput;
    // The scan splits the reduced MIF (no request, no body page).
    bool mSplitting = false;
    // While splitting: where the current part began in the output, the fonts captured so far,
    // and the ID statements of the frame being read.
    std::uint64_t mPartStart = 0;
    std::uint64_t mFontCaptures = 0;
    std::vector<IdMark>* mFrameIds = nullptr;
    std::uint64_t mFrameFontBase = 0;
    // A request's scan: the font text was set from the parts, and captures nothing.
    bool mFontFixed = false;
    // The ids the current request reaches (by IdKind); the first flow's part (-1 for none); the
    // first ID statement of each frame id (part and mark); the last part that captured a font.
    std::unordered_set<int> mReached[3];
    std::vector<int> mReachWork[3];
    int mFirstFlow = -1;
    std::unordered_map<int, std::pair<std::size_t, std::size_t>> mFirstMark;
    int mLastFont = -1;
    std::vector<char> mCopyBlock;
    std::uint64_t mBytesScanned = 0;
};
