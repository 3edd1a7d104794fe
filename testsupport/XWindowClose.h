// Asks a top-level window to close as a window manager would: a WM_DELETE_WINDOW message of the
// WM_PROTOCOLS kind, so that the program closes it through its own close handling.
#pragma once

#include <X11/Xlib.h>

namespace xwindow {

inline void askToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace xwindow
