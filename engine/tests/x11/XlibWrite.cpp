/*
 * Each function here talks to the X server directly, over a connection separate from the link's
 * own, so a test can change the root window's property or count its change events independently.
 */
#include "XlibWrite.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "link/framepBinding.h"

bool writeAsInteger(const std::string& value) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const Atom atom = XInternAtom(display, framepBinding::sName, False);
    XChangeProperty(display, DefaultRootWindow(display), atom, XA_INTEGER, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
    // Closing also flushes the buffered property change to the server.
    XCloseDisplay(display);
    return true;
}

GuiConnection::~GuiConnection() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool GuiConnection::fOpen() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
        return false;
    }
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
    // Waits until the server has the selection and discards events already queued, so counting
    // starts from zero.
    XSync(display_, True);
    return true;
}

namespace {
Bool isRootPropertyChange(Display* display, XEvent* event, XPointer) {
    return event->type == PropertyNotify && event->xproperty.window == DefaultRootWindow(display);
}
}  // namespace

int GuiConnection::fTakeQueuedPropertyChanges() {
    // False keeps the events this round trip brings in, for the loop to count without blocking.
    XSync(display_, False);
    int count = 0;
    XEvent event;
    while (XCheckIfEvent(display_, &event, isRootPropertyChange, nullptr)) {
        ++count;
    }
    return count;
}
