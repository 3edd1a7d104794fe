// The GIF output's device parameters, read as Ghostscript's device reads integers.
#include <gtest/gtest.h>

#include "image/frameGifParameters.h"

// Pins down which texts count as integers and which option words the GIF parameters claim. The
// first test hands texts straight to sfReadInteger, the second gives whole words to fTake and
// looks only at whether they are taken, not at the value stored.
TEST(frameGifParametersTest, ReadsPostScriptIntegers) {
    struct Case {
        const char* text;
        bool integer;
        int value;
    };
    // A radix runs from 2 to 36, its digits may be of either case, and it allows no sign. The
    // result must fit an int: 16#7FFFFFFF is the largest, 16#80000000 one too many.
    const Case cases[] = {
        {"0", true, 0},
        {"16777215", true, 16777215},
        {"+5", true, 5},
        {"-5", true, -5},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"16#0000FF", true, 255},
        {"16#ff", true, 255},
        {"2#101", true, 5},
        {"36#Z", true, 35},
        {"8#777", true, 511},
        {"16#7FFFFFFF", true, 2147483647},
        // Beyond an int, or no integer at all: a real, a name, nothing.
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"16#80000000", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"true", false, 0},
        {"16#", false, 0},
        {"#10", false, 0},
        {"1#0", false, 0},
        {"37#1", false, 0},
        {"16#FG", false, 0},
        {"-16#FF", false, 0},
        {" 5", false, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(frameGifParameters::sfReadInteger(c.text, value), c.integer) << c.text;
        // On a refusal only the return value counts; what is left in value is not tested.
        if (c.integer) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(frameGifParametersTest, TakesOnlyItsOwnFourNames) {
    struct Case {
        const char* word;
        bool taken;
    };
    // The prefix may be -d or -D, but the name must match in full and in case, followed by =, # or
    // nothing. A missing value does not matter: -dinterlaced= is taken.
    const Case cases[] = {
        {"-dtransparent=1", true},
        {"-Dtransparent#1", true},
        {"-dtransparent", true},
        {"-dinterlaced=", true},
        {"-dwebpalette=1", true},
        {"-dtranscolor=0", true},
        {"-stransparent=1", false},
        {"-dTransparent=1", false},
        {"-dtransparentx=1", false},
        {"-dtranscolo=1", false},
        {"dtransparent=1", false},
        {"-d", false},
        {"", false},
    };
    for (const Case& c : cases) {
        frameGifParameters parameters;
        EXPECT_EQ(parameters.fTake(c.word), c.taken) << c.word;
    }
}
