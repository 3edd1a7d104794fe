// frameTableTail: what reading the rest of a table, from its Unique to its end, leaves behind in
// a conversion that converts none of it, as the scan saw it. Most of a FrameMaker document's
// bytes are often tables on reference pages (the mapping tables of its HTML set-up), which no
// page shows: a conversion that knows what their reading would have left passes over them
// unread and stands in for it.
//
// Reading such a table changes the conversion's state in a few ways only: a paragraph or
// in-line format the catalogs lack joins them, the row and cell numbers advance, the last row
// group and cell span stay, and the row and text conditions end as the table's last left them.
// The record keeps those, in reading order. Anything whose reading the record cannot stand in
// for blocks the table, which is then read as before: a footnote, a marker, a cross-reference,
// a rubi, an element, a text rectangle, a second Unique or TblID, a format statement, a comment
// that passing over would misread, and a paragraph read after the table that takes over what
// the one before it left (no Unique, or no tag the catalog knows) where that can reach a page.
#pragma once

#include <cstddef>
#include <vector>

#include "bString.h"
#include "bTypedContainers.h"
#include "frameMifTokens.h"
#include "passes/frameFormatProps.h"

struct frameTableTail {
    // A paragraph or in-line format met in the rest of the table, the first of each tag.
    struct Format {
        bool paragraph = true;
        framePgfValues pgf;
        frameFontValues font;
    };
    // The rows: whether one began, the cells begun since the last one began (the reader begins a
    // row before its cells), how many rows had a first cell (each advances the row number),
    // whether a cell began, the number of the last cell begun within its row, and the spans of
    // the last cell that ended.
    struct Rows {
        bool begun = false;
        int cellsInRow = 0;
        int numbered = 0;
        bool celled = false;
        int lastCell = 0;
        bool spanned = false;
        int columns = 1;
        int rows = 1;
    };

    bool blocked = false;
    std::vector<Format> formats;
    // The Unique of every paragraph met, in reading order (a conversion that passes over the
    // table checks that none of them is placed in the output).
    std::vector<int> paragraphs;
    Rows rows;
    // Where the tables whose text takes over what this table's reading would leave (a
    // paragraph of theirs that does not start afresh) are listed: from position `from` of the
    // scan record's chain `chain` on (frameScanInfo::aTailChain; -1: none). Passing over this
    // table needs each of them to convert none of its text.
    int chain = -1;
    std::size_t from = 0;
    // The last row group met (TblH, TblBody or TblF); tkEndOfInput for none.
    frameMifTokens::MIFToken group = frameMifTokens::tkEndOfInput;
    // Whether a Conditional, an Unconditional or a row's end last set the text conditions, and
    // to what (empty: none). Kept as a list: most tables leave none, and a list holds nothing
    // then.
    bool conditionsSet = false;
    std::vector<bString> conditions;

    void fBlock() { blocked = true; }
    void fParagraph(int unique) { paragraphs.push_back(unique); }
    void fPgf(const framePgfValues& values);
    void fFont(const frameFontValues& values);
    void fRowBegin();
    void fRowEnd();
    void fCellBegin();
    void fCellEnd(int columns, int rows);
    void fConditions(const bSetbString& tags);
};
