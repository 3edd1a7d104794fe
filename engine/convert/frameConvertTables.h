// frameConvertTables: what the conversion keeps of a document's tables, from the reading of
// its Tbls statement to the anchors in the text that expand them. The table catalog's and each
// table's alignment; while a text table is read, its buffers (table, row, cell), the counters
// and straddles that place each cell in its columns, the row's condition tags and the sink of
// its title; and the work files (text, title, notes) each table keeps under its Unique until
// its anchor has written it.
//
// The conversion pass drives it from its table hooks and keeps what is its own: the output
// stack the buffers are pushed on, the styles expanded over them and the making of work files,
// which it hands over here once made. Nothing here writes output or logs.
#pragma once

#include <unordered_set>

#include "bFloat.h"
#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "convert/frameOnDemandBuffer.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "files/bOfstream.h"
#include "files/bVBuffer.h"
#include "frameMifTokens.h"
#include "scaninfo/frameTableTail.h"

class vdtStyle_Data;

class frameConvertTables {
  public:
    // The work files a table keeps: its text, its title and the notes its cells referenced.
    enum FileKind { kTableFile, kTitleFile, kNotesFile };

    // The buffers spill into `folder`, which must outlive this object.
    explicit frameConvertTables(const bFile& folder);
    frameConvertTables(const frameConvertTables&) = delete;
    frameConvertTables& operator=(const frameConvertTables&) = delete;
    // Closes the streams still open and removes every work file still kept that fRemoveFiles
    // has not removed already: a read that ended early leaves none behind.
    ~frameConvertTables();

    // Alignment words. The catalog's formats give theirs by tag, a table its own by TblID: the
    // first one a table states stays, and a table without one takes its format's at its end.
    void fCatalogTag(const bString& tag) { mTblCatalogTag = tag; }
    void fCatalogAlignment(const bString& word);
    void fTableAlignment(const bInt& tblId, const bString& word);
    void fInheritAlignment(const bInt& tblId, const bString& tag);
    // The alignment of table `tblId`; null when it has none.
    const bString* fAlignment(const bInt& tblId) const;

    // The text table being read. Beginning one starts its widths, rows and straddles afresh
    // and hands back the empty table buffer, which takes the table's rows; ending it empties
    // the buffer again.
    bVBuffer& fBeginTextTable();
    void fEndTextTable();
    bool aInTextTable() const { return mInTextTable; }
    bVBuffer& aTableBuffer() { return *mTableBuffer; }
    // Column widths count only inside a text table: widths stated before its Unique are not
    // its own.
    void fColumnWidth(const bFloat& width);
    // Part of the table was lost (a title, notes or table file written short).
    void fNoteLostOutput() { mTableIncomplete = true; }
    bool aTableIncomplete() const { return mTableIncomplete; }

    // Rows and cells. A row starts its columns, running width and counters afresh (rows count
    // on through heading, body and footing); in a text table its buffer is emptied.
    void fBeginRow();
    bVBuffer& aRowBuffer() { return *mRowBuffer; }
    // A cell begins: it is counted, its row too when it is the row's first, and the numbers go
    // to "TABLEROWNUMBER", "TABLECELLNUMBER" and "TABLECOLNUMBER" of `values`. Those entries
    // are found once and kept, so `values` must be the same table for the object's life and
    // never lose them. The row's condition tags are those in force at its first cell:
    // `conditions`, the current text's.
    void fBeginCell(const bSetbString& conditions, bHashbStringbString& values);
    bVBuffer& aCellBuffer() { return *mCellBuffer; }
    // A cell ends with its spans (CellColumns, CellRows). fSetCellSpans records them for every
    // cell; fPlaceCell, for a text table's cell, marks the columns it covers, adds their widths
    // to the row's width and moves to the next column: true when a straddle from above covers
    // the cell, whose content is then dropped.
    void fSetCellSpans(int columns, int rows);
    bool fPlaceCell(int columns, int rows);
    void fLeaveCell() { mInTableCell = false; }
    bool aInTableCell() const { return mInTableCell; }
    const bInt& aCellColSpan() const { return mCellColSpan; }
    const bInt& aCellRowSpan() const { return mCellRowSpan; }
    bool aCellCovered() const { return mCellCovered; }
    // The widths of the columns of the row's cells so far, in inches.
    const bFloat& aRowWidthSoFar() const { return mRowWidthSoFar; }
    // At the row's end its own condition tags decide, not those its cells' text left behind:
    // they replace `conditions` when the row had a cell. fEndRow forgets them.
    void fRowConditions(bSetbString& conditions) const;
    void fEndRow();
    // The rows of a table that is not converted, passed over unread: the counters, numbers in
    // `values` and spans end as fBeginRow, fBeginCell, fSetCellSpans, fLeaveCell and fEndRow
    // would have left them over those rows.
    void fPassOverRows(const frameTableTail::Rows& rows, bHashbStringbString& values);

    // The title being read goes into the title stream, once the pass has made its work file on
    // it, or, when that file could not be made, into a sink that is thrown away. fBeginTitle
    // keeps `file` as the title file of the table `unique`; both hand back the sink the pass
    // pushes, which aTitleSink gives until the title ends (null outside a title).
    bOfstream& aTitleStream() { return mTitleStream; }
    bOfstream& fBeginTitle(const bFile& file, const bInt& unique);
    bString& fBeginDiscardedTitle();
    RWCollectable* aTitleSink() const { return mTitleSink; }
    // Ends the title: true when it went into its file, whose stream is then closed; `whole`
    // tells whether the file took all of it.
    bool fEndTitle(bool& whole);

    // The stream on the table's text file while the table buffer is copied into it.
    bOfstream& aTableStream() { return mTableStream; }
    // A work file the pass made for the table `unique`: kept, replacing (and removing) the file
    // an earlier table of the same Unique left, since tables share a Unique only in a malformed
    // document and the later one wins.
    void fKeepFile(FileKind kind, const bInt& unique, const bFile& file);
    // Removes the file of the kind an earlier table of the Unique left, and its entry.
    void fForgetFile(FileKind kind, const bInt& unique);
    // The file of the kind kept for the table; null when there is none.
    const bFile* fFile(FileKind kind, const bInt& unique) const;
    // Removes the table's files from disk, once its anchor has written it or it failed. The
    // entries stay: taking one out of a table of tens of thousands walks all of them, and a
    // file that is gone reads as empty should the table be anchored twice.
    void fRemoveFiles(const bInt& unique);
    // A table that could not be converted whole: its files go, and its anchor fails the page.
    void fFail(const bInt& unique);
    bool fFailed(const bInt& unique) const;

    // True once per document: a table without a format that no table style takes is reported
    // the first time only.
    bool fFirstUntaggedTable();

    // The table style's texts for the row group (TblH, TblBody, TblF): the row text, or the
    // cell text of a plain or a spanning cell. A group of no known kind has the empty text.
    static const bString& sfRowText(const vdtStyle_Data& style, frameMifTokens::MIFToken group);
    static const bString& sfCellText(const vdtStyle_Data& style, frameMifTokens::MIFToken group,
                                     bool spans);

  private:
    // The pass's tests set the state the hooks would build through these.
    friend struct frameConvertPassProbe;
    friend class frameSystemValuesProbe;

    bHashbIntbFile& fFiles(FileKind kind);
    const bHashbIntbFile& fFiles(FileKind kind) const;
    // Marks the columns a cell covers, from mColumnIndex on, and adds their widths to
    // mRowWidthSoFar; a plain cell under a straddle from above comes out covered.
    void fRecordCellColumns(int columns, int rows);

    bool mInTextTable = false;
    bool mInTableCell = false;
    bString mTblCatalogTag;
    bHashbStringbString mTblAlignByTag;
    bHashbIntbString mTblAlignById;
    bSlistbFloat mColumnWidths;
    frameOnDemandBuffer mTableBuffer;
    frameOnDemandBuffer mRowBuffer;
    frameOnDemandBuffer mCellBuffer;
    bInt mCellNumber;
    bInt mTableRowNumber;
    bInt mCellRowSpan;
    bInt mCellColSpan;
    bool mCellCovered = false;
    int mColumnIndex = 0;
    bFloat mRowWidthSoFar;
    // Column index to the number of coming cells in that column a straddle covers.
    bHashbIntbInt mStraddleRows;
    // The numbers' entries in the values table, found once: a cell costs no look-up by name.
    bString* mTableRowNumberValue = nullptr;
    bString* mTableCellNumberValue = nullptr;
    bString* mTableColNumberValue = nullptr;
    // The condition tags of the current row, as they stand when its first cell begins: the
    // text of its cells may change the current tags.
    bSetbString mRowConditions;
    bool mRowHasCell = false;
    // Where the title being read goes: mTitleStream, or mTitleDiscard when the title has no
    // file; null outside a title.
    RWCollectable* mTitleSink = nullptr;
    bString mTitleDiscard;
    bOfstream mTableStream;
    bOfstream mTitleStream;
    // Table Unique to its work files.
    bHashbIntbFile mTableFiles;
    bHashbIntbFile mTitleFiles;
    bHashbIntbFile mTableNotesFiles;
    // By kind, the Uniques of the tables whose kept file fRemoveFiles removed from disk.
    std::unordered_set<int> mRemovedFiles[3];
    // The text table being built lost part of itself (its title, notes or table file).
    bool mTableIncomplete = false;
    // Tables that could not be converted, by Unique: the page that anchors one fails.
    std::unordered_set<int> mFailedTables;
    bool mUntaggedTableReported = false;
};
