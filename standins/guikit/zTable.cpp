/*
 * Shows a zTableModel in a QTableView and reports selection changes. The adapter translates
 * between the model's cells, numbered from 1 with the column first, and the toolkit's indexes,
 * from 0 with the row first, and passes the model's changes on to the view. The table's methods
 * find the view through the control's widget, and do nothing or give an empty result when there is
 * none. Those that set the model, the selection or the active cell raise the view's quiet counter,
 * so that their own changes do not notify.
 */
#include "zTable.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <climits>

#include "qt/zpApp.h"
#include "qt/zpControlItem.h"
#include "qt/zpControls.h"
#include "qt/zpWindow.h"
#include "zResource.h"
#include "zScrollBar.h"

namespace {

// The model as the toolkit's view reads it: cells, labels, and nothing editable in the view
// itself (the in-place editor writes the model).
class TableAdapter : public QAbstractTableModel {
  public:
    // Ends the listening, so that a model that outlives the adapter keeps no callback into it.
    ~TableAdapter() override { setModel(nullptr); }

    zTableModel* model() const { return model_; }
    void setModel(zTableModel* model) {
        // The swap lies between the two reset calls, so that the view drops indexes and selection
        // belonging to the old model.
        beginResetModel();
        if (model_ != nullptr) {
            model_->stopListening(this);
        }
        model_ = model;
        if (model_ != nullptr) {
            model_->listen(this, [this](zTableModel::Change change, const zTableRange& range) {
                changed(change, range);
            });
        }
        endResetModel();
    }
    void setLabels(const QStringList& labels) {
        labels_ = labels;
        // Without columns the last section would be -1; it is held at 0.
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table has no rows below a cell, so a valid parent has to give 0.
        return parent.isValid() || model_ == nullptr ? 0 : model_->rows();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || model_ == nullptr ? 0 : model_->columns();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The view asks for fonts, colours and alignment through the same call; an empty answer
        // leaves those at the toolkit's defaults.
        if (model_ == nullptr || !index.isValid() || role != Qt::DisplayRole) {
            return {};
        }
        // Toolkit row 0, column 2 reads the model's cell (3, 1).
        return zpFromDisplay(model_->cell(index.column() + 1, index.row() + 1));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        // A section beyond the labels gives an empty text, so there may be fewer labels than
        // columns.
        return labels_.value(section);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

  private:
    void changed(zTableModel::Change change, const zTableRange& range) {
        if (change == zTableModel::Change::gone) {
            beginResetModel();
            // The model is going away, so it is dropped without a call to stopListening.
            model_ = nullptr;
            endResetModel();
        } else if (change == zTableModel::Change::size) {
            // The reset makes the view read the row and column counts again; the selection is lost
            // with it.
            beginResetModel();
            endResetModel();
        } else if (rowCount() > 0 && columnCount() > 0) {
            // Turns a number from 1 into an index inside the cells: with 5 rows, 0 gives 0 and 9
            // gives 4. The counts must be above 0, as the condition above ensures, because
            // std::clamp needs its low bound not above its high one.
            const auto clip = [](int value, int count) { return std::clamp(value, 1, count) - 1; };
            emit dataChanged(
                index(clip(range.firstRow, rowCount()), clip(range.firstColumn, columnCount())),
                index(clip(range.lastRow, rowCount()), clip(range.lastColumn, columnCount())));
        }
    }

    zTableModel* model_ = nullptr;
    QStringList labels_;
};

class TableView : public zpForwarding<QTableView> {
  public:
    explicit TableView(QWidget* parent) : zpForwarding<QTableView>(parent) {
        // Has to come before the connection below, since the view makes its selection model when
        // it is given a model.
        setModel(&adapter);
        verticalHeader()->hide();
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setSectionsClickable(false);
        setSelectionBehavior(QAbstractItemView::SelectItems);
        // A drag selects the rectangle between the press and the pointer.
        setSelectionMode(QAbstractItemView::ContiguousSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setRowResizing(true);
        // The adapter stays for the view's life, and with it the selection model.
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (quiet == 0) {
                if (auto* control = dynamic_cast<zControl*>(zpOwner(this))) {
                    control->notify(zNotifyEvt::selChange);
                }
            }
        });
    }

    void setRowResizing(bool on) {
        rowResizing = on;
        verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
    }

    TableAdapter adapter;
    bool rowResizing = true;
    // Above 0 while the program makes a change that must not notify; as a counter it lets such
    // calls nest.
    int quiet = 0;
};

TableView* viewOf(const zWindow* window) {
    return dynamic_cast<TableView*>(zpWidget(window));
}

zWindow* makeTable(zWindow* parent, const ziSdialogItem& item) {
    // A dialog record names no model, so the table starts empty until setModel is called.
    return new zTable(parent, zRect{item.x, item.y, item.x + item.width, item.y + item.height},
                      nullptr, item.style, item.id);
}

// Keeps a bar the page made and the view's own bar in step, both ways.
void follow(QScrollBar* own, QScrollBar* outside) {
    const auto copyRange = [own, outside] {
        // Without the block, a value clamped by the new range would go back through the last
        // connection below and scroll the view.
        const QSignalBlocker quiet(outside);
        // The range goes first, because setValue clamps to it: moving from 0-10 to 0-50 with value
        // 30, the other order would stop at 10.
        outside->setRange(own->minimum(), own->maximum());
        outside->setPageStep(own->pageStep());
        outside->setSingleStep(own->singleStep());
        outside->setValue(own->value());
    };
    // Brings the outside bar in line at once, as the view's bar may not signal for a long time.
    copyRange();
    // With the outside bar as context, the connection ends when either bar is destroyed.
    QObject::connect(own, &QScrollBar::rangeChanged, outside, copyRange);
    QObject::connect(own, &QScrollBar::valueChanged, outside, [outside](int value) {
        const QSignalBlocker quiet(outside);
        outside->setValue(value);
    });
    // Not blocked, because the view scrolls on its own bar's signal. The echo to the outside bar
    // finds it at the same value and ends there.
    QObject::connect(outside, &QScrollBar::valueChanged, own,
                     [own](int value) { own->setValue(value); });
}

}  // namespace

zControlMaker ziTableMaker() {
    return makeTable;
}

zTable::zTable(zWindow* parent, const zRect& exterior, zTableModel* model, unsigned style, int id)
    : zControl(parent, zpControlItem(0, "zTable", style, id, bString()), exterior) {
    // The view must be in place before setModel, which would otherwise find no view and drop the
    // model.
    zpReplaceControlWidget(this, new TableView(zpWidget(this)->parentWidget()));
    setModel(model);
}

zTable::zTable(zWindow* dialog, int id, zTableModel* model) : zControl(dialog, id) {
    // A null model is not passed on, so a view that already has a model keeps it.
    if (model != nullptr) {
        setModel(model);
    }
}

zTableModel* zTable::model() const {
    const TableView* view = viewOf(this);
    return view != nullptr ? view->adapter.model() : nullptr;
}

void zTable::setModel(zTableModel* model) {
    if (TableView* view = viewOf(this)) {
        // The reset drops the old selection, which is not a choice of the user's.
        ++view->quiet;
        view->adapter.setModel(model);
        --view->quiet;
    }
}

void zTable::setColumnLabels(const zUserResource& labels) {
    if (TableView* view = viewOf(this)) {
        QStringList texts;
        for (const bString& label : labels) {
            texts << zpFromDisplay(label);
        }
        view->adapter.setLabels(texts);
    }
}

void zTable::setLabelHeight(int height) {
    if (TableView* view = viewOf(this)) {
        // A height of 0 or less leaves no visible label row.
        view->horizontalHeader()->setFixedHeight(std::max(height, 0));
    }
}

int zTable::labelHeight() const {
    const TableView* view = viewOf(this);
    return view != nullptr ? view->horizontalHeader()->height() : 0;
}

void zTable::setRowResizing(bool on) {
    if (TableView* view = viewOf(this)) {
        view->setRowResizing(on);
    }
}

bool zTable::rowResizing() const {
    const TableView* view = viewOf(this);
    return view != nullptr && view->rowResizing;
}

void zTable::setColumnWidth(int column, int width) {
    TableView* view = viewOf(this);
    // Columns exist only through the model, so a width set before the model is ignored.
    if (view != nullptr && column >= 1 && column <= view->adapter.columnCount()) {
        view->setColumnWidth(column - 1, std::max(width, 0));
    }
}

int zTable::columnWidth(int column) const {
    const TableView* view = viewOf(this);
    if (view == nullptr || column < 1 || column > view->adapter.columnCount()) {
        return 0;
    }
    return view->columnWidth(column - 1);
}

int zTable::columnsWidth() const {
    const zTableModel* shown = model();
    // From 10 rows on, room is left for a vertical bar and the frame; with 9 or fewer the full
    // width counts.
    return shown != nullptr && shown->rows() >= 10 ? interiorWidth() : exteriorWidth();
}

int zTable::exteriorWidth() const {
    return exterior().width();
}

int zTable::interiorWidth() const {
    const TableView* view = viewOf(this);
    if (view == nullptr) {
        return 0;
    }
    const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // The bar's width comes off whether or not a bar is showing: 300 wide with a frame of 1 and a
    // bar of 16 gives 300 - 2 - 16 = 282.
    return std::max(0, view->width() - 2 * view->frameWidth() - bar);
}

zTableRange zTable::selection() const {
    const TableView* view = viewOf(this);
    if (view == nullptr) {
        return {};
    }
    const QItemSelection selected = view->selectionModel()->selection();
    if (selected.isEmpty()) {
        return {};
    }
    zTableRange range{INT_MAX, 0, INT_MAX, 0};
    // Builds the box around all parts: columns 1 to 2 and 4 to 5 give 1 to 5. The toolkit's edges
    // are inclusive, so the + 1 only shifts the numbering.
    for (const QItemSelectionRange& part : selected) {
        range.firstColumn = std::min(range.firstColumn, part.left() + 1);
        range.lastColumn = std::max(range.lastColumn, part.right() + 1);
        range.firstRow = std::min(range.firstRow, part.top() + 1);
        range.lastRow = std::max(range.lastRow, part.bottom() + 1);
    }
    return range;
}

void zTable::setSelection(const zTableRange& range) {
    TableView* view = viewOf(this);
    if (view == nullptr) {
        return;
    }
    ++view->quiet;
    const TableAdapter& cells = view->adapter;
    const int rows = cells.rowCount();
    const int columns = cells.columnCount();
    // A range that only covers the label row, or lies outside the cells, selects nothing.
    const int firstRow = std::max(range.firstRow, 1);
    // Clips to the cells. In a table of 20 rows, rows 0 to 25 become 1 to 20, while rows 0 to 0
    // become 1 to 0 and so select nothing.
    const int firstColumn = std::max(range.firstColumn, 1);
    const int lastRow = std::min(range.lastRow, rows);
    const int lastColumn = std::min(range.lastColumn, columns);
    if (firstRow > lastRow || firstColumn > lastColumn) {
        view->selectionModel()->clearSelection();
    } else {
        const QItemSelection wanted(cells.index(firstRow - 1, firstColumn - 1),
                                    cells.index(lastRow - 1, lastColumn - 1));
        // Replaces the earlier selection but leaves the active cell where it is; setActiveCell
        // moves that one.
        view->selectionModel()->select(wanted, QItemSelectionModel::ClearAndSelect);
    }
    --view->quiet;
}

void zTable::clearSelection() {
    setSelection(zTableRange{});
}

int zTable::activeColumn() const {
    const TableView* view = viewOf(this);
    // The active cell is the toolkit's current index, kept apart from the selection; 0 means there
    // is none.
    return view != nullptr && view->currentIndex().isValid() ? view->currentIndex().column() + 1
                                                             : 0;
}

int zTable::activeRow() const {
    const TableView* view = viewOf(this);
    return view != nullptr && view->currentIndex().isValid() ? view->currentIndex().row() + 1 : 0;
}

void zTable::setActiveCell(int column, int row) {
    TableView* view = viewOf(this);
    if (view == nullptr) {
        return;
    }
    ++view->quiet;
    // NoUpdate keeps the selection as it is. A cell outside the table gives an invalid index,
    // which leaves no active cell.
    view->selectionModel()->setCurrentIndex(view->adapter.index(row - 1, column - 1),
                                            QItemSelectionModel::NoUpdate);
    --view->quiet;
}

// The point is in the coordinates of the view's cell area, as cellRect gives them. Both results
// are written in every case, so neither pointer may be null.
void zTable::cellAt(zPoint at, int* column, int* row) const {
    const TableView* view = viewOf(this);
    const QModelIndex index = view != nullptr ? view->indexAt(QPoint(at.x, at.y)) : QModelIndex();
    *column = index.isValid() ? index.column() + 1 : 0;
    *row = index.isValid() ? index.row() + 1 : 0;
}

zRect zTable::cellRect(int column, int row) const {
    const TableView* view = viewOf(this);
    if (view == nullptr) {
        return {};
    }
    const QRect cell = view->visualRect(view->adapter.index(row - 1, column - 1));
    // A cell outside the table has no valid rectangle and gives an empty result.
    if (!cell.isValid()) {
        return {};
    }
    // QRect's right and bottom are the last pixels inside: a cell 50 wide from 10 has right() 59
    // and gets the edge 60.
    return zRect{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
}

void zTable::attachScrollBars(zScrollBar* vertical, zScrollBar* horizontal) {
    TableView* view = viewOf(this);
    if (view == nullptr) {
        return;
    }
    // A null argument, or a control whose widget is no QScrollBar, leaves the view's own bar in
    // use.
    if (auto* bar = vertical != nullptr ? qobject_cast<QScrollBar*>(zpWidget(vertical)) : nullptr) {
        // The view's bar is hidden but still does the scrolling; the outside bar works through it.
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        follow(view->verticalScrollBar(), bar);
    }
    if (auto* bar =
            horizontal != nullptr ? qobject_cast<QScrollBar*>(zpWidget(horizontal)) : nullptr) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        follow(view->horizontalScrollBar(), bar);
    }
}
