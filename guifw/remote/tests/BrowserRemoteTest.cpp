#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "bzBrowserRemote.h"

namespace {

// Without a display, or with one that refuses the connection, no browser is running and none
// is told anything; neither call waits.
TEST(BrowserRemoteTest, WithoutADisplayThereIsNoBrowserToTell) {
    std::optional<std::string> saved;
    if (const char* display = std::getenv("DISPLAY")) {
        saved = display;
    }
    for (const char* display : {static_cast<const char*>(nullptr), "", "unix:65000"}) {
        if (display == nullptr) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", display, 1);
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(fBrowserRunning("NETSCAPE"));
        EXPECT_FALSE(fBrowserDisplay("NETSCAPE", "file:///tmp/x.html"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    if (saved) {
        setenv("DISPLAY", saved->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace
