// ProjectTabCtrl: the project window's row of tabs, Files and Options, with steps to the tab
// before and after the selected one. Tabs are numbered from 1; nothing binds a key to the
// steps, so tabs change when the user clicks them.
#pragma once

#include "zTabCtrl.h"

class ProjectTabCtrl : public zTabCtrl {
  public:
    ProjectTabCtrl(zWindow* parent, const zRect& exterior, int id = -1)
        : zTabCtrl(parent, exterior, 0, id) {}

    // Selects the tab before the selected one; false, nothing changed, on tab 1.
    bool selectPrev();
    // Selects the tab after the selected one; false, nothing changed, on the last tab.
    bool selectNext();
};
