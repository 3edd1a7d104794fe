// TwoColumnTable: the two-column tables of the program's dialogs that list names beside what
// they stand for (a format and its style, a generated file and its style, a cross-reference
// format and its online text). Column labels come from a string-list resource, the label row is
// 24 pixels high, and the row heights are fixed unless the table asks for them to be resizable.
// Column 1 has a width of its own; column 2 takes what the table leaves beside it.
//
// TwoColumnEditTable: such a table with one column edited in place. A button 1 click on a cell
// of that column, in a data row, opens the editor on it, by handing the editor the Return key
// as the kit's line editor expects.
#pragma once

#include "zTable.h"

class zScrollBar;

class TwoColumnTable : public zTable {
  public:
    static constexpr int labelRowHeight = 24;
    // Column 1's widths: the mapping tables', and the narrower one of a format-name column.
    static constexpr int wide = 200;
    static constexpr int narrow = 160;
    // The room column 2 leaves beside column 1: the vertical scroll bar's and the borders'.
    static constexpr int margin = 16;

    // On the dialog's table item `id`, over `model` (not owned), labelled by string list
    // `labels`.
    TwoColumnTable(zWindow* page, int id, zTableModel* model, int labels, bool rowResizing = false);

    // Column 1 becomes `firstWidth` wide; column 2 takes the table's width (exterior below ten
    // rows, interior from ten, where the vertical scroll bar may appear) less `firstWidth` and
    // the margin.
    void fSizeColumns(int firstWidth);
    // Makes a vertical and a horizontal scroll bar in `page` along the right and bottom edges of
    // the table's rectangle, which shrinks to leave them room, and scrolls by them. The bars
    // are the page's.
    void fAttachScrollBars(zWindow* page, zScrollBar*& vertical, zScrollBar*& horizontal);
};

class TwoColumnEditTable : public TwoColumnTable {
  public:
    TwoColumnEditTable(zWindow* page, int id, zTableModel* model, int labels, bool rowResizing,
                       int editableColumn);

    // The editor the clicks open; it is made on the table, so it comes after it. Not owned.
    void fSetEditor(zTableInplaceEditLine* editor) { editor_ = editor; }
    zTableInplaceEditLine* aEditor() const { return editor_; }
    int aEditableColumn() const { return editableColumn_; }

    // The kit's handling first, which activates the cell under the press; then a button 1 click
    // whose active cell is in the editable column of a data row opens the editor there.
    int mouseButtonDown(zMouseClickEvt* event) override;

  private:
    zTableInplaceEditLine* editor_ = nullptr;
    int editableColumn_;
};
