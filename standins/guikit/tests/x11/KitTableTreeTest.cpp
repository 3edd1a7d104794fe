// On the X display: a two-column table with labels, an active cell and its in-place editor,
// and a file tree with pictures and a selected item; their screenshots (kit-table.png,
// kit-tree.png).
#include <gtest/gtest.h>

#include <string>

#include "KitScreenshot.h"
#include "KitTestTable.h"
#include "zApp.h"
#include "zKitTest.h"
#include "zPicture.h"
#include "zResource.h"
#include "zTable.h"
#include "zTreeCtrl.h"

// Both tests fill a plain zWindow with one control, set its state through the control's own calls,
// show the window and pass it to expectScreenshot. The table reads its cells from a separate model
// that is filled first, and its editor is opened by a key event handed to it directly. The tree
// takes its pictures first and its items after, from the root down.
TEST(KitTableTree, TableOnTheDisplay) {
    zWindow window(nullptr);
    window.setText("Mappings");
    window.resize(420, 240);
    zTableModel model(2, 12);
    const char* formats[] = {"Body",       "Heading1", "Heading2",    "Bulleted",
                             "Numbered",   "CellBody", "CellHeading", "Footnote",
                             "TableTitle", "Figure",   "Code",        "Note"};
    // Columns and rows count from 1, hence row - 1 for the array.
    for (int row = 1; row <= 12; ++row) {
        model.setCell(1, row, formats[row - 1]);
        // Rows 3, 6, 9 and 12 show " -> Body"; the others repeat the name from column 1.
        model.setCell(2, row, row % 3 == 0 ? " -> Body" : formats[row - 1]);
    }
    // Only column 1 becomes read-only; the active cell set below lies in column 2, where the
    // editor can open.
    model.setReadOnly(zTableRange{1, 1, 1, 12});
    zTable table(&window, zRect{10, 10, 410, 230}, &model, WS_VISIBLE | WS_BORDER, 169);
    table.setColumnLabels(zUserResource(zResId(521)));
    table.setLabelHeight(24);
    table.setRowResizing(false);
    table.setColumnWidth(1, 200);
    // The 216 is the 200 of column 1 plus 16 more left free.
    table.setColumnWidth(2, table.columnsWidth() - 216);
    table.setSelection(zTableRange{1, 2, 3, 4});
    table.setActiveCell(2, 2);
    zTableInplaceEditLine editor(&table, 0x80);
    window.show();
    // Return opens the editor on the active cell, so that cell is set and the window shown before
    // the key is sent.
    zKeyEvt press(zKeyEvt::keyReturn);
    editor.keyDown(&press);
    EXPECT_TRUE(editor.isOpen());
    expectScreenshot(&window, "kit-table");
}

TEST(KitTableTree, TreeOnTheDisplay) {
    zWindow window(nullptr);
    window.setText("Project Files");
    window.resize(260, 220);
    zTreeCtrl tree(&window, nullptr);
    tree.move(zRect{0, 0, 260, 220});
    const zBitmap strip{zResId(kitTestStrip)};
    // Images are added in cell order, so image n is cell n of the strip; the item numbers below go
    // up to 9, within the 11 cells.
    for (int i = 0; i < kitTestCells; ++i) {
        tree.addImage(strip.cell(i, kitTestCellWidth));
    }
    tree.setBackground(zColor{255, 255, 255});
    // An item added without a parent is a root; the second argument of the later calls names the
    // parent.
    zTreeItem* project = tree.add(new zTreeItem("Sample Project", 0, 1));
    zTreeItem* chapter = tree.add(new zTreeItem("chapter1.fm", 2, 3), project);
    tree.add(new zTreeItem("chapter2.fm", 2, 3), project);
    zTreeItem* images = tree.add(new zTreeItem("Images", 0, 1), project);
    tree.add(new zTreeItem("figure1.gif", 4, 5), images);
    tree.add(new zTreeItem("figure2.png", 8, 9), images);
    // The last child of Images is figure2.png, two levels under the root, so both of its ancestors
    // have to be open for it to show.
    tree.ensureVisible(images->children().back());
    tree.select(chapter);
    tree.show();
    window.show();
    expectScreenshot(&window, "kit-tree");
}
