// xshot: waits for windows on the X display, pictures the screen and closes windows, so that a
// start of the program without a person in front of it can be checked and ended.
//
//   xshot --wait TITLE... [--timeout S] [--out FILE] [--close TITLE...]
//
// Waits until a viewable window named exactly TITLE (its _NET_WM_NAME, else its WM_NAME, in
// UTF-8) exists for every --wait title, writes a PNG of the root window to FILE, then sends
// WM_DELETE_WINDOW to the windows named by each --close title in order, waiting for each to go
// before the next: a modal dialog must be gone before its owner takes a close request. The
// wait ends after S seconds (60 by default), and so does the closing.
//
// Exit status 0 when every window was seen (and every closed window went); 1 with `missing
// "TITLE"` for each window not seen in time, `not closed "TITLE"` for one that stayed, or a
// message when the display cannot be opened or the picture cannot be written; 2 with a usage
// line for a bad command line. The connection is a private Xlib one.
#include <gd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros (None, Bool, Status) last, after every header that has names of that spelling.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "XWindowClose.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr const char* kUsageLine =
    "usage: xshot --wait TITLE... [--timeout S] [--out FILE] [--close TITLE...]\n";

using Clock = std::chrono::steady_clock;

struct Options {
    std::vector<std::string> wait;
    std::vector<std::string> close;
    std::string out;
    int timeout = 60;
};

bool parseSeconds(const char* text, int& seconds) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 86400) {
        return false;
    }
    seconds = static_cast<int>(value);
    return true;
}

bool parse(int argc, char** argv, Options& options) {
    std::vector<std::string>* titles = nullptr;
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        if (argument == "--wait") {
            titles = &options.wait;
        } else if (argument == "--close") {
            titles = &options.close;
        } else if (argument == "--timeout" || argument == "--out") {
            if (at + 1 >= argc) {
                return false;
            }
            titles = nullptr;
            const char* value = argv[++at];
            if (argument == "--out") {
                options.out = value;
            } else if (!parseSeconds(value, options.timeout)) {
                return false;
            }
        } else if (titles != nullptr && argument.rfind("--", 0) != 0) {
            titles->push_back(argument);
        } else {
            return false;
        }
    }
    return !options.wait.empty();
}

// Windows come and go while the walk looks at them: the errors that brings must not end the
// run, as Xlib's default handler would.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The window's name in UTF-8: _NET_WM_NAME as the toolkits set it, else WM_NAME converted from
// its own encoding. False when it has neither.
bool windowName(Display* display, Window window, std::string& name) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && type == utf8 && format == 8) {
        name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return true;
    }
    if (data != nullptr) {
        XFree(data);
    }
    XTextProperty property{};
    if (XGetWMName(display, window, &property) == 0 || property.value == nullptr) {
        return false;
    }
    char** list = nullptr;
    int items = 0;
    const bool converted =
        Xutf8TextPropertyToTextList(display, &property, &list, &items) >= Success && items > 0;
    if (converted) {
        name = list[0];
    }
    if (list != nullptr) {
        XFreeStringList(list);
    }
    XFree(property.value);
    return converted;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Every viewable window below `parent` (at any depth: a window manager puts the programs'
// windows inside frames of its own) whose name is `title`.
void findNamed(Display* display, Window parent, const std::string& title,
               std::vector<Window>& found) {
    Window root = 0, above = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &above, &children, &count) == 0) {
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        std::string name;
        if (windowName(display, children[i], name) && name == title &&
            viewable(display, children[i])) {
            found.push_back(children[i]);
        }
        findNamed(display, children[i], title, found);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

std::vector<Window> named(Display* display, const std::string& title) {
    std::vector<Window> found;
    findNamed(display, DefaultRootWindow(display), title, found);
    return found;
}

void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The titles not yet seen when every title was seen or the time ran out.
std::set<std::string> waitFor(Display* display, const std::vector<std::string>& titles,
                              Clock::time_point until) {
    std::set<std::string> missing(titles.begin(), titles.end());
    while (true) {
        for (auto it = missing.begin(); it != missing.end();) {
            it = named(display, *it).empty() ? std::next(it) : missing.erase(it);
        }
        if (missing.empty() || Clock::now() >= until) {
            return missing;
        }
        pause();
    }
}

// The colour component of a pixel under a visual's mask, scaled to 0..255.
int component(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    const unsigned long maximum = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255u / maximum);
}

bool writePicture(Display* display, const std::string& out, std::string& why) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, root, &attributes) == 0) {
        why = "cannot read the root window";
        return false;
    }
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        why = "cannot read the screen";
        return false;
    }
    gdImagePtr picture = gdImageCreateTrueColor(attributes.width, attributes.height);
    if (picture == nullptr) {
        XDestroyImage(image);
        why = "out of memory";
        return false;
    }
    const Visual* visual = attributes.visual;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            gdImageSetPixel(picture, x, y,
                            gdTrueColor(component(pixel, visual->red_mask),
                                        component(pixel, visual->green_mask),
                                        component(pixel, visual->blue_mask)));
        }
    }
    XDestroyImage(image);
    int size = 0;
    void* png = gdImagePngPtr(picture, &size);
    gdImageDestroy(picture);
    if (png == nullptr) {
        why = "cannot encode the picture";
        return false;
    }
    std::FILE* file = std::fopen(out.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(png, 1, static_cast<std::size_t>(size), file) ==
                                          static_cast<std::size_t>(size);
    if (file != nullptr) {
        written = std::fclose(file) == 0 && written;
    }
    gdFree(png);
    if (!written) {
        why = out + ": cannot be written";
    }
    return written;
}

// Closes the windows of each title in order; false after printing the first that stayed.
bool closeAll(Display* display, const std::vector<std::string>& titles, Clock::time_point until) {
    for (const std::string& title : titles) {
        std::vector<Window> windows = named(display, title);
        for (Window window : windows) {
            xwindow::askToClose(display, window);
        }
        while (!named(display, title).empty()) {
            if (Clock::now() >= until) {
                std::printf("not closed \"%s\"\n", title.c_str());
                return false;
            }
            pause();
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsageLine, stderr);
        return kUsage;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xshot: cannot open the display \"%s\"\n",
                     std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "");
        return kFailed;
    }
    XSetErrorHandler(ignoreError);
    const Clock::time_point until = Clock::now() + std::chrono::seconds(options.timeout);

    const std::set<std::string> missing = waitFor(display, options.wait, until);
    int status = 0;
    for (const std::string& title : options.wait) {
        if (missing.count(title) != 0) {
            std::printf("missing \"%s\"\n", title.c_str());
            status = kFailed;
        }
    }
    if (status == 0 && !options.out.empty()) {
        // The windows are mapped; their first paint follows.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        XSync(display, False);
        std::string why;
        if (!writePicture(display, options.out, why)) {
            std::fprintf(stderr, "xshot: %s\n", why.c_str());
            status = kFailed;
        }
    }
    // Closing has a time of its own: the program may save its state before its windows go.
    if (status == 0 &&
        !closeAll(display, options.close,
                  Clock::now() + std::chrono::seconds(std::max(options.timeout, 1)))) {
        status = kFailed;
    }
    XCloseDisplay(display);
    std::fflush(stdout);
    return status;
}
