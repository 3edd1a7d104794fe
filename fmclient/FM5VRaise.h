// Raising a running program's main window from FrameMaker, found by its exact title on the X
// display in DISPLAY through a connection of its own.
#pragma once

#include "bString.h"

// Looks through the top-level windows of the default screen, in the order the server lists
// them, for one whose client window's name is exactly `title` (same length, same bytes), and
// maps and raises the first. False when no display opens or no window has that title.
bool FindAndRaiseWindow(const bString& title);
