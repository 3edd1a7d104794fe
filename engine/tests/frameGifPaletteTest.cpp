// The colour tables of the GIF output against their formulas and against gd's closest colour.
#include <gd.h>
#include <gtest/gtest.h>

#include "image/frameGifPalette.h"

// Checks the cut of 16-bit components into a 6 x 6 x 6 cube index, both colour tables, and the map
// from a cube index to a web index. The first two are compared with fixed numbers and formulas.
// The map is compared with gd, which gets the web table as its palette and is asked for the
// closest entry.
TEST(frameGifPaletteTest, TheCubeIndexTakesSixStepsOfEachComponent) {
    struct Case {
        unsigned red;
        unsigned green;
        unsigned blue;
        int index;
    };
    // A component is cut, not rounded, to the step component * 6 / 65536, and the index is 36 *
    // red + 6 * green + blue: 10922 is step 0 and 10923 step 1.
    const Case cases[] = {
        {0, 0, 0, 0},
        {65535, 0, 0, 180},
        {0, 0, 65535, 5},
        {65535, 65535, 65535, 215},
        {10922, 10923, 0, 6},
        {0x7FFF, 0, 0, 72},
        {0x3333, 0x6666, 0x9999, 51},
        {0x4CCC, 0x4CCC, 0x4CCC, 43},
        {0xCCCC, 0xFFFF, 0, 174},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameGifPalette::sfCubeIndex(c.red, c.green, c.blue), c.index)
            << c.red << " " << c.green << " " << c.blue;
    }
}

TEST(frameGifPaletteTest, PalettesFollowTheirFormulas) {
    const int ramp[6] = {0, 51, 102, 153, 204, 255};
    for (int i = 0; i < frameGifPalette::smCubeEntries; ++i) {
        const frameRGB expected =
            i < 216 ? frameRGB{ramp[i / 36], ramp[(i / 6) % 6], ramp[i % 6]} : frameRGB{};
        EXPECT_EQ(frameGifPalette::sfCubeColour(i), expected) << i;
    }
    for (int i = 0; i < frameGifPalette::smWebEntries; ++i) {
        // Blue is the slowest digit here and green the fastest, so pure red is entry 30, but 180
        // in the cube.
        const frameRGB expected{((i / 6) % 6) * 51, (i % 6) * 51, (i / 36) * 51};
        EXPECT_EQ(frameGifPalette::sfWebColour(i), expected) << i;
    }
}

TEST(frameGifPaletteTest, TheWebIndexIsWhatGdFindsClosest) {
    gdImagePtr image = gdImageCreate(1, 1);
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < frameGifPalette::smWebEntries; ++i) {
        const frameRGB colour = frameGifPalette::sfWebColour(i);
        // Slot i must hold entry i, or gd's answer could not be compared with sfWebIndex.
        ASSERT_EQ(gdImageColorAllocate(image, colour.red, colour.green, colour.blue), i);
    }
    for (int i = 0; i < frameGifPalette::smWebEntries; ++i) {
        const frameRGB colour = frameGifPalette::sfCubeColour(i);
        EXPECT_EQ(frameGifPalette::sfWebIndex(i),
                  gdImageColorClosest(image, colour.red, colour.green, colour.blue))
            << i;
    }
    gdImageDestroy(image);
}
