// An X server of the test's own with a window manager on it (openbox): windows are framed,
// placed and given the focus as on a user's desktop, and clicks go through the server as a
// user's do (XTest). For what only shows under a window manager: the frame around a top-level
// window, the stacking of windows, real pointer clicks.
//
// The toolkit of a test process connects to one display for the process's life, so the display
// lives as long as the process: sfShared() makes it on first use, and it ends after main.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "PrivateDisplay.h"

// Xlib's macros (None, Bool, Status) after every header that has names of that spelling.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

class WindowManagerDisplay {
  public:
    // The process's display, made on first use; DISPLAY names it from then on.
    static WindowManagerDisplay& sfShared() {
        static WindowManagerDisplay shared;
        return shared;
    }

    // Whether the server runs with the window manager managing it.
    bool aReady() const { return ready_; }

    // Moves the pointer to (x, y) on the screen and clicks the left button there (twice for a
    // double click), through the server as a user's click.
    void fClick(int x, int y, int times = 1) const {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return;
        }
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        for (int i = 0; i < times; ++i) {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
        }
        XCloseDisplay(display);
    }

    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;
    ~WindowManagerDisplay() {
        if (manager_ > 0) {
            kill(manager_, SIGTERM);
            while (waitpid(manager_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }

  private:
    WindowManagerDisplay() {
        if (!server_.aReady()) {
            return;
        }
        manager_ = fork();
        if (manager_ == 0) {
            quietTestChild();
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        ready_ = manager_ > 0 && fAwaitManager();
    }

    // A window manager that runs says so on the root window (_NET_SUPPORTING_WM_CHECK).
    bool fAwaitManager() const {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return false;
        }
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        bool managed = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!managed && std::chrono::steady_clock::now() < until) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            managed = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                         AnyPropertyType, &type, &format, &count, &after,
                                         &data) == Success &&
                      count == 1;
            if (data != nullptr) {
                XFree(data);
            }
            if (!managed) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        XCloseDisplay(display);
        return managed;
    }

    PrivateDisplay server_{"1280x1024x24"};
    pid_t manager_ = -1;
    bool ready_ = false;
};
