#include "link/framepBinding.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "app/bSharedLibrary.h"
#include "framePatterns.h"

namespace {

// Xlib, loaded the first time a binding is opened: a generation without the link never loads it
// nor the half dozen libraries it pulls in.
struct XlibLoad {
    bSharedLibrary library{PAGESMITH_X11_SONAME, "The X"};
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XChangeProperty) changeProperty = nullptr;
    decltype(&XDeleteProperty) deleteProperty = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XSelectInput) selectInput = nullptr;
    decltype(&XPending) pending = nullptr;
    decltype(&XNextEvent) nextEvent = nullptr;
    decltype(&XQLength) qLength = nullptr;

    XlibLoad() {
        library.fResolve(openDisplay, "XOpenDisplay");
        library.fResolve(closeDisplay, "XCloseDisplay");
        library.fResolve(internAtom, "XInternAtom");
        library.fResolve(getWindowProperty, "XGetWindowProperty");
        library.fResolve(changeProperty, "XChangeProperty");
        library.fResolve(deleteProperty, "XDeleteProperty");
        library.fResolve(free, "XFree");
        library.fResolve(sync, "XSync");
        library.fResolve(selectInput, "XSelectInput");
        library.fResolve(pending, "XPending");
        library.fResolve(nextEvent, "XNextEvent");
        library.fResolve(qLength, "XQLength");
    }
};

// Made once, by whichever thread asks first; its calls are valid only once it is loaded, which
// an open display proves.
const XlibLoad& xlib() {
    static const XlibLoad load;
    return load;
}

}  // namespace

framepBinding::~framepBinding() {
    if (display_ != nullptr) {
        xlib().closeDisplay(display_);
    }
}

// Without Xlib there is no display to reach, as without DISPLAY.
bool framepBinding::fOpen() {
    if (display_ == nullptr && xlib().library.aLoaded()) {
        display_ = xlib().openDisplay(nullptr);
    }
    return display_ != nullptr;
}

// The atom is interned at each look-up, as a server restarted under the same display name
// would give it a new number.
bool framepBinding::fIntern() {
    if (!fOpen()) {
        return false;
    }
    atom_ = xlib().internAtom(display_, sName, False);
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
        xlib().getWindowProperty(display_, DefaultRootWindow(display_), atom_, 0, sMaxUnits, False,
                                 XA_STRING, &type, &format, &items, &remaining, &data);
    const bool found = status == Success && type == XA_STRING;
    // Only format 8 holds bytes; a STRING of another format is no text this reader can take.
    if (found && data != nullptr && format == 8) {
        value = bString(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) {
        xlib().free(data);
    }
    return found;
}

bool framepBinding::fWrite(const bString& value) {
    if (!fIntern()) {
        return false;
    }
    xlib().changeProperty(display_, DefaultRootWindow(display_), atom_, XA_STRING, 8,
                          PropModeReplace, reinterpret_cast<const unsigned char*>(value.data()),
                          static_cast<int>(value.length()));
    xlib().sync(display_, False);
    return true;
}

bool framepBinding::fDelete() {
    if (!fIntern()) {
        return false;
    }
    xlib().deleteProperty(display_, DefaultRootWindow(display_), atom_);
    xlib().sync(display_, False);
    return true;
}

bool framepBinding::fWatch() {
    if (!fIntern()) {
        return false;
    }
    xlib().selectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
    xlib().sync(display_, True);
    return true;
}

void framepBinding::fUnwatch() {
    if (display_ == nullptr) {
        return;
    }
    xlib().selectInput(display_, DefaultRootWindow(display_), NoEventMask);
    xlib().sync(display_, True);
}

bool framepBinding::fNextChange(unsigned long& atom) {
    if (display_ == nullptr) {
        return false;
    }
    while (xlib().pending(display_) > 0) {
        XEvent event;
        xlib().nextEvent(display_, &event);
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
    if (xlib().qLength(display_) > 0) {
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
