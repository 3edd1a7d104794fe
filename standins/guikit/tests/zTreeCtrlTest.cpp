// The tree control: items in order, expansion, selection by a click before the program's
// handler, the selected image drawn, double clicks, and removal with children.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>
#include <memory>
#include <string>

#include "KitTestTable.h"
#include "zApp.h"
#include "zKitTest.h"
#include "zPicture.h"
#include "zTreeCtrl.h"

namespace {

// Records the selected item as the program's override sees it, and double clicks.
class FileTree : public zTreeCtrl {
  public:
    explicit FileTree(zWindow* parent) : zTreeCtrl(parent, nullptr) {}
    // Notes the selection before calling the base class, so the record shows whether the tree had
    // already selected the clicked item when the program's override ran.
    int mouseButtonDown(zMouseClickEvt* event) override {
        seenSelected.push_back(selected());
        return zTreeCtrl::mouseButtonDown(event);
    }
    int doubleClick(zMouseClickEvt*) override { return ++doubleClicks; }
    std::vector<zTreeItem*> seenSelected;
    int doubleClicks = 0;
};

// Pixels of the row of `item` exactly in `colour`.
int pixelsIn(zTreeCtrl& tree, zTreeItem* item, zColor colour) {
    auto* view = qobject_cast<QAbstractScrollArea*>(zKitTest::widget(&tree));
    const zRect row = tree.itemRect(item);
    const QImage shot =
        view->viewport()->grab(QRect(row.left, row.top, row.width(), row.height())).toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The comparison adds 1 for a match and 0 otherwise.
            count += shot.pixelColor(x, y) == QColor(colour.red, colour.green, colour.blue);
        }
    }
    return count;
}

class TreeTest : public testing::Test {
  protected:
    // Builds a shown tree with one root and two children, the root still collapsed. Tests must
    // expand it before they use a child's row.
    void SetUp() override {
        parent.resize(300, 300);
        tree = std::make_unique<FileTree>(&parent);
        tree->move(zRect{0, 0, 300, 300});
        const zBitmap strip{zResId(kitTestStrip)};
        for (int i = 0; i < 6; ++i) {
            // Images are numbered from 0 in the order added, and the items below refer to them by
            // these numbers: the document shows image 2 normally and image 3 when selected.
            EXPECT_EQ(tree->addImage(strip.cell(i, kitTestCellWidth)), i);
        }
        tree->setBackground(zColor{255, 255, 255});
        root = tree->add(new zTreeItem("Project", 0, 1));
        document = tree->add(new zTreeItem("chapter.fm", 2, 3), root);
        picture = tree->add(new zTreeItem("figure.gif", 4, 5), root);
        tree->show();
        parent.show();
        ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&parent)));
    }
    // The viewport, not the scroll area around it, receives the mouse events for the rows.
    QWidget* rows() const {
        return qobject_cast<QAbstractScrollArea*>(zKitTest::widget(tree.get()))->viewport();
    }
    // A point on the item's row, 60 pixels in from its left edge and halfway down: a row from 20
    // to 40 gives y = 30.
    QPoint middle(zTreeItem* item) const {
        const zRect row = tree->itemRect(item);
        return QPoint(row.left + 60, (row.top + row.bottom) / 2);
    }

    // Declared before the tree, so it is destroyed after it and the tree never outlives its parent
    // window.
    zWindow parent{nullptr};
    std::unique_ptr<FileTree> tree;
    zTreeItem* root = nullptr;
    zTreeItem* document = nullptr;
    zTreeItem* picture = nullptr;
};

}  // namespace

TEST_F(TreeTest, ItemsKeepTheirOrderAndExpansion) {
    EXPECT_EQ(tree->topLevelItems(), std::vector<zTreeItem*>{root});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(root->children(), (std::vector<zTreeItem*>{document, picture}));
    EXPECT_EQ(document->parent(), root);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(document->tree(), tree.get());
    EXPECT_FALSE(root->isExpanded());
    root->expand();
    EXPECT_TRUE(root->isExpanded());
    root->collapse();
    EXPECT_FALSE(root->isExpanded());
    // The root was collapsed just above, so only this call can have opened it again.
    tree->ensureVisible(picture);
    EXPECT_TRUE(root->isExpanded()) << "an item is made visible by opening its ancestors";

    document->setFileText("caf\xc3\xa9.fm");
    EXPECT_EQ(document->fileText(), "caf\xc3\xa9.fm");
    // Both items live on the stack. That works because the refused add takes neither of them into
    // the tree.
    zTreeItem other("elsewhere");
    zTreeItem orphan("orphan");
    EXPECT_EQ(tree->add(&orphan, &other), nullptr)
        << "a parent of no tree or another tree is refused";
    EXPECT_EQ(orphan.tree(), nullptr);
}

TEST_F(TreeTest, AClickSelectsBeforeTheProgramAndShowsTheSelectedImage) {
    root->expand();
    // Gives the event loop time to lay out and paint the opened rows before their pixels are
    // counted.
    QTest::qWait(20);
    const zColor normal = kitTestCellColour(2), chosen = kitTestCellColour(3);
    EXPECT_GT(pixelsIn(*tree, document, normal), 0);
    EXPECT_EQ(pixelsIn(*tree, document, chosen), 0);
    EXPECT_EQ(document->shownImage(), 2);

    QTest::mouseClick(rows(), Qt::LeftButton, {}, middle(document));
    EXPECT_EQ(tree->selected(), document);
    EXPECT_EQ(tree->itemAt(zPoint{middle(document).x(), middle(document).y()}), document);
    // Exactly one entry: one press reached the override, and the document was already selected by
    // then.
    EXPECT_EQ(tree->seenSelected, std::vector<zTreeItem*>{document});
    EXPECT_EQ(document->shownImage(), 3);
    EXPECT_GT(pixelsIn(*tree, document, chosen), 0) << "the selected image is drawn";

    QTest::mouseDClick(rows(), Qt::LeftButton, {}, middle(picture));
    EXPECT_EQ(tree->doubleClicks, 1);
    EXPECT_EQ(tree->selected(), picture);
    // Null clears the selection.
    tree->select(nullptr);
    EXPECT_EQ(tree->selected(), nullptr);
    tree->select(document);
    EXPECT_EQ(tree->selected(), document);
}

TEST_F(TreeTest, RemovingAnItemTakesItsChildren) {
    bool gone = false;
    // Sets the test's flag when destroyed, which shows that the item was really deleted and not
    // just taken out of the list.
    struct Watched : zTreeItem {
        explicit Watched(bool* gone) : zTreeItem("watched"), gone(gone) {}
        ~Watched() override { *gone = true; }
        bool* gone;
    };
    tree->add(new Watched(&gone), document);
    // Deleting an item directly must also unhook it from its parent; otherwise root's children
    // would keep a dangling pointer.
    delete picture;
    EXPECT_EQ(root->children(), std::vector<zTreeItem*>{document}) << "a deleted item's row goes";
    // Removing deletes the item and everything below it, so `document` must not be used after this
    // line.
    EXPECT_TRUE(tree->remove(document));
    EXPECT_TRUE(gone) << "children go with their parent";
    EXPECT_TRUE(root->children().empty());
    zTreeItem loose("loose");
    // An item that is in no tree is refused and left alone, so the stack object is still destroyed
    // just once.
    EXPECT_FALSE(tree->remove(&loose));
    tree->removeAll();
    EXPECT_TRUE(tree->topLevelItems().empty());
}
