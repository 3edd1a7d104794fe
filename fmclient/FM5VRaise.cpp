#include "FM5VRaise.h"

#include <X11/Xlib.h>
#include <X11/Xmu/WinUtil.h>

#include <cstring>

namespace {

// Other clients' windows may vanish while they are looked at; the errors that brings are
// expected and must not end the program, as Xlib's default handler would.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

class ErrorsIgnored {
  public:
    explicit ErrorsIgnored(Display* display) : display(display) {
        previous = XSetErrorHandler(ignoreError);
    }
    ~ErrorsIgnored() {
        // Errors of the requests made so far arrive before the handler is put back.
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    ErrorsIgnored(const ErrorsIgnored&) = delete;
    ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

  private:
    Display* display;
    int (*previous)(Display*, XErrorEvent*);
};

bool hasTitle(Display* display, Window window, const bString& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return false;
    }
    const bool equal =
        std::strlen(name) == title.length() && std::memcmp(name, title.data(), title.length()) == 0;
    XFree(name);
    return equal;
}

}  // namespace

bool FindAndRaiseWindow(const bString& title) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool raised = false;
    {
        const ErrorsIgnored errors(display);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) !=
            0) {
            for (unsigned i = 0; i < count && !raised; ++i) {
                const Window client = XmuClientWindow(display, children[i]);
                if (hasTitle(display, client, title)) {
                    XMapRaised(display, client);
                    raised = true;
                }
            }
            if (children != nullptr) {
                XFree(children);
            }
        }
    }
    XCloseDisplay(display);
    return raised;
}
