// WProject: a project window. So far only what start-up asks of the class: the projects of the
// open project windows.
#pragma once

#include "bSlist.h"

class WProject {
  public:
    // The projects of all open project windows, in the order the windows opened; the list
    // refers to them without owning them and is empty exactly when no project window is open.
    static const bSlist& fFileSets();

  private:
    static bSlist& smFileSets();
};
