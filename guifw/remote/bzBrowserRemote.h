// What the viewer asks of a running browser: whether one that takes remote commands is on the
// display, and to show a URL in it. Both work on a connection of their own to the display in
// DISPLAY, opened at the first call that finds one and kept for the life of the process; the
// GUI kit's connection is never read, so its events are not lost while a browser answers.
// Without a display both are false at once.
#pragma once

#include "bString.h"

// True when `label` is exactly "NETSCAPE" and a browser window that takes remote commands is on
// the display; any other label ("IEXPLORE") is false without looking.
bool fBrowserRunning(const bString& label);

// Raises the browser found on the display and has it open the URL; true when it answered with
// success. The label is not used. A URL holding a NUL byte cannot be sent and is false.
bool fBrowserDisplay(const bString& label, const bString& url);
