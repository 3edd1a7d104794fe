/*
 * Builds the main toolbar from two constant tables: one gives the place, command and strip cell of
 * the buttons, the other pairs commands with tip strings. The constructor sets the image strip and
 * the tool tips first, then adds the buttons in table order.
 */
#include "tbMainMainTools.h"

#include "resourceIds.h"
#include "zPicture.h"

// Left edges 26 apart leave 2 pixels between the 24-wide buttons; the steps of 34, from 55 to 89
// and from 167 to 201, leave 10 and so set groups apart.
const tbMainMainTools::Button tbMainMainTools::smButtons[8] = {
    {3, resid::kCmdFileNew, 0},
    {29, resid::kCmdFileOpen, 1},
    {55, resid::kCmdFileSave, 2},
    {89, resid::kCmdProjectGenerateAll, 4},
    {115, resid::kCmdProjectGenerateSelected, 3},
    {141, resid::kCmdProjectDeleteGenerated, 5},
    {167, resid::kCmdProjectGenerationLog, 6},
    {201, resid::kCmdHelpContents, 10},
};

const zToolTipEntry tbMainMainToolsMsgs[] = {
    {resid::kCmdFileNew, resid::kStrTipNew},
    {resid::kCmdFileOpen, resid::kStrTipOpen},
    {resid::kCmdFileSave, resid::kStrTipSave},
    {resid::kCmdProjectGenerateAll, resid::kStrTipGenerateAll},
    {resid::kCmdProjectGenerateSelected, resid::kStrTipGenerateSelected},
    {resid::kCmdProjectDeleteGenerated, resid::kStrTipDeleteGenerated},
    {resid::kCmdProjectGenerationLog, resid::kStrTipGenerationLog},
    {resid::kCmdStyleDesigner, resid::kStrTipStyleDesigner},
    {resid::kCmdStyleViewer, resid::kStrTipStyleViewer},
    {resid::kCmdStyleImport, resid::kStrTipStyleImport},
    {resid::kCmdHelpContents, resid::kStrTipHelpContents},
    {0, 0},
};

tbMainMainTools::tbMainMainTools(zWindow* parent) : zToolbar(parent) {
    setBitmap(new zBitmap(zResId(bitmapId)), {16, 16});
    setToolTip(new zToolTip(tbMainMainToolsMsgs));
    for (const Button& button : smButtons) {
        // The first button, at x 3, gets the rectangle 3, 7, 27, 30.
        addButton(button.command,
                  zRect{button.x, buttonTop, button.x + buttonWidth, buttonTop + buttonHeight},
                  button.cell);
    }
}
