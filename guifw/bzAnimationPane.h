// bzAnimationPane: a busy animation that the application object starts and stops around an
// outermost progress run when one is set. It animates nothing: the operations are the hooks a
// program with an animation would fill.
#pragma once

#include "zBitmapPane.h"

class bzAnimationPane : public zBitmapPane {
  public:
    bzAnimationPane(zWindow* parent, zSizer* sizer);

    virtual void fSetRange(int low, int high);
    virtual void fStart();
    virtual void fStop();
    virtual void fSpin();

  protected:
    // The state an animation would keep: its range, its frame and whether it runs.
    int low_ = 0;
    int high_ = 0;
    int current_ = 0;
    int running_ = 0;
};
