#include "MozillaRemote.h"

#include <X11/Xatom.h>
#include <X11/Xmu/WinUtil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "MozillaRemoteText.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every property is read from offset 0 with this many 32-bit units (64 KiB).
constexpr long kReadUnits = 16384;

// How long a command waits for the browser, in milliseconds.
constexpr int kDefaultWaitLimit = 10'000;
int waitLimit = kDefaultWaitLimit;

// The atoms, with the connection they belong to: atom numbers are a server's own.
struct Atoms {
    Display* display = nullptr;
    Atom version = None;
    Atom lock = None;
    Atom command = None;
    Atom response = None;
};
Atoms atoms;

void say(const std::string& diagnostic) {
    std::fwrite(diagnostic.data(), 1, diagnostic.size(), stderr);
    std::fflush(stderr);
}

// A diagnostic in printf form; its first "%s" is the program name.
[[gnu::format(printf, 1, 2)]] void sayf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fflush(stderr);
}

// Errors the server reports for this client's requests on the protocol's connection, counted
// while an operation runs; a BadWindow naming the watched window means the browser's window has
// gone. Xlib keeps one error handler for the whole process, so the scope outermost on the stack
// installs it and puts the previous one back, and errors of other connections go on to it.
struct ErrorLog {
    Display* display = nullptr;
    XErrorHandler previous = nullptr;
    Window watched = None;
    bool watchedGone = false;
    int errors = 0;
};
ErrorLog errorLog;

int noteError(Display* display, XErrorEvent* event) {
    if (display != errorLog.display) {
        return errorLog.previous != nullptr ? errorLog.previous(display, event) : 0;
    }
    ++errorLog.errors;
    if (event->error_code == BadWindow && event->resourceid == errorLog.watched) {
        errorLog.watchedGone = true;
    }
    return 0;
}

class ErrorScope {
  public:
    explicit ErrorScope(Display* display) {
        if (errorLog.display == nullptr) {
            outermost_ = true;
            errorLog = ErrorLog{};
            errorLog.display = display;
            errorLog.previous = XSetErrorHandler(noteError);
        }
    }
    ~ErrorScope() {
        if (outermost_) {
            // The errors of the requests made so far arrive before the handler goes.
            XSync(errorLog.display, False);
            XSetErrorHandler(errorLog.previous);
            errorLog = ErrorLog{};
        }
    }
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;

  private:
    bool outermost_ = false;
};

// From here on a BadWindow naming the window says that it has gone.
void watch(Window window) {
    if (errorLog.watched != window) {
        errorLog.watched = window;
        errorLog.watchedGone = false;
    }
}

// Whether the window has gone, by the errors of every request made so far.
bool windowGone(Display* display, Window window) {
    watch(window);
    XSync(display, False);
    return errorLog.watchedGone;
}

// One read of a property. `present` is false when the read failed or the window has no such
// property; `text` holds the value when it is 8-bit STRING data, up to its first NUL byte (the
// protocol's values are C strings), and is empty for a value of any other type or format.
struct Property {
    bool readOk = false;
    bool present = false;
    std::string text;
};

Property readProperty(Display* display, Window window, Atom name, bool remove) {
    Property property;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, window, name, 0, kReadUnits, remove ? True : False, XA_STRING,
                           &type, &format, &items, &remaining, &data);
    property.readOk = status == Success;
    property.present = property.readOk && type != None;
    if (property.present && type == XA_STRING && format == 8 && data != nullptr) {
        const char* bytes = reinterpret_cast<const char*>(data);
        property.text.assign(bytes, std::find(bytes, bytes + items, '\0'));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return property;
}

bool writeProperty(Display* display, Window window, Atom name, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    XChangeProperty(display, window, name, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    return true;
}

// The next event of the connection, or false once the deadline has passed.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    for (;;) {
        if (XPending(display) > 0) {
            XNextEvent(display, &event);
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd input{ConnectionNumber(display), POLLIN, 0};
        // An interrupted poll returns early; the loop absorbs it.
        poll(&input, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
    }
}

Clock::time_point deadlineFromNow() {
    return Clock::now() + std::chrono::milliseconds(waitLimit);
}

bool destroyedEvent(const XEvent& event, Window window) {
    return event.type == DestroyNotify && event.xdestroywindow.window == window;
}

bool propertyEvent(const XEvent& event, Window window, Atom name, int state) {
    return event.type == PropertyNotify && event.xproperty.window == window &&
           event.xproperty.atom == name && event.xproperty.state == state;
}

int destroyed(Window window) {
    sayf("%s: window 0x%lx unexpectedly destroyed.\n", mozilla_remote_program, window);
    return mozilla_remote_no_window;
}

int silent(Window window) {
    sayf("%s: window 0x%lx did not answer; giving up.\n", mozilla_remote_program, window);
    return mozilla_remote_no_window;
}

// The lock text, built once: "pid" + process id + "@" + host name. Empty when the host name
// cannot be read (tried again at the next call).
const std::string& lockText() {
    static std::string text;
    if (text.empty()) {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) != 0) {
            std::perror("gethostname");
            return text;
        }
        text = mozilla_remote_lock_text(static_cast<long>(getpid()), host);
    }
    return text;
}

// What the last send ended with: a vanished window has no lock left to give back.
bool lastSendLostWindow = false;

}  // namespace

void mozilla_remote_set_wait_limit(int milliseconds) {
    waitLimit = std::max(milliseconds, 1);
}

int mozilla_remote_wait_limit(void) {
    return waitLimit;
}

void mozilla_remote_intern_atoms(Display* display) {
    if (atoms.display == display) {
        return;
    }
    atoms.display = display;
    atoms.version = XInternAtom(display, "_MOZILLA_VERSION", False);
    atoms.lock = XInternAtom(display, "_MOZILLA_LOCK", False);
    atoms.command = XInternAtom(display, "_MOZILLA_COMMAND", False);
    atoms.response = XInternAtom(display, "_MOZILLA_RESPONSE", False);
}

Window mozilla_remote_find_window(Display* display) {
    const ErrorScope errors(display);
    mozilla_remote_intern_atoms(display);
    const Window root = RootWindow(display, DefaultScreen(display));
    Window reportedRoot = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &reportedRoot, &parent, &children, &count) == 0) {
        return None;
    }
    Window found = None;
    Window tentative = None;
    if (reportedRoot == root && parent == None) {
        for (unsigned i = 0; i < count && found == None; ++i) {
            const Window client = XmuClientWindow(display, children[i]);
            const Property version = readProperty(display, client, atoms.version, false);
            if (!version.present) {
                continue;
            }
            if (version.text != mozilla_remote_expected_version && tentative == None) {
                tentative = client;
                continue;
            }
            found = client;
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found != None ? found : tentative;
}

int mozilla_remote_verify_window(Display* display, Window window) {
    const ErrorScope errors(display);
    mozilla_remote_intern_atoms(display);
    const Property version = readProperty(display, window, atoms.version, false);
    if (!version.present) {
        sayf("%s: window 0x%lx is not a Netscape window.\n", mozilla_remote_program, window);
        return mozilla_remote_no_window;
    }
    if (version.text != mozilla_remote_expected_version) {
        sayf("%s: warning: window 0x%lx is Netscape version %s;\n\texpected version %.*s.\n",
             mozilla_remote_program, window, version.text.c_str(),
             static_cast<int>(mozilla_remote_expected_version.size()),
             mozilla_remote_expected_version.data());
    }
    return mozilla_remote_success;
}

int mozilla_remote_lock(Display* display, Window window) {
    const ErrorScope errors(display);
    watch(window);
    mozilla_remote_intern_atoms(display);
    const std::string& mine = lockText();
    if (mine.empty()) {
        return mozilla_remote_no_host;
    }
    const Clock::time_point deadline = deadlineFromNow();
    bool waited = false;
    for (;;) {
        bool locked = false;
        // The test and the set are one step for every other client.
        XGrabServer(display);
        const Property holder = readProperty(display, window, atoms.lock, false);
        if (!holder.readOk || !holder.present) {
            locked = writeProperty(display, window, atoms.lock, mine);
        }
        XUngrabServer(display);
        if (windowGone(display, window)) {
            return destroyed(window);
        }
        if (locked) {
            break;
        }
        sayf("%s: window 0x%lx is locked by %s; waiting...\n", mozilla_remote_program, window,
             holder.text.c_str());
        waited = true;
        XEvent event;
        for (;;) {
            if (!nextEvent(display, event, deadline)) {
                return silent(window);
            }
            if (destroyedEvent(event, window)) {
                return destroyed(window);
            }
            if (propertyEvent(event, window, atoms.lock, PropertyDelete)) {
                break;
            }
        }
    }
    if (waited) {
        sayf("%s: obtained lock.\n", mozilla_remote_program);
    }
    return mozilla_remote_success;
}

int mozilla_remote_send_command(Display* display, Window window, const char* command, int raise) {
    const ErrorScope errors(display);
    watch(window);
    mozilla_remote_intern_atoms(display);
    lastSendLostWindow = false;
    const std::string text = mozilla_remote_command_text(command, raise != 0);
    const int errorsBefore = errorLog.errors;
    const bool written = writeProperty(display, window, atoms.command, text);
    if (windowGone(display, window)) {
        lastSendLostWindow = true;
        return destroyed(window);
    }
    // A command longer than one request may carry is refused by the server.
    if (!written || errorLog.errors != errorsBefore) {
        sayf("%s: failed writing _MOZILLA_COMMAND to window 0x%lx.\n", mozilla_remote_program,
             window);
        return mozilla_remote_no_window;
    }
    Clock::time_point deadline = deadlineFromNow();
    XEvent event;
    for (;;) {
        if (!nextEvent(display, event, deadline)) {
            return silent(window);
        }
        if (destroyedEvent(event, window)) {
            lastSendLostWindow = true;
            return destroyed(window);
        }
        if (!propertyEvent(event, window, atoms.response, PropertyNewValue)) {
            continue;
        }
        const Property response = readProperty(display, window, atoms.response, true);
        const MozillaRemoteAnswer answer =
            mozilla_remote_classify_response(response.readOk, response.text, window);
        say(answer.diagnostic);
        if (!answer.waiting) {
            return answer.result;
        }
        // The browser is working on it: the next answer gets a wait of its own.
        deadline = deadlineFromNow();
    }
}

void mozilla_remote_unlock(Display* display, Window window) {
    const ErrorScope errors(display);
    mozilla_remote_intern_atoms(display);
    const Property held = readProperty(display, window, atoms.lock, true);
    if (!held.readOk) {
        sayf("%s: unable to read and delete _MOZILLA_LOCK property\n", mozilla_remote_program);
    } else if (held.text.empty()) {
        sayf("%s: invalid data on _MOZILLA_LOCK of window 0x%lx.\n", mozilla_remote_program,
             window);
    } else if (held.text != lockText()) {
        sayf("%s: _MOZILLA_LOCK was stolen!  Expected \"%s\", saw \"%s\"!\n",
             mozilla_remote_program, lockText().c_str(), held.text.c_str());
    }
}

int mozilla_remote_commands(Display* display, Window window, const char* const* commands) {
    const ErrorScope errors(display);
    mozilla_remote_intern_atoms(display);
    if (window != None) {
        if (mozilla_remote_verify_window(display, window) != mozilla_remote_success) {
            return mozilla_remote_no_window;
        }
    } else {
        window = mozilla_remote_find_window(display);
        if (window == None) {
            return mozilla_remote_no_window;
        }
    }
    // Events left from an earlier exchange on this connection mean nothing now.
    XSync(display, True);
    XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
    int result = mozilla_remote_lock(display, window);
    if (result == mozilla_remote_success) {
        lastSendLostWindow = false;
        bool raise = true;
        for (const char* const* entry = commands; entry != nullptr && *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            if (text == "-raise") {
                raise = true;
            } else if (text == "-noraise") {
                raise = false;
            } else {
                result = mozilla_remote_send_command(display, window, *entry, raise ? 1 : 0);
                if (result != mozilla_remote_success) {
                    break;
                }
            }
        }
        if (!lastSendLostWindow) {
            mozilla_remote_unlock(display, window);
        }
        lastSendLostWindow = false;
    }
    // The connection outlives the exchange: events of a window nobody reads would pile up.
    XSelectInput(display, window, NoEventMask);
    XSync(display, True);
    return result;
}
