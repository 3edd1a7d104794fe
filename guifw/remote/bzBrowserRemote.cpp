#include "bzBrowserRemote.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "MozillaRemote.h"
#include "MozillaRemoteText.h"

namespace {

// The only label that names a browser taking remote commands.
constexpr const char* kRemoteLabel = "NETSCAPE";

// The connection, opened once a display accepts it; until then every call tries again, so a
// display that comes later is used.
Display* remoteDisplay() {
    static Display* display = nullptr;
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        if (name != nullptr && *name != '\0') {
            display = XOpenDisplay(name);
        }
    }
    return display;
}

}  // namespace

bool fBrowserRunning(const bString& label) {
    if (label.view() != kRemoteLabel) {
        return false;
    }
    Display* display = remoteDisplay();
    return display != nullptr && mozilla_remote_find_window(display) != None;
}

bool fBrowserDisplay(const bString&, const bString& url) {
    if (url.view().find('\0') != std::string_view::npos) {
        return false;
    }
    Display* display = remoteDisplay();
    if (display == nullptr) {
        return false;
    }
    const std::string open = "openURL(" + std::string(url.view()) + ")";
    const char* const commands[] = {"-raise", open.c_str(), nullptr};
    return mozilla_remote_commands(display, None, commands) == mozilla_remote_success;
}
