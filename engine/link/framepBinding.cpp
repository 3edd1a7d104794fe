#include "link/framepBinding.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "framePatterns.h"

framepBinding::~framepBinding() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool framepBinding::fOpen() {
    if (display_ == nullptr) {
        display_ = XOpenDisplay(nullptr);
    }
    return display_ != nullptr;
}

// The atom is interned at each look-up, as a server restarted under the same display name
// would give it a new number.
bool framepBinding::fIntern() {
    if (!fOpen()) {
        return false;
    }
    atom_ = XInternAtom(display_, sName, False);
    return atom_ != None;
}

bool framepBinding::fRead(bString& value) {
    value = bString();
    if (!fIntern()) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display_, DefaultRootWindow(display_), atom_, 0, sMaxUnits, False,
                           XA_STRING, &type, &format, &items, &remaining, &data);
    const bool found = status == Success && type == XA_STRING;
    // Only format 8 holds bytes; a STRING of another format is no text this reader can take.
    if (found && data != nullptr && format == 8) {
        value = bString(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

bool framepBinding::fWrite(const bString& value) {
    if (!fIntern()) {
        return false;
    }
    XChangeProperty(display_, DefaultRootWindow(display_), atom_, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.length()));
    XSync(display_, False);
    return true;
}

bool framepBinding::fDelete() {
    if (!fIntern()) {
        return false;
    }
    XDeleteProperty(display_, DefaultRootWindow(display_), atom_);
    XSync(display_, False);
    return true;
}

bool framepBinding::fWatch() {
    if (!fIntern()) {
        return false;
    }
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
    XSync(display_, True);
    return true;
}

void framepBinding::fUnwatch() {
    if (display_ == nullptr) {
        return;
    }
    XSelectInput(display_, DefaultRootWindow(display_), NoEventMask);
    XSync(display_, True);
}

bool framepBinding::fNextChange(unsigned long& atom) {
    if (display_ == nullptr) {
        return false;
    }
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == PropertyNotify && event.xproperty.window == DefaultRootWindow(display_)) {
            atom = event.xproperty.atom;
            return true;
        }
    }
    return false;
}

void framepBinding::fAwaitInput(int ms) {
    if (display_ == nullptr) {
        return;
    }
    // Events Xlib has read already are not on the socket any more.
    if (XQLength(display_) > 0) {
        return;
    }
    // An interrupted poll returns early, which the caller's loop absorbs.
    pollfd input{ConnectionNumber(display_), POLLIN, 0};
    poll(&input, 1, ms);
}

void framepSplitBinding(const bString& value, bString& host, bString& port) {
    const bRegExp& run = frameNotColonTemplate();
    std::size_t length = 0;
    const std::size_t first = run.index(value, &length, 0);
    host = first == RW_NPOS ? bString() : bString(value.view().substr(first, length));
    const std::size_t from = first == RW_NPOS ? value.length() : first + length;
    const std::size_t second = run.index(value, &length, from);
    port = second == RW_NPOS ? bString() : bString(value.view().substr(second, length));
}
