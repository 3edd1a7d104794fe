// zTable: a grid of cells over a zTableModel, with a label row (row 0) above the data rows,
// which count from 1, as the columns do. There are no row labels. The program sets the column
// widths; the selection is a rectangle of cells, and one cell is active.
//
// The kit's own handling of a mouse press selects and activates the cell under it before the
// program's mouseButtonDown runs. A table made from a dialog record's item ("zTable") has no
// model until the program binds it by id.
//
// zTableInplaceEditLine: a line editor over the table's active cell (see below).
#pragma once

#include <memory>

#include "zControl.h"
#include "zControlClasses.h"
#include "zTableModel.h"

class zScrollBar;
class zUserResource;
struct zpTableEditor;

class zTable : public zControl {
  public:
    // `model` may be null (no rows); it is not owned.
    zTable(zWindow* parent, const zRect& exterior, zTableModel* model, unsigned style = 0,
           int id = -1);
    zTable(zWindow* dialog, int id, zTableModel* model);

    zTableModel* model() const;
    void setModel(zTableModel* model);

    // Notification selChange when the user changes the selection.
    template <class T>
    void setNotifySelChange(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::selChange, target, handler);
    }

    // The label row: texts in column order, and its height in pixels.
    void setColumnLabels(const zUserResource& labels);
    void setLabelHeight(int height);
    int labelHeight() const;
    void setRowResizing(bool on);
    bool rowResizing() const;

    // Columns count from 1; 0 for a column outside the model.
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    // The width the columns share: the exterior width while the table has fewer than ten
    // rows, else the interior width, which leaves room for the vertical scroll bar. Ten rows
    // is where the bar may appear, and a column sized to the exterior would then be cut.
    int columnsWidth() const;
    int exteriorWidth() const;
    int interiorWidth() const;

    // The selected rectangle; all 0 when nothing is selected. Setting is quiet.
    zTableRange selection() const;
    void setSelection(const zTableRange& range);
    void clearSelection();
    // The active cell; 0 and 0 when there is none.
    int activeColumn() const;
    int activeRow() const;
    void setActiveCell(int column, int row);

    // Cells in the coordinates of mouse presses (the area below the label row): the cell at a
    // point (0 and 0 for none) and the rectangle of a cell (empty when it is not laid out).
    void cellAt(zPoint at, int* column, int* row) const;
    zRect cellRect(int column, int row) const;

    // The table scrolls by these bars (either may be null) in place of its own.
    void attachScrollBars(zScrollBar* vertical, zScrollBar* horizontal);
};

// Edits the text of one cell in place. Handing it Return (keyDown with 0xff0d) opens it on
// the table's active cell when it is closed and the cell is not read-only; when it is open,
// writes its text into the cell it was opened on, marks that cell for redrawing and closes.
// Typing Return in it does the same; Escape closes it without writing.
class zTableInplaceEditLine {
  public:
    // `style` takes a line editor's edit style bits, as records give them; the editor always
    // scrolls its text sideways, so none of them changes it.
    explicit zTableInplaceEditLine(zTable* table, unsigned style = 0);
    ~zTableInplaceEditLine();
    zTableInplaceEditLine(const zTableInplaceEditLine&) = delete;
    zTableInplaceEditLine& operator=(const zTableInplaceEditLine&) = delete;

    // 1 when the key was Return or Escape (handled), else 0.
    int keyDown(zKeyEvt* event);
    bool isOpen() const;
    // The cell being edited; 0 and 0 when closed.
    int column() const { return column_; }
    int row() const { return row_; }
    // The text being edited (display text); empty when closed.
    bString text() const;

  private:
    void open();
    void commit();
    void close();

    zTable* table() const;

    std::unique_ptr<zpTableEditor> editor_;
    int column_ = 0;
    int row_ = 0;
};

// The maker of "zTable" items for the control class registry.
zControlMaker ziTableMaker();
