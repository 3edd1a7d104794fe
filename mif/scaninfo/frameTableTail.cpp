#include "scaninfo/frameTableTail.h"

#include <algorithm>

void frameTableTail::fPgf(const framePgfValues& values) {
    // Only the first definition of a tag can join a catalog: by the next one the tag is there.
    const bool known = std::any_of(formats.begin(), formats.end(), [&values](const Format& format) {
        return format.paragraph && format.pgf.PgfTag == values.PgfTag;
    });
    if (!known) {
        formats.push_back(Format{true, values, frameFontValues{}});
    }
}

void frameTableTail::fFont(const frameFontValues& values) {
    if (values.FTag.isNull()) {
        return;
    }
    const bool known = std::any_of(formats.begin(), formats.end(), [&values](const Format& format) {
        return !format.paragraph && format.font.FTag == values.FTag;
    });
    if (!known) {
        formats.push_back(Format{false, framePgfValues{}, values});
    }
}

void frameTableTail::fRowBegin() {
    rows.begun = true;
    rows.open = true;
    rows.cellsInRow = 0;
}

void frameTableTail::fRowEnd() {
    rows.open = false;
    // A row's end clears the text conditions its cells and its own Conditional left.
    fConditions(bSetbString());
}

void frameTableTail::fCellBegin() {
    // A cell outside a row counts on from whatever the conversion read before: only the rows'
    // own count is known.
    if (!rows.open) {
        fBlock();
        return;
    }
    if (rows.cellsInRow == 0) {
        ++rows.numbered;
    }
    ++rows.cellsInRow;
    rows.celled = true;
    rows.lastCell = rows.cellsInRow;
}

void frameTableTail::fCellEnd(int columns, int rowSpan) {
    rows.spanned = true;
    rows.columns = columns;
    rows.rows = rowSpan;
}

void frameTableTail::fConditions(const bSetbString& tags) {
    conditionsSet = true;
    conditions.clear();
    bSetbStringIter walk(const_cast<bSetbString&>(tags));
    while (const auto* tag = static_cast<const bString*>(walk())) {
        conditions.push_back(*tag);
    }
}
