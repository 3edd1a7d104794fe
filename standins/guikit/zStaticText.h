// zStaticText: a label (class 0x82). Its text is display text; file text for a path.
#pragma once

#include "zControl.h"

class zStaticText : public zControl {
  public:
    zStaticText(zWindow* dialog, int id) : zControl(dialog, id) {}
    zStaticText(zWindow* parent, const zRect& exterior, unsigned style, int id,
                const bString& text);
    // The label's mnemonic ("&" before a character) moves the focus to `control`, as it does in
    // a dialog made from a record to the control after the label; until then the "&" shows.
    void setBuddy(zWindow* control);
};
