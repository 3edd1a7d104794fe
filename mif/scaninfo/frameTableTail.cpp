#include "scaninfo/frameTableTail.h"

#include <algorithm>

namespace {

// Whether `formats` holds a definition of the kind and tag already: only the first definition
// of a tag can join a catalog, since by the next one the tag is there.
bool known(const std::vector<frameTableTail::Format>& formats, bool paragraph, const bString& tag) {
    return std::any_of(formats.begin(), formats.end(), [&](const frameTableTail::Format& format) {
        return format.paragraph == paragraph &&
               (paragraph ? format.pgf.PgfTag : format.font.FTag) == tag;
    });
}

}  // namespace

void frameTableTail::fPgf(const framePgfValues& values) {
    if (!known(formats, true, values.PgfTag)) {
        formats.push_back(Format{true, values, frameFontValues{}});
    }
}

void frameTableTail::fFont(const frameFontValues& values) {
    if (!values.FTag.isNull() && !known(formats, false, values.FTag)) {
        formats.push_back(Format{false, framePgfValues{}, values});
    }
}

void frameTableTail::fRowBegin() {
    rows.begun = true;
    rows.cellsInRow = 0;
}

void frameTableTail::fRowEnd() {
    // A row's end clears the text conditions its cells and its own Conditional left.
    fConditions(bSetbString());
}

void frameTableTail::fCellBegin() {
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
