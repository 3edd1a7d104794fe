#include "tbMainMainTools.h"

#include "zPicture.h"

const tbMainMainTools::Button tbMainMainTools::smButtons[8] = {
    {3, 568, 0},   {29, 569, 1},  {55, 571, 2},  {89, 577, 4},
    {115, 578, 3}, {141, 579, 5}, {167, 580, 6}, {201, 591, 10},
};

const zToolTipEntry tbMainMainToolsMsgs[] = {
    {568, 2118}, {569, 2119}, {571, 2120}, {577, 2131}, {578, 2132}, {579, 2133},
    {580, 2134}, {587, 2135}, {588, 2136}, {589, 2137}, {591, 2138}, {0, 0},
};

tbMainMainTools::tbMainMainTools(zWindow* parent) : zToolbar(parent) {
    setBitmap(new zBitmap(zResId(bitmapId)), {16, 16});
    setToolTip(new zToolTip(tbMainMainToolsMsgs));
    for (const Button& button : smButtons) {
        addButton(button.command,
                  zRect{button.x, buttonTop, button.x + buttonWidth, buttonTop + buttonHeight},
                  button.cell);
    }
}
