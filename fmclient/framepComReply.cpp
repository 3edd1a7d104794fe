#include "framepComReply.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>

namespace {

// The mask of a service step has one bit for each of the descriptors 0 to 31.
constexpr int kMaskBits = 32;

}  // namespace

framepComReply::~framepComReply() {
    if (display != nullptr) {
        if (port.aValue() != 0 && binding.length() != 0) {
            fWithdraw();
        }
        XCloseDisplay(display);
    }
}

bool framepComReply::fConstruct(const bString& name, bString& message) {
    // Without a display the address could never be published, and a client nobody can find
    // must not hold a port.
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        message = "fa.pagelink cannot open the X display.";
        return false;
    }
    if (!listener.fConstruct(port)) {
        port = 0;
        message = "fa.pagelink found no free port from 1050 to 5999.";
        return false;
    }
    if (listener.aFD() >= kMaskBits) {
        message = bString("fa.pagelink cannot serve its listening socket: descriptor " +
                          std::to_string(listener.aFD()) + " is beyond the service mask.");
        port = 0;
        return false;
    }
    atom = XInternAtom(display, name.data(), False);
    bString number;
    port.fAsString(number);
    binding = listener.aHostname() + ":" + number;
    XChangeProperty(display, DefaultRootWindow(display), atom, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(binding.data()),
                    static_cast<int>(binding.length()));
    // Published once the server has taken it: a flush alone could let a later write of another
    // client land first and be overwritten by this one.
    XSync(display, False);
    return true;
}

void framepComReply::fWithdraw() {
    const Window root = DefaultRootWindow(display);
    // The read and the delete form one step for every other client of the server.
    XGrabServer(display);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const long units = static_cast<long>(binding.length() / 4 + 1);
    const bool read = XGetWindowProperty(display, root, atom, 0, units, False, AnyPropertyType,
                                         &type, &format, &items, &remaining, &data) == Success;
    const bool ours = read && type == XA_STRING && format == 8 && remaining == 0 &&
                      items == binding.length() && data != nullptr &&
                      std::memcmp(data, binding.data(), items) == 0;
    if (data != nullptr) {
        XFree(data);
    }
    if (ours) {
        XDeleteProperty(display, root, atom);
    }
    XUngrabServer(display);
    XSync(display, False);
}

bool framepComReply::fOpenConnection(bString& request) {
    return reply.fConnect(bInt(listener.aFD()), request);
}

bool framepComReply::fCloseConnection(const bString& text) {
    return reply.fReply(text);
}

void framepComReply::fSetMask(long* mask) const {
    const int fd = listener.aFD();
    *mask = fd >= 0 && fd < kMaskBits ? 1L << fd : 0;
}

bool framepComReply::fConnectionRequest(long mask) const {
    long own = 0;
    fSetMask(&own);
    return own != 0 && (mask & own) != 0;
}
