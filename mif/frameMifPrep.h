// frameMifPrep: the frame and table preparation filter, the first stage of turning one anchored
// frame or table of a document into a MIF file of its own. It copies the document's MIF to a
// reduced MIF and records, on the way, where every anchored frame and table is anchored:
//
// - everything outside pages and text flows is kept, and so are reference pages and the text
//   flows that lie on no other page; body, master and hidden pages are dropped, with every text
//   flow whose text rectangle lies on one of them;
// - every numbered paragraph it copies gets a PgfNumFormat holding its number's current text, so
//   a paragraph printed outside its document still shows the number it has there;
// - the numbers of ID, TblID, TextRectID, AFrame and ATbl are written back as plain decimals.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>

#include "bHash.h"
#include "bSet.h"
#include "bString.h"
#include "files/bFile.h"
#include "files/bOfstream.h"
#include "files/bVBuffer.h"
#include "frameMifPrepscan.h"

class frameMifPrep : public frameMifPrepTokens {
  public:
    // The margin the conversion engine gives its image maker around a prepared frame, in
    // inches; the filter itself does not use it.
    static const char* const PageMargin;
    // Pages and text flows are held back in memory up to this size before they spill to a
    // work file beside the output.
    static constexpr unsigned long kSpillSize = 32768;

    explicit frameMifPrep(const bFile& mif);
    ~frameMifPrep();
    frameMifPrep(const frameMifPrep&) = delete;
    frameMifPrep& operator=(const frameMifPrep&) = delete;

    // Copies the MIF to `out` and fills, in every case, the four collections: the dropped text
    // rectangles (bSet of bInt: those of every page but reference pages), the frame contents
    // (bHash, frame id to the bSet of the text rectangles inside the frame at any depth), the
    // table anchors and the text rectangle anchors (bHash, table or text rectangle id to a bPair
    // of the bSets of the frames and of the tables anchored in it). True when all of the MIF was
    // copied and the output written and closed. A copy that fails after the output was opened
    // removes the output.
    bool fPrepPassThru(const bFile& out, bSet& dropped, bHash& frames, bHash& tables, bHash& rects);

    // Lowers the buffer limit of the scanner the next copy makes, for tests.
    void fSetScannerBufferLimit(std::size_t bytes) { mScannerLimit = bytes; }

  private:
    using Ids = std::set<int>;
    struct Anchors {
        Ids frames;
        Ids tables;
    };
    // Where an operation writes: the output, or the spilling buffer of a page or text flow.
    enum Destination { eOutput, eSpill };

    template <class Handle>
    int fCopy(Destination to, bool update, Handle handle, bool* closed = nullptr);

    int ScanFile();
    int AFrames();
    int Frame_Anchored(int& id, bool& hasId, Ids& rects);
    int Tbls();
    int Tbl(int& id, bool& hasId, Anchors& anchors);
    int TblTitle(Anchors& anchors);
    int TblHBodyF(Anchors& anchors);
    int Row(Anchors& anchors);
    int Cell(Anchors& anchors);
    int TblTitleAndCellContent(Anchors& anchors);
    int Notes_Tbl(Anchors& anchors);
    int FNote_Tbl(Anchors& anchors);
    int Para_Tbl(Anchors& anchors);
    int ParaLine_Tbl(Anchors& anchors);
    int Page(int& type, Ids& rects);
    int Frame(Ids& rects);
    int TextRect(Ids& rects);
    int TextFlow(int& rect);
    int Para(int& rect, Anchors& anchors);
    int ParaLine(int& rect, Anchors& anchors);

    // A numbered paragraph's PgfNumString, written with a PgfNumFormat in front of it.
    int fNumString(Destination to);
    // A number statement's value, written back in decimal; `value` and `read` are set only when
    // a number was read. The token after it.
    int fNumber(Destination to, int& value, bool& read);

    // The value readers: what stood before the value goes to `text`; the token after it.
    int Get_MIFNUMBER(bString& text, int& value, bool& read);
    int Get_MIFWORD(bString& text, bString& word, int& value);
    int Get_MIFSTRING(bString& text, bString& value, bool& read);

    int getNext();
    // The scanner's text buffer to a destination, cleared.
    void fFlush(Destination to);
    void fPut(Destination to, const bString& text);
    void fSpillToOutput();
    void fDrain(int token);

    Ids mDropped;
    std::map<int, Ids> mFrameContents;
    std::map<int, Anchors> mTableAnchors;
    std::map<int, Anchors> mRectAnchors;
    std::unique_ptr<frameMifPrepscan> mScanner;
    bFile mMif;
    std::unique_ptr<bOfstream> mOut;
    std::unique_ptr<bVBuffer> mSpill;
    bool mWriteFailed = false;
    std::size_t mScannerLimit = frameMifCopyscan::kBufferLimit;
};
