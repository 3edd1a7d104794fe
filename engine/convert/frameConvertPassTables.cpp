// Tables converted as text. While the reader walks the document's tables, every table that the
// scan lists as a text table is built: each cell's paragraphs expand into the cell buffer and
// are wrapped in the table style's cell text, each row's cells in its row text, and the whole
// table goes into a "tables" work file, with its title and its footnotes in two more. At the
// table's anchor, met later in the text flow, the table style's macro text expands over the
// stored table into the anchoring paragraph's content, closing the character run before it.
//
// While a text table is open the output stack holds, from the bottom: the page, the table
// buffer, the row buffer and the cell buffer (or the title's sink). Each end hook pops only the
// sink its own begin hook pushed, and only when that sink is on top.
//
// A document may hold tens of thousands of tables, all read before the first anchor: a table's
// files go as soon as its anchor has written it. Output of a table that is lost on its way (a
// full disk) fails the table: its files go, the pass fails with the message, and the page that
// anchors it is not written.
#include <unistd.h>

#include <algorithm>
#include <string>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "files/bcFileOperations.h"
#include "frameScanInfo.h"
#include "vdtFile.h"
#include "vdtMacroOutputStack.h"
#include "vdtMessages.h"
#include "vdtStyle_Data.h"

namespace {

using MIFKeyword = frameMifTokens::MIFKeyword;
using MIFToken = frameMifTokens::MIFToken;

// A cell that reaches past the table's columns, in a table that reported no column widths,
// spans at most this many columns.
constexpr int kMaxSpanWithoutWidths = 4096;

// The nine texts of a table style, by row group: the row text, the plain cell's text and the
// spanning cell's text.
struct GroupTexts {
    MIFToken group;
    const bString& (vdtStyle_Data::*row)() const;
    const bString& (vdtStyle_Data::*cell)() const;
    const bString& (vdtStyle_Data::*spanCell)() const;
};

constexpr GroupTexts kGroupTexts[] = {
    {frameMifTokens::stTblH, &vdtStyle_Data::HeadingRowText, &vdtStyle_Data::HeadingCellText,
     &vdtStyle_Data::HeadingSpanCellText},
    {frameMifTokens::stTblBody, &vdtStyle_Data::BodyRowText, &vdtStyle_Data::BodyCellText,
     &vdtStyle_Data::BodySpanCellText},
    {frameMifTokens::stTblF, &vdtStyle_Data::FootingRowText, &vdtStyle_Data::FootingCellText,
     &vdtStyle_Data::FootingSpanCellText},
};

const GroupTexts* groupTexts(MIFToken group) {
    for (const GroupTexts& texts : kGroupTexts) {
        if (texts.group == group) {
            return &texts;
        }
    }
    return nullptr;
}

const bString& noText() {
    static const bString none;
    return none;
}

}  // namespace

void frameConvertPass::TblCatalog_TblTag(const bString& tag) {
    mTblCatalogTag = tag;
}

void frameConvertPass::TblCatalog_TblAlignment(MIFKeyword alignment) {
    mTblAlignByTag.fDelete(mTblCatalogTag);
    mTblAlignByTag.fInsert(mTblCatalogTag, sfAlignmentWord(alignment, "left"));
}

void frameConvertPass::Tbl_Unique() {
    // A second Unique in one table starts it afresh: what the first began is dropped.
    if (mInTextTable) {
        fPopOutput(*mTableBuffer);
        mInTextTable = false;
    }
    if (mScanInfo != nullptr && mScanInfo->UsedTableUniques().fContains(mTblUnique)) {
        // What the output stack lost before the table is the page's; from here on, the table's.
        mPageIncomplete = mOutput->fTakeFailure() || mPageIncomplete;
        mTableIncomplete = false;
        mInTextTable = true;
        mColumnWidths.clearAndDestroy();
        mTableBuffer->fClear();
        mTableRowNumber = 0;
        // Straddle counts live for one table: a malformed table that ends inside a straddle
        // must not cover the cells of the next one.
        mStraddleRows.clearAndDestroy();
        fPushOutput(*mTableBuffer);
    }
    fSetSystemValue("TABLETAG", sfDecimal(mTblUnique.aValue()), true);
}

void frameConvertPass::Tbl_TblTag2() {}

void frameConvertPass::Tbl_TblAlignment(MIFKeyword alignment) {
    if (!mTblAlignById.fContains(mTblID)) {
        mTblAlignById.fInsert(mTblID, sfAlignmentWord(alignment, "left"));
    }
}

void frameConvertPass::Tbl_TblColumnWidth(const bFloat& width) {
    if (mInTextTable) {
        mColumnWidths.fInsert(width);
    }
}

bool frameConvertPass::fMakeTableFile(const char* stem, bHashbIntbFile& files, bOfstream& stream) {
    bFile file;
    if (!fMakeWorkStream(bString(stem), file, stream)) {
        return false;
    }
    fKeepTableFile(files, file);
    return true;
}

void frameConvertPass::fForgetTableFile(bHashbIntbFile& files) {
    // Tables share a Unique only in a malformed document; the later one wins, and the earlier
    // one's file goes with its entry.
    if (files.fLookup(mTblUnique)) {
        bcRemove(files.aValue());
        files.fDelete(mTblUnique);
    }
}

void frameConvertPass::fKeepTableFile(bHashbIntbFile& files, const bFile& file) {
    fForgetTableFile(files);
    // Assigned, not copied: the file is found again by its name only, and a copy would read
    // the status of a file the pass has just made once more.
    bcInsertFileValue(files, mTblUnique, file);
}

void frameConvertPass::TblTitleContent_Begin() {
    if (!mInTextTable || mTitleSink != nullptr) {
        return;
    }
    if (fMakeTableFile("tables", mTitleFiles, mTitleStream)) {
        mTitleSink = &mTitleStream;
        fPushOutput(mTitleStream);
    } else {
        // The title still converts, into a sink that is thrown away; the table has lost it.
        fNoteLostOutput();
        mTitleDiscard = bString();
        mTitleSink = &mTitleDiscard;
        fPushOutput(mTitleDiscard);
    }
}

void frameConvertPass::TblTitleContent_End() {
    if (mTitleSink == nullptr) {
        return;
    }
    fCloseListText();
    fPopOutput(*mTitleSink);
    const bool kept = mTitleSink == &mTitleStream;
    mTitleSink = nullptr;
    mTitleDiscard = bString();
    if (!kept) {
        return;
    }
    if (!mTitleStream.fClose()) {
        fNoteLostOutput();
    }
    // In element output the elements make the structure: the title goes out where it stands.
    if (fCheckForElements() && mTitleFiles.fLookup(mTblUnique)) {
        mOutput->fAppend(mTitleFiles.aValue());
    }
}

void frameConvertPass::Row_Begin() {
    mCellNumber = 0;
    mColumnIndex = 0;
    mRowWidthSoFar = bFloat();
    mRowHasCell = false;
    if (mInTextTable) {
        mRowBuffer->fClear();
        fPushOutput(*mRowBuffer);
    }
}

void frameConvertPass::CellContent_Begin() {
    mInTableCell = true;
    if (mCellNumber.aValue() == 0) {
        mTableRowNumber += 1;
        fSystemValueSlot(mTableRowNumberValue, "TABLEROWNUMBER") =
            sfDecimal(mTableRowNumber.aValue());
    }
    if (!mRowHasCell) {
        mRowHasCell = true;
        // Copying an empty set over an empty one would only clear it again.
        if (mTextConditions.entries() > 0 || mRowConditions.entries() > 0) {
            mRowConditions = mTextConditions;
        }
    }
    mCellNumber += 1;
    bString& number = fSystemValueSlot(mTableCellNumberValue, "TABLECELLNUMBER");
    number = sfDecimal(mCellNumber.aValue());
    fSystemValueSlot(mTableColNumberValue, "TABLECOLNUMBER") = number;
    if (mInTextTable) {
        mCellBuffer->fClear();
        fPushOutput(*mCellBuffer);
    }
}

void frameConvertPass::fRecordCellColumns(int columns, int rows) {
    const auto addWidth = [this](long long column) {
        const int known = static_cast<int>(mColumnWidths.entries());
        if (column >= 0 && column < known && mColumnWidths.fAt(static_cast<int>(column))) {
            mRowWidthSoFar.aValue() += mColumnWidths.aKey().aValue();
        }
    };
    if (columns < 2 && rows < 2) {
        const bInt column(mColumnIndex);
        if (!mStraddleRows.fLookup(column)) {
            mStraddleRows.fInsert(column, bInt(0));
        } else if (mStraddleRows.aValue().aValue() > 0) {
            mStraddleRows.aValue() -= 1;
            mCellCovered = true;
        }
        if (!mCellCovered) {
            addWidth(mColumnIndex);
        }
        return;
    }
    if (columns < 1) {
        return;
    }
    // A span reaches no further than the table's columns; a hostile CellColumns must not make
    // this loop run thousands of millions of times. A span below one row still covers its own.
    const int known = static_cast<int>(mColumnWidths.entries());
    const int limit = known > 0 ? std::max(1, known - mColumnIndex) : kMaxSpanWithoutWidths;
    const int span = std::min(columns, limit);
    const int below = std::max(rows, 1) - 1;
    for (int i = 0; i < span; ++i) {
        // The first column's count covers the rows below; the others' also the same row's
        // empty cells that MIF writes for the span.
        const bInt column(mColumnIndex + i);
        mStraddleRows.fDelete(column);
        mStraddleRows.fInsert(column, bInt(i == 0 ? below : below + 1));
        addWidth(static_cast<long long>(mColumnIndex) + i);
    }
}

const vdtStyle_Data& frameConvertPass::fCurrentTableStyle(bString& styleName) {
    const vdtStyle_Data& style =
        mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eTables), mTblTag, styleName);
    fSetCurrentStyle(vdtFSToken(vdtFSToken::eTables), styleName);
    return style;
}

const bString& frameConvertPass::fTableRowText(const vdtStyle_Data& style) const {
    const GroupTexts* texts = groupTexts(mRowGroup);
    return texts != nullptr ? (style.*texts->row)() : noText();
}

const bString& frameConvertPass::fTableCellText(const vdtStyle_Data& style, bool spans) const {
    const GroupTexts* texts = groupTexts(mRowGroup);
    if (texts == nullptr) {
        return noText();
    }
    return spans ? (style.*texts->spanCell)() : (style.*texts->cell)();
}

void frameConvertPass::CellContent_End(int columns, int rows) {
    mCellColSpan = columns;
    mCellRowSpan = rows;
    // Only a cell whose begin pushed the cell buffer ends a text table's cell.
    if (!mInTextTable || mOutput->fTop() != &*mCellBuffer) {
        mInTableCell = false;
        return;
    }
    mCellCovered = false;
    fRecordCellColumns(columns, rows);
    mColumnIndex += 1;
    fCloseListText();
    fPopOutput(*mCellBuffer);
    if (mCellCovered) {
        mInTableCell = false;
        return;
    }
    if (fCheckForElements()) {
        mOutput->fAppend(*mCellBuffer);
        mInTableCell = false;
        return;
    }
    if (mDocument != nullptr) {
        bString styleName;
        const vdtStyle_Data& style = fCurrentTableStyle(styleName);
        const bool spans = columns >= 2 || rows >= 2;
        fSetSystemValue("CELLCOLSPAN", sfDecimal(columns), false);
        fSetSystemValue("CELLROWSPAN", sfDecimal(rows), false);
        fAppendStyleData(bString("TABLECELL"), *mCellBuffer, true, fTableCellText(style, spans));
        mSystemValues.fDelete(bString("CELLCOLSPAN"));
        mSystemValues.fDelete(bString("CELLROWSPAN"));
    }
    mInTableCell = false;
}

void frameConvertPass::Row_End() {
    if (mInTextTable && fPopOutput(*mRowBuffer)) {
        // The row's own tags decide, not those its cells' text left behind.
        if (mRowHasCell) {
            mTextConditions = mRowConditions;
        }
        if (!fTextIsShown()) {
            // A hidden row is dropped.
        } else if (fCheckForElements()) {
            mOutput->fAppend(*mRowBuffer);
        } else if (mDocument != nullptr) {
            bString styleName;
            const vdtStyle_Data& style = fCurrentTableStyle(styleName);
            fAppendStyleData(bString("TABLEROW"), *mRowBuffer, true, fTableRowText(style));
        }
    }
    // Condition tags apply to one row. Most rows have none: an empty set is left as it is.
    if (mTextConditions.entries() > 0) {
        mTextConditions.clearAndDestroy();
    }
    if (mRowConditions.entries() > 0) {
        mRowConditions.clearAndDestroy();
    }
    mRowHasCell = false;
}

void frameConvertPass::Tbl_End() {
    if (mInTextTable) {
        const bool popped = fPopOutput(*mTableBuffer);
        if (!mTblAlignById.fContains(mTblID) && mTblAlignByTag.fLookup(mTblTag)) {
            mTblAlignById.fInsert(mTblID, mTblAlignByTag.aValue());
        }
        // A file that cannot be made was logged already (4007).
        bool logged = true;
        if (popped && fMakeTableFile("tables", mTableFiles, mTableStream)) {
            logged = false;
            fPushOutput(mTableStream);
            mOutput->fAppend(*mTableBuffer);
            if (!fCheckForElements()) {
                fCollectTableNotes();
            }
            if (!mTableStream.fClose()) {
                fNoteLostOutput();
            }
            fPopOutput(mTableStream);
        } else if (popped) {
            fNoteLostOutput();
        }
        // A table whose buffer was not on top was cut short by a malformed read, not lost.
        if (popped && (mOutput->fTakeFailure() || mTableIncomplete)) {
            const bString name = mTableFiles.fLookup(mTblUnique)
                                     ? mTableFiles.aValue().aAbsPath()
                                     : mTempFolder.aAbsPath() + "tables";
            fFailTable(name, logged);
        }
        mTableBuffer->fClear();
        mInTextTable = false;
        mTableIncomplete = false;
    }
    fSetSystemValue("TABLETAG", bString(), true);
}

void frameConvertPass::fFailTable(const bString& file, bool logged) {
    bApp& app = bAppInfo();
    const bString message = app.fGenMessage(kMsgConvertCannotCreate, vdtMsg::sfShownPath(file));
    if (!logged) {
        app.fLogMsg(message, 2);
    }
    fFailOutput(message);
    fRemoveTableFiles();
    mFailedTables.insert(mTblUnique.aValue());
}

void frameConvertPass::fRemoveTableFiles() {
    // The entries stay: taking one out of a table of tens of thousands walks all of them, and a
    // file that is gone reads as empty should the table be anchored twice.
    for (bHashbIntbFile* files : {&mTableFiles, &mTitleFiles, &mTableNotesFiles}) {
        if (files->fLookup(mTblUnique)) {
            ::unlink(files->aValue().aAbsPath().data());
        }
    }
}

void frameConvertPass::fReportUntaggedTable() {
    // The pre-conversion runs over the same text before the conversion: it reports nothing.
    if (mPreConvert || mUntaggedTableReported) {
        return;
    }
    mUntaggedTableReported = true;
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(kMsgConvertTableWithoutStyle, mDocument->FileInfo().basename()), 1);
}

void frameConvertPass::ParaLine_ATbl1(int) {
    if (!fTextIsContent() || mDocument == nullptr || !fContentShown()) {
        return;
    }
    // The text that holds a table that could not be converted is not whole either.
    if (mFailedTables.count(mTblUnique.aValue()) != 0) {
        fNoteLostOutput();
        return;
    }
    if (!mTableFiles.fLookup(mTblUnique)) {
        return;
    }
    // Referred to, not copied: the expansion reads the file by its name, and nothing it does
    // changes the pass's table files; a copy would read the file's status once more.
    const bFile& table = mTableFiles.aValue();
    if (fCheckForElements()) {
        mOutput->fAppend(table);
        fRemoveTableFiles();
        return;
    }
    // A table is block content, which no character style can hold: the run before it is closed
    // (its style wraps the text up to the table), the table joins the paragraph's content, and
    // the text after it starts a new run of the same format. The run's style is expanded first,
    // so the table's expansion sees the table style as the current one.
    fCloseFStyleBuffer();
    bString styleName;
    const vdtStyle_Data& style = fCurrentTableStyle(styleName);
    if (styleName.isNull() && mTblTag.isNull()) {
        fReportUntaggedTable();
    }
    fPushOutput(mParaContent);
    fSaveCommonStyleData(styleName, mTblTag, mParaUnique, bString());
    if (mTitleFiles.fLookup(mTblUnique)) {
        fAddFileData("TABLETITLE", mTitleFiles.aValue());
    }
    if (mTableNotesFiles.fLookup(mTblUnique)) {
        fAddFileData("TABLENOTES", mTableNotesFiles.aValue());
    }
    fSetSystemValue("TABLETAG", sfDecimal(mTblUnique.aValue()), true);
    if (mTblAlignById.fLookup(mTblID)) {
        fSetSystemValue("TABLEALIGN", mTblAlignById.aValue(), false);
    }
    fAppendStyleData(styleName, table, true, style.Macro());
    fSetSystemValue("TABLEALIGN", bString(), true);
    fSetSystemValue("TABLETAG", bString(), true);
    fRemoveFileData("TABLETITLE");
    fRemoveFileData("TABLENOTES");
    fPopOutput(mParaContent);
    // Written: the table's files are not read again.
    fRemoveTableFiles();
}
