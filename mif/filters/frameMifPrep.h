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
#include "filters/frameMifCopyFilter.h"
#include "frameMifPrepscan.h"

class frameMifPrep : public frameMifPrepTokens, private frameMifCopyFilter {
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
    // The value readers of a word and a string: what stood before the value goes to `text`;
    // the token after it. Numbers are read by the copy rule's Get_MIFNUMBER.
    int Get_MIFWORD(bString& text, bString& word, int& value);
    int Get_MIFSTRING(bString& text, bString& value, bool& read);

    void fDrain(int token);

    Ids mDropped;
    std::map<int, Ids> mFrameContents;
    std::map<int, Anchors> mTableAnchors;
    std::map<int, Anchors> mRectAnchors;
    bFile mMif;
    std::size_t mScannerLimit = frameMifCopyscan::kBufferLimit;
};
