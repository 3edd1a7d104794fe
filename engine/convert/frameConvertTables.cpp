#include "convert/frameConvertTables.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "files/bcFileOperations.h"
#include "files/bpStatusCache.h"
#include "styles/vdtStyle_Data.h"

namespace {

using MIFToken = frameMifTokens::MIFToken;

// The buffers' memory blocks, in bytes: a table holds pages of text, a row or a cell a few
// paragraphs.
constexpr unsigned long kTableBlock = 16 * 1024;
constexpr unsigned long kRowBlock = 4 * 1024;

// A cell that reaches past the table's columns, in a table that reported no column widths,
// spans at most this many columns.
constexpr int kMaxSpanWithoutWidths = 4096;

// The nine texts of a table style, by row group: the row text, the plain cell's text and the
// spanning cell's text.
struct TableGroupTexts {
    MIFToken group;
    const bString& (vdtStyle_Data::*row)() const;
    const bString& (vdtStyle_Data::*cell)() const;
    const bString& (vdtStyle_Data::*spanCell)() const;
};

constexpr TableGroupTexts kTableGroupTexts[] = {
    {frameMifTokens::stTblH, &vdtStyle_Data::HeadingRowText, &vdtStyle_Data::HeadingCellText,
     &vdtStyle_Data::HeadingSpanCellText},
    {frameMifTokens::stTblBody, &vdtStyle_Data::BodyRowText, &vdtStyle_Data::BodyCellText,
     &vdtStyle_Data::BodySpanCellText},
    {frameMifTokens::stTblF, &vdtStyle_Data::FootingRowText, &vdtStyle_Data::FootingCellText,
     &vdtStyle_Data::FootingSpanCellText},
};

const TableGroupTexts* tableGroupTexts(MIFToken group) {
    for (const TableGroupTexts& texts : kTableGroupTexts) {
        if (texts.group == group) {
            return &texts;
        }
    }
    return nullptr;
}

const bString& noTableText() {
    static const bString none;
    return none;
}

bString decimalText(long long value) {
    return bString(std::to_string(value));
}

// The entry of `name` in `values`, inserted empty when absent, found once and kept in `slot`.
bString& valueSlot(bHashbStringbString& values, bString*& slot, const char* name) {
    if (slot == nullptr) {
        const bString key(name);
        if (!values.fLookup(key)) {
            values.fInsert(key, bString());
            values.fLookup(key);
        }
        slot = &values.aValue();
    }
    return *slot;
}

void closeIfOpen(bOfstream& stream) {
    if (!stream.aFail()) {
        stream.fClose();
    }
}

// Removes the files the table holds but those of the tables in `removed`, then empties it.
void removeKeptFiles(bHashbIntbFile& files, const std::unordered_set<int>& removed) {
    bHashIterator walk(files);
    while (walk() != nullptr) {
        const auto* unique = dynamic_cast<const bInt*>(walk.key());
        if (unique != nullptr && removed.count(unique->aValue()) != 0) {
            continue;
        }
        if (const auto* file = dynamic_cast<const bFile*>(walk.value())) {
            bcRemove(*file);
        }
    }
    files.clearAndDestroy();
}

}  // namespace

frameConvertTables::frameConvertTables(const bFile& folder)
    : mTableBuffer(folder, kTableBlock),
      mRowBuffer(folder, kRowBlock),
      mCellBuffer(folder, kRowBlock) {}

frameConvertTables::~frameConvertTables() {
    for (FileKind kind : {kTableFile, kTitleFile, kNotesFile}) {
        removeKeptFiles(fFiles(kind), mRemovedFiles[kind]);
    }
    closeIfOpen(mTableStream);
    closeIfOpen(mTitleStream);
}

bHashbIntbFile& frameConvertTables::fFiles(FileKind kind) {
    return kind == kTableFile ? mTableFiles : kind == kTitleFile ? mTitleFiles : mTableNotesFiles;
}

const bHashbIntbFile& frameConvertTables::fFiles(FileKind kind) const {
    return kind == kTableFile ? mTableFiles : kind == kTitleFile ? mTitleFiles : mTableNotesFiles;
}

void frameConvertTables::fCatalogAlignment(const bString& word) {
    mTblAlignByTag.fDelete(mTblCatalogTag);
    mTblAlignByTag.fInsert(mTblCatalogTag, word);
}

void frameConvertTables::fTableAlignment(const bInt& tblId, const bString& word) {
    if (!mTblAlignById.fContains(tblId)) {
        mTblAlignById.fInsert(tblId, word);
    }
}

void frameConvertTables::fInheritAlignment(const bInt& tblId, const bString& tag) {
    if (!mTblAlignById.fContains(tblId) && mTblAlignByTag.fLookup(tag)) {
        mTblAlignById.fInsert(tblId, mTblAlignByTag.aValue());
    }
}

const bString* frameConvertTables::fAlignment(const bInt& tblId) const {
    return mTblAlignById.fLookup(tblId) ? &mTblAlignById.aValue() : nullptr;
}

bVBuffer& frameConvertTables::fBeginTextTable() {
    mTableIncomplete = false;
    mInTextTable = true;
    mColumnWidths.clearAndDestroy();
    mTableBuffer->fClear();
    mTableRowNumber = 0;
    // Straddle counts live for one table: a malformed table that ends inside a straddle must
    // not cover the cells of the next one.
    mStraddleRows.clearAndDestroy();
    return *mTableBuffer;
}

void frameConvertTables::fEndTextTable() {
    mTableBuffer->fClear();
    mInTextTable = false;
    mTableIncomplete = false;
}

void frameConvertTables::fColumnWidth(const bFloat& width) {
    if (mInTextTable) {
        mColumnWidths.fInsert(width);
    }
}

void frameConvertTables::fBeginRow() {
    mCellNumber = 0;
    mColumnIndex = 0;
    mRowWidthSoFar = bFloat();
    mRowHasCell = false;
    if (mInTextTable) {
        mRowBuffer->fClear();
    }
}

void frameConvertTables::fBeginCell(const bSetbString& conditions, bHashbStringbString& values) {
    mInTableCell = true;
    if (mCellNumber.aValue() == 0) {
        mTableRowNumber += 1;
        valueSlot(values, mTableRowNumberValue, "TABLEROWNUMBER") =
            decimalText(mTableRowNumber.aValue());
    }
    if (!mRowHasCell) {
        mRowHasCell = true;
        // Copying an empty set over an empty one would only clear it again.
        if (conditions.entries() > 0 || mRowConditions.entries() > 0) {
            mRowConditions = conditions;
        }
    }
    mCellNumber += 1;
    bString& number = valueSlot(values, mTableCellNumberValue, "TABLECELLNUMBER");
    number = decimalText(mCellNumber.aValue());
    valueSlot(values, mTableColNumberValue, "TABLECOLNUMBER") = number;
    if (mInTextTable) {
        mCellBuffer->fClear();
    }
}

void frameConvertTables::fPassOverRows(const frameTableTail::Rows& rows,
                                       bHashbStringbString& values) {
    if (rows.begun) {
        mCellNumber = rows.cellsInRow;
        mColumnIndex = 0;
        mRowWidthSoFar = bFloat();
        // The reader ends every row it begins.
        fEndRow();
    }
    if (rows.numbered > 0) {
        mTableRowNumber += rows.numbered;
        valueSlot(values, mTableRowNumberValue, "TABLEROWNUMBER") =
            decimalText(mTableRowNumber.aValue());
    }
    if (rows.celled) {
        mInTableCell = false;
        bString& number = valueSlot(values, mTableCellNumberValue, "TABLECELLNUMBER");
        number = decimalText(rows.lastCell);
        valueSlot(values, mTableColNumberValue, "TABLECOLNUMBER") = number;
    }
    if (rows.spanned) {
        fSetCellSpans(rows.columns, rows.rows);
    }
}

void frameConvertTables::fSetCellSpans(int columns, int rows) {
    mCellColSpan = columns;
    mCellRowSpan = rows;
}

bool frameConvertTables::fPlaceCell(int columns, int rows) {
    mCellCovered = false;
    fRecordCellColumns(columns, rows);
    mColumnIndex += 1;
    return mCellCovered;
}

void frameConvertTables::fRecordCellColumns(int columns, int rows) {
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

void frameConvertTables::fRowConditions(bSetbString& conditions) const {
    if (mRowHasCell) {
        conditions = mRowConditions;
    }
}

void frameConvertTables::fEndRow() {
    // Most rows have no tags: an empty set is left as it is.
    if (mRowConditions.entries() > 0) {
        mRowConditions.clearAndDestroy();
    }
    mRowHasCell = false;
}

bOfstream& frameConvertTables::fBeginTitle(const bFile& file, const bInt& unique) {
    fKeepFile(kTitleFile, unique, file);
    mTitleSink = &mTitleStream;
    return mTitleStream;
}

bString& frameConvertTables::fBeginDiscardedTitle() {
    mTitleDiscard = bString();
    mTitleSink = &mTitleDiscard;
    return mTitleDiscard;
}

bool frameConvertTables::fEndTitle(bool& whole) {
    const bool kept = mTitleSink == &mTitleStream;
    mTitleSink = nullptr;
    mTitleDiscard = bString();
    whole = kept && mTitleStream.fClose();
    return kept;
}

void frameConvertTables::fKeepFile(FileKind kind, const bInt& unique, const bFile& file) {
    fForgetFile(kind, unique);
    // Assigned, not copied: the file is found again by its name only, and a copy would read
    // the status of a file the pass has just made once more.
    bcInsertFileValue(fFiles(kind), unique, file);
}

void frameConvertTables::fForgetFile(FileKind kind, const bInt& unique) {
    bHashbIntbFile& files = fFiles(kind);
    if (files.fLookup(unique)) {
        bcRemove(files.aValue());
        files.fDelete(unique);
        mRemovedFiles[kind].erase(unique.aValue());
    }
}

const bFile* frameConvertTables::fFile(FileKind kind, const bInt& unique) const {
    const bHashbIntbFile& files = fFiles(kind);
    return files.fLookup(unique) ? &files.aValue() : nullptr;
}

void frameConvertTables::fRemoveFiles(const bInt& unique) {
    for (FileKind kind : {kTableFile, kTitleFile, kNotesFile}) {
        if (const bFile* file = fFile(kind, unique)) {
            // A file gone is not removed again when the tables go: every table written would
            // cost a failing removal then. One that would not go is tried again then.
            if (::unlink(file->aAbsPath().data()) == 0) {
                mRemovedFiles[kind].insert(unique.aValue());
            }
        }
    }
    bcFilesChanged();
}

void frameConvertTables::fFail(const bInt& unique) {
    fRemoveFiles(unique);
    mFailedTables.insert(unique.aValue());
}

bool frameConvertTables::fFailed(const bInt& unique) const {
    return mFailedTables.count(unique.aValue()) != 0;
}

bool frameConvertTables::fFirstUntaggedTable() {
    if (mUntaggedTableReported) {
        return false;
    }
    mUntaggedTableReported = true;
    return true;
}

const bString& frameConvertTables::sfRowText(const vdtStyle_Data& style, MIFToken group) {
    const TableGroupTexts* texts = tableGroupTexts(group);
    return texts != nullptr ? (style.*texts->row)() : noTableText();
}

const bString& frameConvertTables::sfCellText(const vdtStyle_Data& style, MIFToken group,
                                              bool spans) {
    const TableGroupTexts* texts = tableGroupTexts(group);
    if (texts == nullptr) {
        return noTableText();
    }
    return spans ? (style.*texts->spanCell)() : (style.*texts->cell)();
}
