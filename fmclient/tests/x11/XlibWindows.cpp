/*
 * Each object opens its own connection to the X server and creates an unmapped window there, whose
 * mapping state and place in the stack are then asked of the server.
 */
#include "XlibWindows.h"

#include <X11/Xlib.h>

TitledWindow::TitledWindow(const std::string& title) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        return;
    }
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 40, 30, 0, 0, 0);
    XStoreName(display_, window_, title.c_str());
    // Waits until the server has handled the requests, so other clients can find the titled window
    // once the constructor returns.
    XSync(display_, False);
}

TitledWindow::~TitledWindow() {
    if (display_ != nullptr) {
        if (window_ != 0) {
            XDestroyWindow(display_, window_);
        }
        XCloseDisplay(display_);
    }
}

bool TitledWindow::fMapped() {
    XWindowAttributes attributes;
    return window_ != 0 && XGetWindowAttributes(display_, window_, &attributes) != 0 &&
           attributes.map_state != IsUnmapped;
}

bool TitledWindow::fOnTop() {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return false;
    }
    // XQueryTree lists children from bottom to top, so the last one is the topmost.
    const bool top = count > 0 && children[count - 1] == window_;
    if (children != nullptr) {
        XFree(children);
    }
    return top;
}
