// Tables: the model's cells and attributes, the in-place editor over read-only and writable
// cells, column widths from the exterior or interior width, and the selection rectangle of a
// drag.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>

#include "KitTestTable.h"
#include "zApp.h"
#include "zControlClasses.h"
#include "zKitTest.h"
#include "zResource.h"
#include "zTable.h"

namespace {

// Records the active cell as the program's override sees it: after the kit's own handling.
class ClickedTable : public zTable {
  public:
    // The width of 300 given here is what exteriorWidth must return in the width test.
    ClickedTable(zWindow* parent, zTableModel* model)
        : zTable(parent, zRect{0, 0, 300, 200}, model, WS_VISIBLE | WS_BORDER, 175) {}
    int mouseButtonDown(zMouseClickEvt*) override {
        seen.push_back(std::to_string(activeColumn()) + "," + std::to_string(activeRow()));
        return 0;
    }
    std::vector<std::string> seen;
};

// Two columns of five rows, "cR" in column c of row R; column 1 read-only.
class TableTest : public testing::Test {
  protected:
    void SetUp() override {
        model.setSize(2, 5);
        for (int row = 1; row <= 5; ++row) {
            for (int column = 1; column <= 2; ++column) {
                model.setCell(column, row, (std::to_string(column) + std::to_string(row)).c_str());
            }
        }
        // A range is first column, last column, first row, last row. This one covers column 1 from
        // row 1 to row 5.
        model.setReadOnly(zTableRange{1, 1, 1, 5});
        parent.resize(320, 220);
        table = std::make_unique<ClickedTable>(&parent, &model);
        table->setColumnLabels(zUserResource(zResId(521)));
        table->setLabelHeight(24);
        table->setColumnWidth(1, 100);
        table->setColumnWidth(2, 150);
        editor = std::make_unique<zTableInplaceEditLine>(table.get(), 0x80);
        parent.show();
        // Clicks are aimed through cellRect, so the table has to be laid out and on screen before
        // a test starts.
        ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&parent)));
    }

    // A QTableView takes its mouse events in the viewport, not in the view itself, and its cell
    // editors are children of the viewport. Clicks and the search for the line edit both start
    // here.
    QWidget* cells() const {
        return qobject_cast<QTableView*>(zKitTest::widget(table.get()))->viewport();
    }
    QPoint middle(int column, int row) const {
        const zRect cell = table->cellRect(column, row);
        return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    void click(int column, int row) {
        QTest::mouseClick(cells(), Qt::LeftButton, {}, middle(column, row));
    }
    QLineEdit* line() const { return cells()->findChild<QLineEdit*>(); }
    // Hands the key straight to the editor, without going through Qt's focus. The same key opens
    // the editor on the active cell when it is closed, and stores the text and closes it when it
    // is open.
    int returnKey() {
        zKeyEvt press(zKeyEvt::keyReturn);
        return editor->keyDown(&press);
    }
    // Every cell but (column, row) as SetUp wrote it.
    void expectOthersUnchanged(int column, int row) const {
        for (int r = 1; r <= 5; ++r) {
            for (int c = 1; c <= 2; ++c) {
                if (c != column || r != row) {
                    EXPECT_EQ(model.cell(c, r), (std::to_string(c) + std::to_string(r)).c_str())
                        << c << "," << r;
                }
            }
        }
    }

    // Members are destroyed in reverse order: the editor goes before its table, and the table
    // before the parent and the model it was given. Keep this order.
    zTableModel model;
    zWindow parent{nullptr};
    std::unique_ptr<ClickedTable> table;
    std::unique_ptr<zTableInplaceEditLine> editor;
};

}  // namespace

TEST(zTableModel, CellsSizeAndReadOnlyRanges) {
    zTableModel model(2, 3);
    EXPECT_TRUE(model.setCell(2, 3, "last"));
    EXPECT_FALSE(model.setCell(3, 1, "outside"));
    // Cells count from 1. Row 0 belongs to the labels and takes no cell text.
    EXPECT_FALSE(model.setCell(1, 0, "label row"));
    model.setSize(2, 4);
    EXPECT_EQ(model.cell(2, 3), "last") << "a resize keeps the texts inside";
    EXPECT_EQ(model.cell(2, 4), "");
    model.setCell(2, 1, "first");
    // Row 3 moves up to row 2, taking "last" with it, and the count drops from 4 to 3. That is why
    // deleting row 4 fails below.
    ASSERT_TRUE(model.deleteRow(1));
    EXPECT_EQ(model.rows(), 3);
    EXPECT_EQ(model.cell(2, 2), "last") << "rows below a deleted row move up";
    EXPECT_FALSE(model.deleteRow(4));

    model.setReadOnly(zTableRange{2, 2, 1, 3});
    // Column 2 is read-only in rows 1 to 3, and this later range opens row 2 again. Row 1 stays
    // covered by the first range alone.
    model.setReadOnly(zTableRange{2, 2, 2, 2}, false);
    EXPECT_TRUE(model.isReadOnly(2, 1));
    EXPECT_FALSE(model.isReadOnly(2, 2)) << "the latest range over a cell decides";
    EXPECT_FALSE(model.isReadOnly(1, 1));
    EXPECT_TRUE(model.isReadOnly(1, 9)) << "a cell outside the model takes no text";

    model.setCellFile(1, 1, "caf\xc3\xa9");
    EXPECT_EQ(model.cellFile(1, 1), "caf\xc3\xa9") << "file text survives the trip";
}

TEST_F(TableTest, ReturnEditsWritableCellsOnly) {
    click(2, 2);
    EXPECT_EQ(table->seen, std::vector<std::string>{"2,2"})
        << "the kit activates before the program";
    EXPECT_EQ(returnKey(), 1);
    ASSERT_TRUE(editor->isOpen());
    ASSERT_NE(line(), nullptr);
    EXPECT_EQ(line()->text().toStdString(), "22");
    // The typed "x" replaces "22" instead of being added to it, so the old text must be selected
    // when the editor opens.
    QTest::keyClicks(line(), "x");
    EXPECT_EQ(returnKey(), 1);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(model.cell(2, 2), "x");
    expectOthersUnchanged(2, 2);
    const QAbstractItemModel* shown =
        qobject_cast<QTableView*>(zKitTest::widget(table.get()))->model();
    // Qt's index takes the row first and counts from 0, so index(1, 1) is column 2, row 2 of the
    // kit's model.
    EXPECT_EQ(shown->index(1, 1).data().toString().toStdString(), "x") << "the cell is redrawn";

    click(1, 2);
    returnKey();
    EXPECT_FALSE(editor->isOpen()) << "a read-only cell opens nothing";
    // Typing on the cell itself must not open an editor either, neither the kit's nor one of the
    // view's own.
    QTest::keyClicks(cells(), "y");
    returnKey();
    EXPECT_EQ(model.cell(1, 2), "12");
    expectOthersUnchanged(2, 2);
}

TEST_F(TableTest, ClosingWritesTheCellTheEditorWasOpenedOn) {
    click(2, 2);
    returnKey();
    QTest::keyClicks(line(), "moved");
    // The click moves the active cell to row 4 but leaves the editor open on row 2. The Return
    // that follows therefore closes it, and the text must go to the cell it was opened on, not to
    // the active one.
    click(2, 4);
    EXPECT_EQ(table->activeRow(), 4);
    returnKey();
    EXPECT_EQ(model.cell(2, 2), "moved");
    EXPECT_EQ(model.cell(2, 4), "24");

    // Return typed in the editor closes it the same way; Escape drops the edit.
    returnKey();
    ASSERT_TRUE(editor->isOpen());
    QTest::keyClicks(line(), "typed");
    QTest::keyClick(line(), Qt::Key_Return);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(model.cell(2, 4), "typed");
    // Opens the editor again on the active cell, still column 2, row 4. After Escape the cell must
    // keep "typed" from the round before.
    returnKey();
    QTest::keyClicks(line(), "dropped");
    QTest::keyClick(line(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(model.cell(2, 4), "typed");
}

TEST_F(TableTest, ColumnsShareExteriorWidthBelowTenRowsAndInteriorFrom) {
    EXPECT_EQ(table->exteriorWidth(), 300);
    EXPECT_LT(table->interiorWidth(), 300 - 10) << "room for the vertical scroll bar";
    for (const auto& [rows, expected] :
         {std::pair{9, table->exteriorWidth()}, std::pair{10, table->interiorWidth()}}) {
        // Resizing the model is enough to switch the basis: with 9 rows the columns share the
        // exterior width, with 10 the interior width.
        model.setSize(2, rows);
        EXPECT_EQ(table->columnsWidth(), expected) << rows << " rows";
        // Column 2 gets what is left beside 216: with 9 rows that is 300 - 216 = 84.
        table->setColumnWidth(2, table->columnsWidth() - 216);
        EXPECT_EQ(table->columnWidth(2), expected - 216);
    }
    EXPECT_EQ(table->labelHeight(), 24);
    const QAbstractItemModel* shown =
        qobject_cast<QTableView*>(zKitTest::widget(table.get()))->model();
    // Header sections count from 0, so section 1 is column 2 and shows the second text of string
    // list 521.
    EXPECT_EQ(shown->headerData(1, Qt::Horizontal).toString().toStdString(), "Velmora Publisher");
}

TEST_F(TableTest, DragSelectsARectangleOfRows) {
    int changes = 0;
    // The exact number of notices is left open, since a drag may report several steps on its way.
    // At least one is required.
    table->setNotify(zNotifyEvt::selChange, [&](zNotifyEvt*) { return ++changes; });
    QTest::mousePress(cells(), Qt::LeftButton, {}, middle(1, 2));
    // Built by hand so that the event carries the left button as held. The button argument stays
    // NoButton, because no button changes its state during a move.
    QMouseEvent drag(QEvent::MouseMove, middle(2, 4), cells()->mapToGlobal(middle(2, 4)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cells(), &drag);
    QTest::mouseRelease(cells(), Qt::LeftButton, {}, middle(2, 4));
    // From column 1, row 2 to column 2, row 4: columns 1 to 2 and rows 2 to 4.
    EXPECT_EQ(table->selection(), (zTableRange{1, 2, 2, 4}));
    EXPECT_GT(changes, 0);

    table->clearSelection();
    // A default range stands for no selection.
    EXPECT_EQ(table->selection(), zTableRange{});
    table->setSelection(zTableRange{1, 2, 0, 0});
    EXPECT_EQ(table->selection(), zTableRange{}) << "the label row alone is no selection";
    table->setSelection(zTableRange{2, 2, 3, 3});
    EXPECT_EQ(table->selection(), (zTableRange{2, 2, 3, 3}));
}

TEST(zTable, RecordsNameTheClassAndAModelMayGoFirst) {
    app->initIntPack();
    zWindow parent(nullptr);
    zControlMaker maker = ziFindControlClass("zTable");
    ASSERT_NE(maker, nullptr);
    // The braces set all other fields of the record to zero, so only those named below carry a
    // value.
    ziSdialogItem item{};
    item.className = "zTable";
    item.id = 185;
    item.width = 200;
    item.height = 100;
    // The maker returns a plain pointer, which is owned here. `made` is declared after `parent`,
    // so the table is deleted first.
    std::unique_ptr<zWindow> made(maker(&parent, item));
    auto* table = dynamic_cast<zTable*>(made.get());
    ASSERT_NE(table, nullptr);
    {
        // The inner block makes the model end before the table. The table must notice and drop its
        // pointer, or the editor below would work on a model that is gone.
        zTableModel model(2, 3);
        table->setModel(&model);
        EXPECT_EQ(table->model(), &model);
    }
    EXPECT_EQ(table->model(), nullptr) << "a deleted model leaves the table empty";
    zTableInplaceEditLine editor(table);
    zKeyEvt press(zKeyEvt::keyReturn);
    // With no model there is no cell to edit, so Return must leave the editor closed.
    editor.keyDown(&press);
    EXPECT_FALSE(editor.isOpen());
}
