// CMYK colours as web colours; and bprobe cmyk.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ToolRun.h"
#include "read/frameWebColor.h"

TEST(frameWebColorTest, PercentagesBecomeTruncatedComponents) {
    struct Case {
        double c, m, y, k;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0, 0, 0, 0, "#ffffff"},
        {0, 0, 0, 100, "#000000"},
        {100, 0, 0, 0, "#00ffff"},
        {0, 100, 0, 0, "#ff00ff"},
        {0, 0, 100, 0, "#ffff00"},
        // 255 - 127.5 truncates to 127.
        {50, 0, 0, 0, "#7fffff"},
        // Below 0 is 0.
        {60, 0, 0, 50, "#007f7f"},
        {12.5, 0, 0, 0, "#dfffff"},
        {99.9, 0, 0, 0, "#00ffff"},
        // Not capped above: a negative percentage gives more than two digits.
        {-100, 0, 0, 0, "#1feffff"},
        // Values that fit no int are held; a value that is no number counts as not above 0.
        {-1e300, nan, 0, 0, "#7fffffff00ff"},
    };
    for (const Case& c : cases) {
        bString out("stale");
        frameConvertCMYKToRGBWebFormat(c.c, c.m, c.y, c.k, out);
        EXPECT_EQ(std::string(out.view()), c.expected)
            << c.c << " " << c.m << " " << c.y << " " << c.k;
    }
}

TEST(frameWebColorTest, BprobeCmykPrintsTheColour) {
    if (!tooltest::built("bprobe")) {
        GTEST_SKIP() << "bprobe is not built in " << tooltest::toolPath("bprobe");
    }
    const std::string bprobe = tooltest::toolPath("bprobe") + " cmyk ";
    EXPECT_EQ(tooltest::runCommand(bprobe + "60 0 0 50").output, "#007f7f\n");
    EXPECT_EQ(tooltest::runCommand(bprobe + "12.5 0 0 0").output, "#dfffff\n");
    // Text that is no number reads as 0.
    EXPECT_EQ(tooltest::runCommand(bprobe + "x 0 0 0").output, "#ffffff\n");
    EXPECT_EQ(tooltest::runCommand(bprobe + "1 2 3 2>/dev/null").status, 2);
}
