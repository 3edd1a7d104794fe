/*
 * Puts a hidden QLineEdit on a table's cell area and shows it over one cell while that cell is
 * edited. Return and Escape typed in it come back to keyDown, the same entry the program uses,
 * which then opens, commits or closes. column_ and row_ carry the state: set from open to close,
 * they name the cell that commit writes. Table and line are both held weakly, so keyDown checks
 * them before open or commit uses them.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "qt/zpApp.h"
#include "qt/zpWindow.h"
#include "zTable.h"

// The line editor lives on the table's cell area while the table does; the editor object only
// holds it weakly, since the table may go first.
struct zpTableEditor {
    zpWindowRef table;
    QPointer<QLineEdit> line;
};

namespace {

// Return and Escape typed in the editor reach the editor object; the rest is typing.
class EditorLine : public QLineEdit {
  public:
    EditorLine(QWidget* parent, zTableInplaceEditLine* owner) : QLineEdit(parent), owner_(owner) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The keypad's Enter is passed on as Return too. Returning early keeps QLineEdit from
            // handling the key a second time.
            zKeyEvt press(zKeyEvt::keyReturn);
            owner_->keyDown(&press);
            return;
        }
        if (key == Qt::Key_Escape) {
            zKeyEvt press(zKeyEvt::keyEscape);
            owner_->keyDown(&press);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

  private:
    // Not owned; the owner's destructor deletes this line, so the pointer does not outlive its
    // target.
    zTableInplaceEditLine* owner_;
};

}  // namespace

zTableInplaceEditLine::zTableInplaceEditLine(zTable* table, unsigned)
    : editor_(std::make_unique<zpTableEditor>()) {
    editor_->table = zpWindowRef(table);
    auto* view = qobject_cast<QTableView*>(zpWidget(table));
    if (view != nullptr) {
        // As a child of the viewport the line takes cellRect's coordinates as they are, and Qt
        // deletes it with the table. Without a QTableView the line stays null and keyDown returns
        // 0.
        editor_->line = new EditorLine(view->viewport(), this);
        editor_->line->hide();
    }
}

zTableInplaceEditLine::~zTableInplaceEditLine() {
    delete editor_->line.data();
}

zTable* zTableInplaceEditLine::table() const {
    return dynamic_cast<zTable*>(editor_->table.get());
}

int zTableInplaceEditLine::keyDown(zKeyEvt* event) {
    if (event == nullptr || editor_->line == nullptr || table() == nullptr) {
        return 0;
    }
    if (event->ch() == zKeyEvt::keyReturn) {
        if (isOpen()) {
            commit();
        } else {
            open();
        }
        // Return counts as handled even when open turned the cell down.
        return 1;
    }
    if (event->ch() == zKeyEvt::keyEscape && isOpen()) {
        close();
        return 1;
    }
    return 0;
}

bool zTableInplaceEditLine::isOpen() const {
    // Rows count from 1, so 0 is free to mean closed.
    return row_ != 0;
}

bString zTableInplaceEditLine::text() const {
    return isOpen() && editor_->line != nullptr ? zpToDisplay(editor_->line->text()) : bString();
}

void zTableInplaceEditLine::open() {
    zTableModel* model = table()->model();
    const int column = table()->activeColumn();
    const int row = table()->activeRow();
    // isReadOnly is also true for a cell outside the model, so an active cell beyond a shrunken
    // model is refused here.
    if (model == nullptr || row < 1 || model->isReadOnly(column, row)) {
        return;
    }
    const zRect cell = table()->cellRect(column, row);
    if (cell.width() <= 0 || cell.height() <= 0) {
        return;
    }
    column_ = column;
    row_ = row;
    QLineEdit* line = editor_->line;
    line->setGeometry(cell.left, cell.top, cell.width(), cell.height());
    line->setText(zpFromDisplay(model->cell(column, row)));
    line->selectAll();
    line->show();
    line->setFocus();
}

void zTableInplaceEditLine::commit() {
    // The cell the editor was opened on, wherever the active cell has moved since.
    if (zTableModel* model = table()->model()) {
        model->setCell(column_, row_, zpToDisplay(editor_->line->text()));
        // setCell tells no listener; without this the table would not hear of the new text.
        model->markRedraw(zTableRange{column_, column_, row_, row_});
    }
    close();
}

void zTableInplaceEditLine::close() {
    column_ = 0;
    row_ = 0;
    if (editor_->line != nullptr) {
        // Asked before hide, because a hidden widget loses the focus. The table gets it back only
        // if the line had it.
        const bool hadFocus = editor_->line->hasFocus();
        editor_->line->hide();
        if (hadFocus) {
            zpWidget(table())->setFocus();
        }
    }
}
