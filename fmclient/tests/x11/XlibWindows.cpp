#include "XlibWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

BindingProperty::BindingProperty() : display_(XOpenDisplay(nullptr)) {
    if (display_ != nullptr) {
        atom_ = XInternAtom(display_, "_DODAZ_BINDING", False);
    }
}

BindingProperty::~BindingProperty() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool BindingProperty::fRead(std::string& value) {
    value.clear();
    if (display_ == nullptr) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const bool read =
        XGetWindowProperty(display_, DefaultRootWindow(display_), atom_, 0, 1024, False,
                           AnyPropertyType, &type, &format, &items, &remaining, &data) == Success;
    const bool string = read && type == XA_STRING && format == 8 && data != nullptr;
    if (string) {
        value.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return string;
}

void BindingProperty::fWrite(const std::string& value) {
    XChangeProperty(display_, DefaultRootWindow(display_), atom_, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
    XSync(display_, False);
}

void BindingProperty::fDelete() {
    if (display_ != nullptr) {
        XDeleteProperty(display_, DefaultRootWindow(display_), atom_);
        XSync(display_, False);
    }
}

TitledWindow::TitledWindow(const std::string& title) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        return;
    }
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 40, 30, 0, 0, 0);
    XStoreName(display_, window_, title.c_str());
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
    const bool top = count > 0 && children[count - 1] == window_;
    if (children != nullptr) {
        XFree(children);
    }
    return top;
}
