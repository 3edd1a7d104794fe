// Tables converted as text. While the reader walks the document's tables, every table that the
// scan lists as a text table is built: each cell's paragraphs expand into the cell buffer and
// are wrapped in the table style's cell text, each row's cells in its row text, and the whole
// table goes into a "tables" work file, with its title and its footnotes in two more. At the
// table's anchor, met later in the text flow, the table style's macro text expands over the
// stored table into the anchoring paragraph's content, closing the character run before it.
//
// While a text table is open the output stack holds, from the bottom: the page, the table
// buffer, the row buffer and the cell buffer (or the title's sink). Each end hook pops only the
// sink its own begin hook pushed, and only when that sink is on top. The buffers, the counters
// that place the cells and the files kept by Unique are mTables'; the hooks here push, pop and
// expand.
//
// A document may hold tens of thousands of tables, all read before the first anchor: a table's
// files go as soon as its anchor has written it. Output of a table that is lost on its way (a
// full disk) fails the table: its files go, the pass fails with the message, and the page that
// anchors it is not written.

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "scaninfo/frameScanInfo.h"
#include "scaninfo/frameSyncScanInfo.h"
#include "styles/vdtStyle_Data.h"
#include "tokens/vdtMessages.h"
#include "vdtMacroOutputStack.h"

namespace {

using MIFKeyword = frameMifTokens::MIFKeyword;

}  // namespace

void frameConvertPass::TblCatalog_TblTag(const bString& tag) {
    mTables.fCatalogTag(tag);
}

void frameConvertPass::TblCatalog_TblAlignment(MIFKeyword alignment) {
    mTables.fCatalogAlignment(sfAlignmentWord(alignment, "left"));
}

void frameConvertPass::Tbl_Unique() {
    // A second Unique in one table starts it afresh: what the first began is dropped.
    if (mTables.aInTextTable()) {
        fPopOutput(mTables.aTableBuffer());
        mTables.fEndTextTable();
    }
    if (mScanInfo != nullptr && mScanInfo->UsedTableUniques().fContains(mTblUnique)) {
        // What the output stack lost before the table is the page's; from here on, the table's.
        mPageIncomplete = mOutput->fTakeFailure() || mPageIncomplete;
        fPushOutput(mTables.fBeginTextTable());
    }
    fSetSystemValue("TABLETAG", sfDecimal(mTblUnique.aValue()), true);
}

bool frameConvertPass::fTableReachesPages(const frameTableTail& tail) const {
    bInt body;
    bInt anchor;
    bInt file;
    for (const int paragraph : tail.paragraphs) {
        if (frameResolveBodyParaInfo(*mScanInfo, bInt(paragraph), bInt(0), bInt(0), body, anchor,
                                     file)) {
            return true;
        }
    }
    return false;
}

long frameConvertPass::fLastReachingInChain(int chain) {
    const std::vector<std::vector<int>>& chains = mScanInfo->TailChains();
    if (chain < 0 || static_cast<std::size_t>(chain) >= chains.size()) {
        return -1;
    }
    if (mChainsReaching.size() != chains.size()) {
        mChainsReaching.assign(chains.size(), kChainUnknown);
    }
    long& last = mChainsReaching[static_cast<std::size_t>(chain)];
    if (last == kChainUnknown) {
        last = -1;
        const std::vector<int>& tables = chains[static_cast<std::size_t>(chain)];
        for (std::size_t at = tables.size(); at-- > 0;) {
            const frameTableTail* other = mScanInfo->aTableTail(tables[at]);
            if (other == nullptr || mScanInfo->UsedTableUniques().fContains(bInt(tables[at])) ||
                fTableReachesPages(*other)) {
                last = static_cast<long>(at);
                break;
            }
        }
    }
    return last;
}

bool frameConvertPass::fPassOverTable() {
    if (mScanInfo == nullptr || mTables.aInTextTable() || mInBodyText || mInNotes ||
        !mElementTags.isEmpty() || !mElementScopes.isEmpty() || !mElementScopeText.isNull()) {
        return false;
    }
    const frameTableTail* tail = mScanInfo->aTableTail(mTblUnique.aValue());
    if (tail == nullptr || tail->blocked) {
        return false;
    }
    // A paragraph with a place would select its output page (Para_Unique2); the tables whose
    // text takes over what this one leaves must convert none of it.
    if (fTableReachesPages(*tail)) {
        return false;
    }
    if (tail->chain >= 0 && static_cast<long>(tail->from) <= fLastReachingInChain(tail->chain)) {
        return false;
    }
    for (const frameTableTail::Format& format : tail->formats) {
        if (format.paragraph) {
            Pgf_End0(format.pgf);
        } else {
            Font_End0(format.font);
        }
    }
    if (tail->group != tkEndOfInput) {
        SetTblRowType(tail->group);
    }
    if (tail->conditionsSet) {
        if (mTextConditions.entries() > 0) {
            mTextConditions.clearAndDestroy();
        }
        for (const bString& tag : tail->conditions) {
            mTextConditions.fInsert(tag);
        }
    }
    mTables.fPassOverRows(tail->rows, mSystemValues);
    return true;
}

void frameConvertPass::Tbl_TblTag2() {}

void frameConvertPass::Tbl_TblAlignment(MIFKeyword alignment) {
    mTables.fTableAlignment(mTblID, sfAlignmentWord(alignment, "left"));
}

void frameConvertPass::Tbl_TblColumnWidth(const bFloat& width) {
    mTables.fColumnWidth(width);
}

void frameConvertPass::TblTitleContent_Begin() {
    if (!mTables.aInTextTable() || mTables.aTitleSink() != nullptr) {
        return;
    }
    bFile file;
    if (fMakeWorkStream(bString("tables"), file, mTables.aTitleStream())) {
        fPushOutput(mTables.fBeginTitle(file, mTblUnique));
    } else {
        // The title still converts, into a sink that is thrown away; the table has lost it.
        fNoteLostOutput();
        fPushOutput(mTables.fBeginDiscardedTitle());
    }
}

void frameConvertPass::TblTitleContent_End() {
    const RWCollectable* sink = mTables.aTitleSink();
    if (sink == nullptr) {
        return;
    }
    fCloseListText();
    fPopOutput(*sink);
    bool whole = false;
    if (!mTables.fEndTitle(whole)) {
        return;
    }
    if (!whole) {
        fNoteLostOutput();
    }
    // In element output the elements make the structure: the title goes out where it stands.
    const bFile* title = mTables.fFile(frameConvertTables::kTitleFile, mTblUnique);
    if (fCheckForElements() && title != nullptr) {
        mOutput->fAppend(*title);
    }
}

void frameConvertPass::Row_Begin() {
    mTables.fBeginRow();
    if (mTables.aInTextTable()) {
        fPushOutput(mTables.aRowBuffer());
    }
}

void frameConvertPass::CellContent_Begin() {
    mTables.fBeginCell(mTextConditions, mSystemValues);
    if (mTables.aInTextTable()) {
        fPushOutput(mTables.aCellBuffer());
    }
}

const vdtStyle_Data& frameConvertPass::fCurrentTableStyle(bString& styleName) {
    const vdtStyle_Data& style =
        mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eTables), mTblTag, styleName);
    fSetCurrentStyle(vdtFSToken(vdtFSToken::eTables), styleName);
    return style;
}

void frameConvertPass::CellContent_End(int columns, int rows) {
    mTables.fSetCellSpans(columns, rows);
    // Only a cell whose begin pushed the cell buffer ends a text table's cell.
    if (!mTables.aInTextTable() || mOutput->fTop() != &mTables.aCellBuffer()) {
        mTables.fLeaveCell();
        return;
    }
    const bool covered = mTables.fPlaceCell(columns, rows);
    fCloseListText();
    fPopOutput(mTables.aCellBuffer());
    if (covered) {
        mTables.fLeaveCell();
        return;
    }
    if (fCheckForElements()) {
        mOutput->fAppend(mTables.aCellBuffer());
        mTables.fLeaveCell();
        return;
    }
    if (mDocument != nullptr) {
        bString styleName;
        const vdtStyle_Data& style = fCurrentTableStyle(styleName);
        const bool spans = columns >= 2 || rows >= 2;
        fSetSystemValue("CELLCOLSPAN", sfDecimal(columns), false);
        fSetSystemValue("CELLROWSPAN", sfDecimal(rows), false);
        fAppendStyleData(bString("TABLECELL"), mTables.aCellBuffer(), true,
                         frameConvertTables::sfCellText(style, mRowGroup, spans));
        mSystemValues.fDelete(bString("CELLCOLSPAN"));
        mSystemValues.fDelete(bString("CELLROWSPAN"));
    }
    mTables.fLeaveCell();
}

void frameConvertPass::Row_End() {
    if (mTables.aInTextTable() && fPopOutput(mTables.aRowBuffer())) {
        mTables.fRowConditions(mTextConditions);
        if (!fTextIsShown()) {
            // A hidden row is dropped.
        } else if (fCheckForElements()) {
            mOutput->fAppend(mTables.aRowBuffer());
        } else if (mDocument != nullptr) {
            bString styleName;
            const vdtStyle_Data& style = fCurrentTableStyle(styleName);
            fAppendStyleData(bString("TABLEROW"), mTables.aRowBuffer(), true,
                             frameConvertTables::sfRowText(style, mRowGroup));
        }
    }
    // Condition tags apply to one row. Most rows have none: an empty set is left as it is.
    if (mTextConditions.entries() > 0) {
        mTextConditions.clearAndDestroy();
    }
    mTables.fEndRow();
}

void frameConvertPass::Tbl_End() {
    if (mTables.aInTextTable()) {
        const bool popped = fPopOutput(mTables.aTableBuffer());
        mTables.fInheritAlignment(mTblID, mTblTag);
        // A file that cannot be made was logged already (4007).
        bool logged = true;
        bFile file;
        bOfstream& stream = mTables.aTableStream();
        if (popped && fMakeWorkStream(bString("tables"), file, stream)) {
            mTables.fKeepFile(frameConvertTables::kTableFile, mTblUnique, file);
            logged = false;
            fPushOutput(stream);
            mOutput->fAppend(mTables.aTableBuffer());
            if (!fCheckForElements()) {
                fCollectTableNotes();
            }
            if (!stream.fClose()) {
                fNoteLostOutput();
            }
            fPopOutput(stream);
        } else if (popped) {
            fNoteLostOutput();
        }
        // A table whose buffer was not on top was cut short by a malformed read, not lost.
        if (popped && (mOutput->fTakeFailure() || mTables.aTableIncomplete())) {
            const bFile* kept = mTables.fFile(frameConvertTables::kTableFile, mTblUnique);
            const bString name =
                kept != nullptr ? kept->aAbsPath() : mTempFolder.aAbsPath() + "tables";
            fFailTable(name, logged);
        }
        mTables.fEndTextTable();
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
    mTables.fFail(mTblUnique);
}

void frameConvertPass::fReportUntaggedTable() {
    // The pre-conversion runs over the same text before the conversion: it reports nothing.
    if (mPreConvert || !mTables.fFirstUntaggedTable()) {
        return;
    }
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(kMsgConvertTableWithoutStyle, mDocument->FileInfo().basename()), 1);
}

void frameConvertPass::ParaLine_ATbl1(int) {
    if (!fTextIsContent() || mDocument == nullptr || !fContentShown()) {
        return;
    }
    // The text that holds a table that could not be converted is not whole either.
    if (mTables.fFailed(mTblUnique)) {
        fNoteLostOutput();
        return;
    }
    // Referred to, not copied: the expansion reads the file by its name, and nothing it does
    // changes the pass's table files; a copy would read the file's status once more.
    const bFile* table = mTables.fFile(frameConvertTables::kTableFile, mTblUnique);
    if (table == nullptr) {
        return;
    }
    if (fCheckForElements()) {
        mOutput->fAppend(*table);
        mTables.fRemoveFiles(mTblUnique);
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
    if (const bFile* title = mTables.fFile(frameConvertTables::kTitleFile, mTblUnique)) {
        fAddFileData("TABLETITLE", *title);
    }
    if (const bFile* notes = mTables.fFile(frameConvertTables::kNotesFile, mTblUnique)) {
        fAddFileData("TABLENOTES", *notes);
    }
    fSetSystemValue("TABLETAG", sfDecimal(mTblUnique.aValue()), true);
    if (const bString* alignment = mTables.fAlignment(mTblID)) {
        fSetSystemValue("TABLEALIGN", *alignment, false);
    }
    fAppendStyleData(styleName, *table, true, style.Macro());
    fSetSystemValue("TABLEALIGN", bString(), true);
    fSetSystemValue("TABLETAG", bString(), true);
    fRemoveFileData("TABLETITLE");
    fRemoveFileData("TABLENOTES");
    fPopOutput(mParaContent);
    // Written: the table's files are not read again.
    mTables.fRemoveFiles(mTblUnique);
}
