// Writes the binding property with a type other than STRING, straight through Xlib.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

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
    XCloseDisplay(display);
    return true;
}
