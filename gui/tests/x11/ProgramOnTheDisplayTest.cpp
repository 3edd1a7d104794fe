// The installed program on the X display, started through its launcher as a user starts it:
// it maps its main window under the program's title, and a close request from the window
// system ends it with status 0 and the frame's geometry stored.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "ScratchFolder.h"
#include "ToolRun.h"
#include "WMainOptions.h"
#include "app/bApp.h"
#include "bHash.h"
#include "bInt.h"

// Xlib's macros (None, Bool, Status) last, after every header that has names of that spelling.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "XWindowClose.h"

namespace {

constexpr const char* kTitle = "Velmora Rezivizer Ivadadoz Uziziza";

// The process that owns a window, from the _NET_WM_PID property the toolkit sets; 0 when the
// window has none.
long windowProcess(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

bool mappedWithTitle(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return false;
    }
    XTextProperty name{};
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) {
        return false;
    }
    const std::string title(reinterpret_cast<const char*>(name.value), name.nitems);
    XFree(name.value);
    return title == kTitle;
}

// Other tests' windows come and go while the search looks at them: the errors that brings
// must not end the test, as Xlib's default handler would.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The mapped top-level window of the process with the program's title; None while there is
// none. Other tests may show a main window on the same display at the same time. With no window
// manager on the test display, top-level windows are the root's children.
Window findMainWindow(Display* display, pid_t process) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return None;
    }
    Window found = None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        if (mappedWithTitle(display, children[i]) &&
            windowProcess(display, children[i]) == process) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// Waits for the child; its exit status, or -1 when it did not end in time (it is then killed).
int waitForExit(pid_t child, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

}  // namespace

TEST(ProgramOnTheDisplay, MapsItsWindowAndEndsOnACloseRequest) {
    ScratchFolder scratch("ondisplay");
    ASSERT_FALSE(scratch.path().empty());
    const std::string root = scratch / "root";
    const std::string home = scratch / "home";
    std::filesystem::create_directories(home);
    ASSERT_EQ(tooltest::runLine(tooltest::shellWord(PAGESMITH_CMAKE) + " --install " +
                                tooltest::shellWord(PAGESMITH_BINARY_DIR) + " --prefix " +
                                tooltest::shellWord(root) + " >/dev/null")
                  .status,
              0);

    // The project launcher stays away: its modal run would keep the close request from the
    // main window.
    bApp::sfSetHomeOverride(bString(home));
    {
        bApp earlier(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
                     WMainIdentity::optionsName, WMainOptions);
        earlier.fSetOption("autolauncher", bInt(0));
        ASSERT_TRUE(earlier.fSaveOptions());
    }
    bApp::sfSetHomeOverride(bString());

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    XSetErrorHandler(ignoreError);

    // The option store goes to the test's home; the toolkit's own leaks are not the program's.
    const std::string asan =
        std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program ends with the test, however the test ends: left running, it would keep
        // the test's output open and the test runner waiting.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        unsetenv("ZUVEZIZUDEZ");
        unsetenv("QT_QPA_PLATFORM");
        setenv("LANG", "C", 1);
        setenv("PAGESMITH_TEST_HOME", home.c_str(), 1);
        setenv("LD_PRELOAD", PAGESMITH_HOME_SHIM, 1);
        setenv("ASAN_OPTIONS",
               (asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
        setenv("LSAN_OPTIONS", "suppressions=" PAGESMITH_GUI_LSAN_SUPPRESSIONS, 1);
        const std::string launcher = root + "/bin/pagesmith";
        execl(launcher.c_str(), launcher.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    Window window = None;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (window == None && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = findMainWindow(display, child);
    }
    EXPECT_NE(window, None) << "no mapped window titled \"" << kTitle << "\"";
    if (window != None) {
        xwindow::askToClose(display, window);
    } else {
        kill(child, SIGTERM);
    }
    XCloseDisplay(display);
    EXPECT_EQ(waitForExit(child, std::chrono::seconds(30)), 0);

    bApp::sfSetHomeOverride(bString(home));
    bApp reader(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version);
    bHash stored;
    EXPECT_TRUE(reader.fGetAppPrefs(WMainIdentity::family, WMainIdentity::product,
                                    WMainIdentity::version, WMainIdentity::optionsName, stored));
    for (const char* name : {"x", "y", "w", "h"}) {
        const bString key(name);
        EXPECT_NE(stored.findValue(&key), nullptr) << name;
    }
}
