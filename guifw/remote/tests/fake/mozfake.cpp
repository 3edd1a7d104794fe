// mozfake: a browser window that takes remote commands, for the tests. It makes one top-level
// window (never mapped), sets its _MOZILLA_VERSION, prints the window's id ("0x..." on a line of
// its own) and then every command it receives on a line, and answers each command with the next
// response of its list, the last one repeated. An answer whose code begins with 1 is followed by
// the next one once the client has read it. It runs until it is ended with a signal.
//
//   mozfake [--version TEXT | --no-version] [--respond TEXT]... [--silent] [--die-on-command]
//           [--hold-lock TEXT [--release-after MS]]
//
//   --silent          never answers
//   --die-on-command  destroys its window instead of answering, and ends
//   --hold-lock       writes that lock before printing its id; --release-after deletes it MS
//                     milliseconds later (without it, the lock is never released)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Settings {
    bool version = true;
    std::string versionText = "1.1";
    std::vector<std::string> responses;
    bool silent = false;
    bool die = false;
    bool holdLock = false;
    std::string lock;
    long releaseAfter = -1;
};

int usage() {
    std::fprintf(stderr,
                 "usage: mozfake [--version TEXT | --no-version] [--respond TEXT]... [--silent] "
                 "[--die-on-command] [--hold-lock TEXT [--release-after MS]]\n");
    return 2;
}

bool parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--version" && hasValue) {
            settings.versionText = argv[++i];
        } else if (option == "--no-version") {
            settings.version = false;
        } else if (option == "--respond" && hasValue) {
            settings.responses.push_back(argv[++i]);
        } else if (option == "--silent") {
            settings.silent = true;
        } else if (option == "--die-on-command") {
            settings.die = true;
        } else if (option == "--hold-lock" && hasValue) {
            settings.holdLock = true;
            settings.lock = argv[++i];
        } else if (option == "--release-after" && hasValue) {
            settings.releaseAfter = std::strtol(argv[++i], nullptr, 10);
        } else {
            return false;
        }
    }
    if (settings.responses.empty()) {
        settings.responses.push_back("200 ok");
    }
    return true;
}

void setText(Display* display, Window window, Atom name, const std::string& text) {
    XChangeProperty(display, window, name, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    XFlush(display);
}

// The whole of a property, deleted once read.
std::string takeText(Display* display, Window window, Atom name) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, name, 0, 1L << 24, True, AnyPropertyType, &type,
                           &format, &items, &remaining, &data) == Success &&
        data != nullptr && format == 8) {
        text.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "mozfake: cannot open the display\n");
        return 1;
    }
    const Atom version = XInternAtom(display, "_MOZILLA_VERSION", False);
    const Atom lock = XInternAtom(display, "_MOZILLA_LOCK", False);
    const Atom command = XInternAtom(display, "_MOZILLA_COMMAND", False);
    const Atom response = XInternAtom(display, "_MOZILLA_RESPONSE", False);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    if (settings.version) {
        setText(display, window, version, settings.versionText);
    }
    if (settings.holdLock) {
        setText(display, window, lock, settings.lock);
    }
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point release =
        Clock::now() +
        std::chrono::milliseconds(settings.releaseAfter < 0 ? 0 : settings.releaseAfter);
    bool holding = settings.holdLock && settings.releaseAfter >= 0;
    std::size_t next = 0;
    bool followUp = false;
    auto answer = [&] {
        const std::string& text = settings.responses[std::min(next, settings.responses.size() - 1)];
        ++next;
        followUp = !text.empty() && text[0] == '1';
        setText(display, window, response, text);
    };
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != PropertyNotify || event.xproperty.window != window) {
                continue;
            }
            if (event.xproperty.atom == command && event.xproperty.state == PropertyNewValue) {
                const std::string text = takeText(display, window, command);
                std::printf("%s\n", text.c_str());
                std::fflush(stdout);
                if (settings.die) {
                    XDestroyWindow(display, window);
                    XSync(display, False);
                    return 0;
                }
                if (!settings.silent) {
                    answer();
                }
            } else if (event.xproperty.atom == response &&
                       event.xproperty.state == PropertyDelete && followUp) {
                answer();
            }
        }
        int wait = -1;
        if (holding) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(release - Clock::now())
                    .count();
            if (left <= 0) {
                XDeleteProperty(display, window, lock);
                XFlush(display);
                holding = false;
                continue;
            }
            wait = static_cast<int>(left);
        }
        pollfd input{ConnectionNumber(display), POLLIN, 0};
        poll(&input, 1, wait);
    }
}
