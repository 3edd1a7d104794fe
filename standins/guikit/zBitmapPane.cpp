/*
 * Draws an owned bitmap at the pane's origin. For a dialog record, makeBitmapPane first builds a
 * pane from the item; the constructor taking a dialog and an id later moves that pane's widget and
 * picture into the program's own object and deletes the first one.
 */
#include "zBitmapPane.h"

#include <cstdlib>

#include "qt/zpControls.h"
#include "qt/zpWindow.h"
#include "zControlClasses.h"

namespace {

zWindow* makeBitmapPane(zWindow* parent, const ziSdialogItem& item) {
    auto* pane = new zBitmapPane(parent, nullptr, item.style, item.id);
    // The rectangle takes edges, not a size: x 10 with width 50 gives a right edge of 60.
    pane->move(zRect{item.x, item.y, item.x + item.width, item.y + item.height});
    // The item's text names the bitmap by its decimal id.
    const char* text = item.text != nullptr ? item.text : "";
    char* end = nullptr;
    const long bitmap = std::strtol(text, &end, 10);
    // The whole text must be a positive number that fits an int: "120" loads bitmap 120, while
    // "120x", "0" or no text leaves the pane without a picture.
    if (end != text && *end == '\0' && bitmap > 0 && bitmap <= 0x7fffffff) {
        pane->setBitmap(new zBitmap(zResId(static_cast<int>(bitmap))));
    }
    return pane;
}

}  // namespace

zControlMaker ziBitmapPaneMaker() {
    return makeBitmapPane;
}

zBitmapPane::zBitmapPane(zWindow* parent, zSizer* sizer, unsigned style, int id)
    : zPane(parent, sizer, style, id) {}

zBitmapPane::zBitmapPane(zWindow* dialog, int id)
    : zPane(dialog, nullptr, 0, id, Unattached::widget) {
    zWindow* made = ziTakeOverControl(this, dialog, id);
    if (made == nullptr) {
        // No such pane in the record: a hidden pane of its own, so that drawing has a canvas.
        attachCanvas();
        return;
    }
    if (auto* pane = dynamic_cast<zBitmapPane*>(made)) {
        // Must come before the delete, since `made` owns the picture.
        picture_ = std::move(pane->picture_);
    }
    delete made;
    adoptCanvas();
}

void zBitmapPane::setBitmap(zBitmap* picture) {
    picture_.reset(picture);
    invalidate();
}

int zBitmapPane::draw(zDrawEvt*) {
    if (picture_ != nullptr) {
        display()->bitmap(zPoint{}, *picture_);
    }
    return 1;
}
