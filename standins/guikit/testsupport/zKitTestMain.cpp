// The main of the kit's test programs, compiled into each: the kit's application object on
// the platform of the program's label (offscreen for `gui`, xcb on DISPLAY for `x11`) and the
// option store under a temporary home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/bApp.h"
#include "zApp.h"

// The sanitizer reads its options before main: the suppressions of leaks inside the libraries
// the toolkit loads (fontconfig, Xlib, plug-ins) are named here.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" PAGESMITH_GUI_LSAN_SUPPRESSIONS;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", PAGESMITH_GUI_TEST_PLATFORM, 1);

    std::string home = (std::filesystem::temp_directory_path() / "guikittest.XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr) {
        return 2;
    }
    bApp::sfSetHomeOverride(bString(home));

    int result;
    {
        zApp kit(argc, argv);
        result = RUN_ALL_TESTS();
    }
    bApp::sfSetHomeOverride(bString());
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
