// bzpProgressPane: the percentage bar of the progress dialog. A white box with a red bar from the
// left whose length is the value's share of the inner width. The value is not clamped: above 100
// the bar runs past the pane and the pane's clipping cuts it off; a negative value draws nothing.
#pragma once

#include "zPane.h"

class bzpProgressPane : public zPane {
  public:
    // `style` may hold WS_BORDER (the progress dialog's bar is bordered).
    bzpProgressPane(zWindow* parent, zSizer* sizer, unsigned style = 0);

    int draw(zDrawEvt* event) override;

    int value() const { return value_; }
    // An equal value changes nothing. Another is stored and drawn at once, not merely
    // invalidated, and the application object's abort poll runs, so that the new bar is on the
    // screen even deep inside a long operation. Gives the value.
    virtual int value(int percent);

  private:
    int value_ = 0;
};
