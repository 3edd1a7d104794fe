// zTableModel: what a table shows. A number of columns and rows of cells, each with a text
// (display text, or file text through the File forms), a read-only attribute over ranges of
// cells, and cells marked for redrawing. Columns and rows count from 1; row 0 is the table's
// label row, which the model does not hold.
//
// The tables showing a model hear of every change: a changed size at once, changed texts when
// the program marks their cells for redrawing.
#pragma once

#include <functional>
#include <vector>

#include "bString.h"

// A rectangle of cells, both ends included. All 0 is no cell.
struct zTableRange {
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;

    bool isEmpty() const { return firstRow == 0 && lastRow == 0; }
    bool contains(int column, int row) const {
        return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
    bool operator==(const zTableRange&) const = default;
};

class zTableModel {
  public:
    // What a table showing the model is told: the size changed, the cells of a range are to be
    // drawn again, or the model is going.
    enum class Change { size, cells, gone };
    using Listener = std::function<void(Change, const zTableRange&)>;

    explicit zTableModel(int columns = 0, int rows = 0);
    ~zTableModel();
    zTableModel(const zTableModel&) = delete;
    zTableModel& operator=(const zTableModel&) = delete;

    int columns() const { return columns_; }
    int rows() const { return static_cast<int>(cells_.size()); }
    // Texts inside the new size stay; new cells are empty and writable.
    void setSize(int columns, int rows);
    // Removes data row `row`; the rows below move up. False outside the rows.
    bool deleteRow(int row);

    // False for a cell outside the model. Writing does not redraw: mark the cells.
    bool setCell(int column, int row, const bString& text);
    bool setCellFile(int column, int row, const bString& text);
    // Empty outside the model.
    bString cell(int column, int row) const;
    bString cellFile(int column, int row) const;

    // Ranges are clipped to the model when they are asked about, so they survive a resize.
    void setReadOnly(const zTableRange& range, bool readOnly = true);
    bool isReadOnly(int column, int row) const;

    // The tables draw the cells of `range` again from the model.
    void markRedraw(const zTableRange& range);

    // A table registers while it shows the model; `key` names the registration.
    void listen(const void* key, Listener listener);
    void stopListening(const void* key);

  private:
    struct Attribute {
        zTableRange range;
        bool readOnly;
    };
    bool holds(int column, int row) const;
    void tell(Change change, const zTableRange& range);

    int columns_ = 0;
    std::vector<std::vector<bString>> cells_;
    std::vector<Attribute> attributes_;
    std::vector<std::pair<const void*, Listener>> listeners_;
};
