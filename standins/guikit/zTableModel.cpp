/*
 * Stores a table's texts as a vector of rows and passes changes on to registered listeners. Size
 * changes are told at once through tell, while written texts are told only when markRedraw is
 * called. Read-only ranges are kept apart from the cells and looked up on demand. Callers count
 * cells from 1 and the vectors from 0, so holds must accept a cell before it is indexed.
 */
#include "zTableModel.h"

#include <algorithm>

#include "qt/zpApp.h"

zTableModel::zTableModel(int columns, int rows) {
    setSize(columns, rows);
}

zTableModel::~zTableModel() {
    // Runs while the members still exist, so a listener can still call the model when told it is
    // going.
    tell(Change::gone, zTableRange{});
}

void zTableModel::setSize(int columns, int rows) {
    columns_ = std::max(columns, 0);
    cells_.resize(static_cast<std::size_t>(std::max(rows, 0)));
    // Old rows need the new width as well as added ones; holds checks a column against columns_
    // alone, not the row's own length.
    for (auto& row : cells_) {
        row.resize(static_cast<std::size_t>(columns_));
    }
    tell(Change::size, zTableRange{});
}

bool zTableModel::deleteRow(int row) {
    if (row < 1 || row > rows()) {
        return false;
    }
    // Row 3 is index 2; the old row 4 then answers as row 3.
    cells_.erase(cells_.begin() + (row - 1));
    tell(Change::size, zTableRange{});
    return true;
}

bool zTableModel::holds(int column, int row) const {
    return column >= 1 && column <= columns_ && row >= 1 && row <= rows();
}

bool zTableModel::setCell(int column, int row, const bString& text) {
    if (!holds(column, row)) {
        return false;
    }
    cells_[row - 1][column - 1] = text;
    return true;
}

bool zTableModel::setCellFile(int column, int row, const bString& text) {
    return setCell(column, row, zpToDisplay(zpFromFile(text)));
}

bString zTableModel::cell(int column, int row) const {
    return holds(column, row) ? cells_[row - 1][column - 1] : bString();
}

bString zTableModel::cellFile(int column, int row) const {
    return zpToFile(zpFromDisplay(cell(column, row)));
}

void zTableModel::setReadOnly(const zTableRange& range, bool readOnly) {
    // Appended, not merged: making rows 1 to 5 read-only and then row 3 writable leaves row 3
    // writable, since isReadOnly searches from the end.
    attributes_.push_back(Attribute{range, readOnly});
}

bool zTableModel::isReadOnly(int column, int row) const {
    if (!holds(column, row)) {
        return true;
    }
    // The latest range that covers the cell decides.
    for (auto it = attributes_.rbegin(); it != attributes_.rend(); ++it) {
        if (it->range.contains(column, row)) {
            return it->readOnly;
        }
    }
    return false;
}

void zTableModel::markRedraw(const zTableRange& range) {
    tell(Change::cells, range);
}

void zTableModel::listen(const void* key, Listener listener) {
    // Drops an earlier registration under the same key, so one key is told of a change once.
    stopListening(key);
    listeners_.emplace_back(key, std::move(listener));
}

void zTableModel::stopListening(const void* key) {
    std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
}

void zTableModel::tell(Change change, const zTableRange& range) {
    // A copy: a listener may stop listening.
    const auto listeners = listeners_;
    for (const auto& entry : listeners) {
        entry.second(change, range);
    }
}
