// tbMainMainTools: the main window's toolbar. Eight buttons, each showing a cell of the toolbar
// strip and sending a main-window command; every button, and the style commands that have no
// button, have a tool tip.
#pragma once

#include "resourceIds.h"
#include "zToolbar.h"

class tbMainMainTools : public zToolbar {
  public:
    static constexpr int bitmapId = resid::kBmpMainTools;
    // Every button is this size, at this height in the toolbar.
    static constexpr int buttonWidth = 24;
    static constexpr int buttonHeight = 23;
    static constexpr int buttonTop = 7;

    // The buttons in the toolbar's order: their left edge, command and strip cell.
    struct Button {
        int x;
        int command;
        int cell;
    };
    static const Button smButtons[8];

    // The toolbar owns the strip and the tool-tip control and deletes both.
    explicit tbMainMainTools(zWindow* parent);
};

// The tool tips: command and string pairs, ended by a zero pair.
extern const zToolTipEntry tbMainMainToolsMsgs[];
