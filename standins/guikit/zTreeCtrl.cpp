/*
 * Shows a program's tree of items through Qt's tree widget. An item keeps its text in a Qt row
 * made along with it and its two image indexes in itself, while the pictures those indexes name
 * live in the control's view. Adding an item places its row in the view and hands ownership to the
 * tree; lookups by point, selection or position then go from Qt's row back to the item. An item
 * finds its tree through the widget that holds its row. Pictures belong in the list before the
 * items that use them, since adding a picture refreshes no rows.
 */
#include "zTreeCtrl.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "qt/zpApp.h"
#include "qt/zpPicture.h"
#include "qt/zpWindow.h"

// An item's row in the toolkit's tree. The node and its item go together: deleting either
// deletes the other, so the toolkit deleting a subtree (with its tree widget) deletes the
// program's items, and a program deleting an item takes its row away.
struct zpTreeNode : public QTreeWidgetItem {
    explicit zpTreeNode(zTreeItem* owner) : owner(owner) {}
    // Both links are cut before the item is deleted, so the item's destructor finds no row and
    // does not delete this one a second time. Qt's base destructor then deletes the child rows,
    // which takes their items along the same way. A subclass of zTreeItem can thus be destroyed
    // with node_ already null, and its destructor must not ask for text or children.
    ~zpTreeNode() override {
        if (zTreeItem* item = owner) {
            owner = nullptr;
            item->node_ = nullptr;
            delete item;
        }
    }
    zTreeItem* owner;
};

namespace {

// Gives null for a null row too, so parent() can pass in the missing parent of a top-level row.
zTreeItem* itemOf(const QTreeWidgetItem* node) {
    const auto* ours = dynamic_cast<const zpTreeNode*>(node);
    return ours != nullptr ? ours->owner : nullptr;
}

class TreeView : public zpForwarding<QTreeWidget> {
  public:
    explicit TreeView(QWidget* parent) : zpForwarding<QTreeWidget>(parent) {
        setHeaderHidden(true);
        setColumnCount(1);
        setSelectionMode(QAbstractItemView::SingleSelection);
        // A double click is left to the program's doubleClick, without opening or closing the row
        // as well.
        setExpandsOnDoubleClick(false);
        setRootIsDecorated(true);
    }

    // The item's pictures from the image list: the normal one, and the selected one as the
    // icon's selected form, which the view draws while the row is selected.
    void applyImages(QTreeWidgetItem* node) const {
        const zTreeItem* item = itemOf(node);
        if (item == nullptr) {
            return;
        }
        QIcon icon;
        // An index outside the list gives a null pixmap: with three pictures, 0 to 2 find one,
        // while -1 and 3 do not.
        const auto picture = [this](int index) {
            return index >= 0 && index < static_cast<int>(images.size()) ? images[index]
                                                                         : QPixmap();
        };
        const QPixmap normal = picture(item->image());
        const QPixmap selected = picture(item->selectedImage());
        if (!normal.isNull()) {
            icon.addPixmap(normal, QIcon::Normal);
        }
        if (!selected.isNull()) {
            icon.addPixmap(selected, QIcon::Selected);
        } else if (!normal.isNull()) {
            // Without a selected form of its own, Qt would draw a tinted copy of the normal
            // picture on the selected row; giving the same picture again keeps it unchanged.
            icon.addPixmap(normal, QIcon::Selected);
        }
        node->setIcon(0, icon);
        // Goes down the whole subtree, because an item can be added with children already under
        // it.
        for (int i = 0; i < node->childCount(); ++i) {
            applyImages(node->child(i));
        }
    }

    // The image list. An item's index is a position here, so entries are appended and keep their
    // places.
    std::vector<QPixmap> images;
};

TreeView* treeViewOf(const zWindow* window) {
    return dynamic_cast<TreeView*>(zpWidget(window));
}

TreeView* treeViewOf(const QTreeWidgetItem* node) {
    return node != nullptr ? dynamic_cast<TreeView*>(node->treeWidget()) : nullptr;
}

}  // namespace

zTreeItem::zTreeItem(const bString& text, int image, int selectedImage)
    : node_(new zpTreeNode(this)), image_(image), selectedImage_(selectedImage) {
    setText(text);
}

// The mirror of the row's destructor: the row forgets its item first, so deleting the row does not
// come back here. Deleting it also removes it from its parent or tree and deletes the rows and
// items below.
zTreeItem::~zTreeItem() {
    if (zpTreeNode* node = node_) {
        node_ = nullptr;
        node->owner = nullptr;
        delete node;
    }
}

void zTreeItem::setText(const bString& text) {
    node_->setText(0, zpFromDisplay(text));
}

bString zTreeItem::text() const {
    return zpToDisplay(node_->text(0));
}

void zTreeItem::setFileText(const bString& text) {
    node_->setText(0, zpFromFile(text));
}

bString zTreeItem::fileText() const {
    return zpToFile(node_->text(0));
}

void zTreeItem::setImages(int image, int selectedImage) {
    image_ = image;
    selectedImage_ = selectedImage;
    // An item in no tree has no image list to draw from; its indexes are just stored, and
    // zTreeCtrl::add applies them.
    if (const TreeView* view = treeViewOf(node_)) {
        view->applyImages(node_);
    }
}

int zTreeItem::shownImage() const {
    return isSelected() ? selectedImage_ : image_;
}

zTreeItem* zTreeItem::parent() const {
    return itemOf(node_->parent());
}

std::vector<zTreeItem*> zTreeItem::children() const {
    std::vector<zTreeItem*> found;
    for (int i = 0; i < node_->childCount(); ++i) {
        if (zTreeItem* child = itemOf(node_->child(i))) {
            found.push_back(child);
        }
    }
    return found;
}

zTreeCtrl* zTreeItem::tree() const {
    // A row in no tree has a null widget, which zpOwner turns into null.
    return dynamic_cast<zTreeCtrl*>(zpOwner(node_->treeWidget()));
}

void zTreeItem::expand() {
    // Qt keeps the open state in the view, so this has no effect on an item that is not yet in a
    // tree.
    node_->setExpanded(true);
}

void zTreeItem::collapse() {
    node_->setExpanded(false);
}

bool zTreeItem::isExpanded() const {
    return node_->isExpanded();
}

bool zTreeItem::isSelected() const {
    return node_->treeWidget() != nullptr && node_->isSelected();
}

zTreeCtrl::zTreeCtrl(zWindow* parent, zSizer* sizer, unsigned style, int id)
    : zWindow(parent, sizer, style, id, Deferred::widget) {
    auto* view = new TreeView(zpInterior(parent));
    view->setFrameShape((style & WS_BORDER) != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    toolkitWindow()->attach(view);
}

zTreeCtrl::~zTreeCtrl() {
    // The items go while the widget still exists and this is still a zTreeCtrl. The base
    // destructor may put off deleting the widget, and the items would then outlive the control.
    removeAll();
}

int zTreeCtrl::addImage(const zBitmap& picture) {
    TreeView* view = treeViewOf(this);
    if (view == nullptr) {
        return -1;
    }
    const auto shown = picture.toolkitPicture();
    // A picture without an image still takes a place as an empty pixmap, so the index returned is
    // valid and later ones do not shift.
    view->images.push_back(shown != nullptr && !shown->images.empty()
                               ? QPixmap::fromImage(shown->images.front())
                               : QPixmap());
    return static_cast<int>(view->images.size()) - 1;
}

int zTreeCtrl::imageCount() const {
    const TreeView* view = treeViewOf(this);
    return view != nullptr ? static_cast<int>(view->images.size()) : 0;
}

zTreeItem* zTreeCtrl::add(zTreeItem* item, zTreeItem* parent) {
    TreeView* view = treeViewOf(this);
    // Refusals come before the item is touched, so the caller still owns it exactly as it was.
    if (view == nullptr || item == nullptr || (parent != nullptr && parent->tree() != this)) {
        return nullptr;
    }
    QTreeWidgetItem* node = item->toolkitNode();
    // Qt ignores an insertion of a row that already has a parent or a tree, so the row is first
    // taken from its old place. Both calls release the row without deleting it.
    if (QTreeWidgetItem* holder = node->parent()) {
        holder->removeChild(node);
    } else if (QTreeWidget* other = node->treeWidget()) {
        other->takeTopLevelItem(other->indexOfTopLevelItem(node));
    }
    // Silences the view's own signals during the insertion; the model behind it still reports the
    // new row, so it appears.
    const QSignalBlocker quiet(view);
    if (parent != nullptr) {
        parent->toolkitNode()->addChild(node);
    } else {
        view->addTopLevelItem(node);
    }
    // Needed for a moved item too, as its indexes now refer to this tree's list.
    view->applyImages(node);
    return item;
}

bool zTreeCtrl::remove(zTreeItem* item) {
    if (item == nullptr || item->tree() != this) {
        return false;
    }
    delete item;
    return true;
}

void zTreeCtrl::removeAll() {
    // Walks a copy of the list, since each deletion takes a row out of the view.
    for (zTreeItem* item : topLevelItems()) {
        delete item;
    }
}

std::vector<zTreeItem*> zTreeCtrl::topLevelItems() const {
    std::vector<zTreeItem*> found;
    if (const TreeView* view = treeViewOf(this)) {
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            if (zTreeItem* item = itemOf(view->topLevelItem(i))) {
                found.push_back(item);
            }
        }
    }
    return found;
}

zTreeItem* zTreeCtrl::itemAt(zPoint at) const {
    const TreeView* view = treeViewOf(this);
    return view != nullptr ? itemOf(view->itemAt(QPoint(at.x, at.y))) : nullptr;
}

zRect zTreeCtrl::itemRect(const zTreeItem* item) const {
    const TreeView* view = treeViewOf(this);
    if (view == nullptr || item == nullptr || item->tree() != this) {
        return {};
    }
    const QRect row = view->visualItemRect(item->toolkitNode());
    // QRect's right and bottom are the last pixels inside, while zRect's lie one past them: a row
    // at (0, 20), 100 wide and 18 high, has right 99 and bottom 37 and gives {0, 20, 100, 38}.
    return row.isValid() ? zRect{row.left(), row.top(), row.right() + 1, row.bottom() + 1}
                         : zRect{};
}

void zTreeCtrl::select(zTreeItem* item) {
    TreeView* view = treeViewOf(this);
    if (view == nullptr) {
        return;
    }
    const QSignalBlocker quiet(view);
    // An item of another tree, or of none, clears the selection just as null does. The current row
    // is reset as well, because Qt keeps it apart from the selection.
    if (item == nullptr || item->tree() != this) {
        view->clearSelection();
        view->setCurrentItem(nullptr);
        return;
    }
    view->setCurrentItem(item->toolkitNode());
    item->toolkitNode()->setSelected(true);
}

zTreeItem* zTreeCtrl::selected() const {
    const TreeView* view = treeViewOf(this);
    if (view == nullptr) {
        return nullptr;
    }
    const QList<QTreeWidgetItem*> rows = view->selectedItems();
    return rows.isEmpty() ? nullptr : itemOf(rows.front());
}

void zTreeCtrl::ensureVisible(zTreeItem* item) {
    TreeView* view = treeViewOf(this);
    if (view != nullptr && item != nullptr && item->tree() == this) {
        // Opens the ancestors from the nearest up to the top level, where parent() gives null. The
        // item itself is not expanded.
        for (zTreeItem* above = item->parent(); above != nullptr; above = above->parent()) {
            above->expand();
        }
        view->scrollToItem(item->toolkitNode());
    }
}
