/*
 * Builds a tool bar of two buttons, save as and print, with their pictures cut from one bitmap.
 */
#include "tbConvertLogToolbar.h"

#include "zPicture.h"

namespace {

constexpr zDimension kImage{16, 15};
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 22;
constexpr int kButtonTop = 8;

}  // namespace

tbConvertLogToolbar::tbConvertLogToolbar(zWindow* parent, zSizer* sizer) : zToolbar(parent, sizer) {
    setBitmap(new zBitmap(zResId(bitmapId)), kImage);
    const struct {
        int x;
        int command;
        int cell;
    } buttons[] = {{9, saveAsCommand, 0}, {32, printCommand, 1}};
    for (const auto& button : buttons) {
        // The rectangle holds edges, not a size: the first button runs from x 9 to 33, the second
        // from 32 to 56.
        addButton(button.command,
                  zRect{button.x, kButtonTop, button.x + kButtonWidth, kButtonTop + kButtonHeight},
                  button.cell);
    }
}
