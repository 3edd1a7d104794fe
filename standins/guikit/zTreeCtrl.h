// zTreeCtrl and zTreeItem: a tree of items, each with a text (display text, or file text
// through the File forms) and two pictures from the tree's image list: the normal one and the
// one it shows while selected. Children keep the order they were added in.
//
// The kit's own handling of a press selects the item under the pointer before the program's
// mouseButtonDown runs; a double click reaches doubleClick (zWindow).
#pragma once

#include <vector>

#include "zPicture.h"
#include "zWindow.h"

class zTreeCtrl;
struct zpTreeNode;

class zTreeItem {
  public:
    // Image indexes count from 0 in the tree's image list; -1 shows no picture.
    explicit zTreeItem(const bString& text, int image = -1, int selectedImage = -1);
    // Deletes the item's children and takes it out of its tree.
    virtual ~zTreeItem();
    zTreeItem(const zTreeItem&) = delete;
    zTreeItem& operator=(const zTreeItem&) = delete;

    void setText(const bString& text);
    bString text() const;
    void setFileText(const bString& text);
    bString fileText() const;

    void setImages(int image, int selectedImage);
    int image() const { return image_; }
    int selectedImage() const { return selectedImage_; }
    // The picture the item shows now: its selected image while it is selected.
    int shownImage() const;

    // Null for a top-level item and for one in no tree.
    zTreeItem* parent() const;
    std::vector<zTreeItem*> children() const;
    zTreeCtrl* tree() const;

    void expand();
    void collapse();
    bool isExpanded() const;
    bool isSelected() const;

    zpTreeNode* toolkitNode() const { return node_; }

  private:
    friend struct zpTreeNode;
    zpTreeNode* node_;
    int image_;
    int selectedImage_;
};

class zTreeCtrl : public zWindow {
  public:
    zTreeCtrl(zWindow* parent, zSizer* sizer, unsigned style = WS_BORDER, int id = 0);
    // Deletes the items.
    ~zTreeCtrl() override;

    // Appends a picture to the image list; gives its index.
    int addImage(const zBitmap& picture);
    int imageCount() const;

    // Appends `item` at the top level (null `parent`) or as the last child of `parent`; the
    // tree owns it from now on. Gives the item; null, leaving the item to the caller, when
    // `parent` is in no tree or another tree.
    zTreeItem* add(zTreeItem* item, zTreeItem* parent = nullptr);
    // Deletes the item with its children; false for an item of another tree.
    bool remove(zTreeItem* item);
    void removeAll();

    std::vector<zTreeItem*> topLevelItems() const;
    // The item at a point in the coordinates of mouse presses; null for none.
    zTreeItem* itemAt(zPoint at) const;
    // The rectangle of an item's row in those coordinates; empty when it does not show.
    zRect itemRect(const zTreeItem* item) const;

    // Selecting is quiet; null selects nothing.
    void select(zTreeItem* item);
    zTreeItem* selected() const;
    // Expands the item's ancestors and scrolls it into view.
    void ensureVisible(zTreeItem* item);
};
