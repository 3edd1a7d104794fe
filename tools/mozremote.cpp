// mozremote: the browsers' X11 remote control from the shell, on a connection of its own to the
// display in DISPLAY. The protocol's diagnostics go to standard error as the program writes them.
//
//   mozremote [--wait MS] find                          window 0x... or none
//   mozremote [--wait MS] send [--window 0xID] ENTRY... result N ("-raise", "-noraise" or
//                                                       commands, in order)
//   mozremote [--wait MS] running LABEL                 true or false
//   mozremote [--wait MS] display LABEL URL             true or false
//
// --wait sets how long each wait for a lock or an answer lasts (10 seconds unless given).
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MozillaRemote.h"
#include "bzBrowserRemote.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: mozremote [--wait MS] find\n"
                 "       mozremote [--wait MS] send [--window 0xID] ENTRY...\n"
                 "       mozremote [--wait MS] running LABEL\n"
                 "       mozremote [--wait MS] display LABEL URL\n");
    return 2;
}

bool number(const char* text, int base, unsigned long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoul(text, &end, base);
    return errno == 0 && end != text && *end == '\0';
}

Display* openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "mozremote: cannot open the display\n");
    }
    return display;
}

int find() {
    Display* display = openDisplay();
    if (display == nullptr) {
        return 1;
    }
    const Window window = mozilla_remote_find_window(display);
    if (window == None) {
        std::printf("none\n");
    } else {
        std::printf("window 0x%lx\n", window);
    }
    XCloseDisplay(display);
    return 0;
}

int send(int argc, char** argv) {
    unsigned long window = None;
    int first = 0;
    if (argc >= 2 && std::string(argv[0]) == "--window") {
        if (!number(argv[1], 16, window)) {
            return usage();
        }
        first = 2;
    }
    if (first >= argc) {
        return usage();
    }
    std::vector<const char*> entries(argv + first, argv + argc);
    entries.push_back(nullptr);
    Display* display = openDisplay();
    if (display == nullptr) {
        return 1;
    }
    const int result = mozilla_remote_commands(display, window, entries.data());
    std::printf("result %d\n", result);
    XCloseDisplay(display);
    return 0;
}

int truth(bool value) {
    std::printf("%s\n", value ? "true" : "false");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int at = 1;
    if (at + 1 < argc && std::string(argv[at]) == "--wait") {
        unsigned long milliseconds = 0;
        if (!number(argv[at + 1], 10, milliseconds) || milliseconds > 3600000) {
            return usage();
        }
        mozilla_remote_set_wait_limit(static_cast<int>(milliseconds));
        at += 2;
    }
    if (at >= argc) {
        return usage();
    }
    const std::string command = argv[at++];
    const int rest = argc - at;
    if (command == "find" && rest == 0) {
        return find();
    }
    if (command == "send") {
        return send(rest, argv + at);
    }
    if (command == "running" && rest == 1) {
        return truth(fBrowserRunning(argv[at]));
    }
    if (command == "display" && rest == 2) {
        return truth(fBrowserDisplay(argv[at], argv[at + 1]));
    }
    return usage();
}
