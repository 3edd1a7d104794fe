// The tables of a MIF document: the Tbls list, each table with its own format, title, row
// groups, rows and cells.
#include <cstdint>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "passes/framePass.h"
#include "read/frameMif.h"

frameMif::MIFToken frameMif::fTbls() {
    return fUpdatingList(stTbl, &frameMif::fTbl);
}

// Shared by the lists of frames and tables. The parser is entered with the item's token already
// taken and must return the token after the item, which decides whether the loop goes on. The
// application is updated once per token, also for the one that closes the list; unlike the update
// in fPara, this one does not turn into a cancel here.
frameMif::MIFToken frameMif::fUpdatingList(MIFToken item, Parser parser) {
    MIFToken token = getNext();
    for (;;) {
        bAppInfo().fUpdateNoAbort();
        if (token != item) {
            return fCloseStatement(token);
        }
        token = (this->*parser)();
    }
}

// Reads one table and reports its parts in the order they stand in the file. Its Unique is the
// turning point: there the pass may choose to have the rest passed over unread. Otherwise the rest
// is read as usual and checked for misreads at the end.
frameMif::MIFToken frameMif::fTbl() {
    ElementRule element;
    // The depth of the scanner's context stack that the table's opening reached.
    const int depth = mScanner->aDepth();
    // This first count serves a table without a Unique; when a Unique comes, the count is taken
    // again and earlier misreads no longer matter.
    std::uint64_t misreads = mScanner->aMisreads();
    MIFToken token = getNext();
    for (bool known = true; known;) {
        switch (token) {
            case stTblID: {
                int id = 0;
                token = Get_MIFNUMBER(id);
                mPass->Tbl_TblID(id);
                break;
            }
            case stTblTag: {
                bString tag;
                token = Get_MIFSTRINGINBINARY(tag);
                // The two tag hooks run as a pair and in this order, here and in fTblOwnFormat;
                // keep both places alike.
                mPass->Tbl_TblTag1(tag);
                mPass->Tbl_TblTag2();
                break;
            }
            case stTblFormat:
                token = fTblOwnFormat();
                break;
            case stTblNumColumns: {
                // The count is read only to get past it; nothing here checks the columns against
                // it.
                int ignored = 0;
                token = Get_MIFNUMBER(ignored);
                break;
            }
            case stTblColumnWidth: {
                bFloat width;
                token = Get_One_MIFUNIT(width);
                mPass->Tbl_TblColumnWidth(width);
                break;
            }
            case stTblTitle:
                token = fTblTitle();
                break;
            case stTblTitleContent:
                token = fTitleContent();
                break;
            case stTblH:
            case stTblBody:
            case stTblF: {
                // Kept apart because fRowGroup returns the next token into the same variable,
                // while the group is needed both for the row type and for closing the group's
                // element.
                const MIFToken group = token;
                mPass->SetTblRowType(group);
                token = fRowGroup(group);
                break;
            }
            case stUnique: {
                int unique = 0;
                token = Get_MIFNUMBER(unique);
                mPass->Tbl_Unique0(unique);
                mPass->Tbl_Unique();
                // From here on, what passing over would read otherwise blocks the record
                // of the table's rest.
                misreads = mScanner->aMisreads();
                mScanner->fWatchPassOver(true);
                // A pass that stands in for reading the rest of the table has it passed over
                // unread, from the token after Unique (the table's own END when nothing
                // follows, which leaves nothing to pass over).
                if (token != tkEnd && !fAtEnd(token) && token != tkCancel &&
                    mScanner->aCanPassOverFrom(depth) && mPass->fPassOverTable() &&
                    mScanner->fPassOverFrom(depth)) {
                    mHeld = -1;
                    // This way out repeats the end steps below except for the misread check, so a
                    // step added to one end is needed at the other too. fRuleEnd still closes an
                    // element that was opened before the Unique.
                    mScanner->fWatchPassOver(false);
                    fRuleEnd(element, stTbl);
                    mPass->Tbl_End();
                    mPass->Tbl_End2();
                    return getNext();
                }
                break;
            }
            case stElement:
                token = fRuleElement(element);
                break;
            default:
                known = false;
                break;
        }
    }
    token = fCloseStatement(token);
    // Compared after the statement is closed, so that what was misread while closing it counts
    // too, and before the end hooks, so that the pass knows of the block when the table ends.
    if (mScanner->aMisreads() != misreads) {
        mPass->fBlockTableTail();
    }
    // Switches the watch off however the table went, so that it does not carry over into the next
    // one.
    mScanner->fWatchPassOver(false);
    fRuleEnd(element, stTbl);
    mPass->Tbl_End();
    mPass->Tbl_End2();
    return token;
}

frameMif::MIFToken frameMif::fTblOwnFormat() {
    MIFToken token = getNext();
    for (;;) {
        if (token == stTblAlignment) {
            MIFKeyword alignment = kwNone;
            token = Get_MIFWORD(alignment);
            mPass->Tbl_TblAlignment(alignment);
        } else if (token == stTblTag) {
            // A table that overrides its format carries its tag here and not in the table
            // itself: the tag is the table's, as if the table named it directly.
            bString tag;
            token = Get_MIFSTRINGINBINARY(tag);
            mPass->Tbl_TblTag1(tag);
            mPass->Tbl_TblTag2();
        } else {
            return fCloseStatement(token);
        }
    }
}

frameMif::MIFToken frameMif::fTblTitle() {
    ElementRule element;
    MIFToken token = getNext();
    for (;;) {
        if (token == stTblTitleContent) {
            token = fTitleContent();
        } else if (token == stElement) {
            token = fRuleElement(element);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    fRuleEnd(element, stTblTitle);
    return token;
}

// Used for a title content found directly in the table and for one inside a title statement.
// fContent sends its own end hook first, so that hook runs between the begin and end sent here.
frameMif::MIFToken frameMif::fTitleContent() {
    mPass->TblTitleContent_Begin();
    const MIFToken token = fContent();
    mPass->TblTitleContent_End();
    return token;
}

// The row type is already set by fTbl when this runs; the group token is passed on only to tell
// fRuleEnd which statement the element belonged to.
frameMif::MIFToken frameMif::fRowGroup(MIFToken group) {
    ElementRule element;
    MIFToken token = getNext();
    for (;;) {
        if (token == stRow) {
            token = fRow();
        } else if (token == stElement) {
            token = fRuleElement(element);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    fRuleEnd(element, group);
    return token;
}

// Conditions of a row go through the same fConditional and fUnconditional as those of text: only
// their place after Row_Begin and outside a cell's content tells the pass that they are the row's.
frameMif::MIFToken frameMif::fRow() {
    mPass->Row_Begin();
    ElementRule element;
    MIFToken token = getNext();
    for (;;) {
        if (token == stCell) {
            token = fCell();
        } else if (token == stConditional) {
            token = fConditional();
        } else if (token == stUnconditional) {
            token = fUnconditional();
        } else if (token == stElement) {
            token = fRuleElement(element);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    // The element was opened after Row_Begin, so it is closed before Row_End to keep the two
    // nested.
    fRuleEnd(element, stRow);
    mPass->Row_End();
    return token;
}

frameMif::MIFToken frameMif::fCell() {
    ElementRule element;
    // A cell without span statements covers one column and one row. The spans are handed over when
    // the content ends, so they count only if they stand before it: CellColumns 2 followed by the
    // content gives CellContent_End(2, 1).
    int columns = 1;
    int rows = 1;
    MIFToken token = getNext();
    for (;;) {
        if (token == stCellColumns) {
            token = Get_MIFNUMBER(columns);
        } else if (token == stCellRows) {
            token = Get_MIFNUMBER(rows);
        } else if (token == stCellContent) {
            mPass->CellContent_Begin();
            token = fContent();
            mPass->CellContent_End(columns, rows);
        } else if (token == stElement) {
            token = fRuleElement(element);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    fRuleEnd(element, stCell);
    return token;
}
