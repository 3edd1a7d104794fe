/*
 * Builds labelled two-column tables, divides their width and fits scroll bars into their
 * rectangle. fSizeColumns measures the table as it stands when called, while fAttachScrollBars
 * takes 16 pixels off its width and height. The editable variant turns a click into a Return key,
 * and opens nothing until fSetEditor has supplied an editor.
 */
#include "TwoColumnTable.h"

#include "zResource.h"
#include "zScrollBar.h"

namespace {

// The thickness of the scroll bars the pages make.
constexpr int kBar = 16;

}  // namespace

TwoColumnTable::TwoColumnTable(zWindow* page, int id, zTableModel* model, int labels,
                               bool rowResizing)
    : zTable(page, id, model) {
    setColumnLabels(zUserResource(zResId(labels)));
    setLabelHeight(labelRowHeight);
    setRowResizing(rowResizing);
}

void TwoColumnTable::fSizeColumns(int firstWidth) {
    setColumnWidth(1, firstWidth);
    // With columnsWidth() at 400 and firstWidth 160, column 2 gets 400 - 160 - 16 = 224.
    setColumnWidth(2, columnsWidth() - firstWidth - margin);
}

void TwoColumnTable::fAttachScrollBars(zWindow* page, zScrollBar*& vertical,
                                       zScrollBar*& horizontal) {
    const zRect place = exterior();
    // The bars below are laid out from the rectangle read before this move shrinks the table.
    move(zRect{place.left, place.top, place.right - kBar, place.bottom - kBar});
    vertical =
        new zScrollBar(page, zRect{place.right - kBar, place.top, place.right, place.bottom - kBar},
                       SBS_VERT | WS_CHILD | WS_VISIBLE, -1);
    horizontal = new zScrollBar(
        page, zRect{place.left, place.bottom - kBar, place.right - kBar, place.bottom},
        SBS_HORZ | WS_CHILD | WS_VISIBLE, -1);
    attachScrollBars(vertical, horizontal);
}

TwoColumnEditTable::TwoColumnEditTable(zWindow* page, int id, zTableModel* model, int labels,
                                       bool rowResizing, int editableColumn)
    : TwoColumnTable(page, id, model, labels, rowResizing), editableColumn_(editableColumn) {}

int TwoColumnEditTable::mouseButtonDown(zMouseClickEvt* event) {
    const int handled = zTable::mouseButtonDown(event);
    // Row 0 holds the labels, so a click there opens nothing.
    if (event != nullptr && event->isButtonDown(1) && !event->isDoubleClick() &&
        editor_ != nullptr && activeColumn() == editableColumn_ && activeRow() != 0) {
        zKeyEvt enter(zKeyEvt::keyReturn);
        editor_->keyDown(&enter);
    }
    return handled;
}
