// The system's GIF output on stripes of known colours, read back with gd and byte by byte.
#include <gd.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bApp.h"
#include "image/frameGdImage.h"
#include "image/frameGifParameters.h"
#include "image/frameGifWriter.h"
#include "image/frameMakeImage.h"
#include "tests/FileTestSupport.h"

namespace {

// A 1 x 1 inch page of eight vertical stripes, 9 pixels wide at 72 dpi: red, blue, dark red,
// a blue grey, yellow green, white, black and a dark grey.
const char* const kStripes =
    "%!PS\n/stripe { setrgbcolor 9 mul 0 9 72 rectfill } def\n"
    "0 1 0 0 stripe 1 0 0 1 stripe 2 0.5 0 0 stripe 3 0.2 0.4 0.6 stripe\n"
    "4 0.8 1 0 stripe 5 1 1 1 stripe 6 0 0 0 stripe 7 0.3 0.3 0.3 stripe\nshowpage\n";

// The middle of stripe n.
int stripe(int n) {
    // Stripe 5 covers columns 45 to 53, so this gives 49, four pixels from either edge and clear
    // of any blending between neighbours.
    return 9 * n + 4;
}

// Renders small PostScript pages through frameMakeImage and checks the GIF both as raw bytes and
// as gd decodes it. SetUp makes the scratch folder first, then the bApp, then s.ps; TearDown
// releases the bApp before the folder goes. A test calls make, then read for pixels and palette or
// readFile for headers and trailers.
class frameGifOutputTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        app_ = std::make_unique<bApp>("Fam", "Prod", "7.0");
        writeFile("s.ps", kStripes);
    }
    void TearDown() override {
        app_.reset();
        ScratchDir::TearDown();
    }

    // With these resolutions and scales the one-inch page comes out 72 by 72 pixels, which the
    // pixel positions in the tests rely on.
    bool make(const char* ps, const char* output, const char* options) {
        return frameMakeImage(file(ps), output, options, 72, 72, 1.0, 1.0);
    }

    // The first image of a GIF file.
    frameGdImage read(const std::string& name) {
        // gd stops after the first image and returns null for bytes it cannot decode, so callers
        // assert the result before using it. The cast is needed because gd takes a non-const
        // pointer.
        const std::string bytes = readFile(name);
        return frameGdImage(gdImageCreateFromGifPtr(static_cast<int>(bytes.size()),
                                                    const_cast<char*>(bytes.data())));
    }

    std::unique_ptr<bApp> app_;
};

}  // namespace

TEST_F(frameGifOutputTest, WritesTheColourCubeByDefault) {
    ASSERT_TRUE(make("s.ps", "s.gif", ""));
    // The older signature is expected as long as nothing is transparent; transparency needs an
    // extension that came with GIF89a.
    EXPECT_EQ(readFile("s.gif").substr(0, 6), "GIF87a");
    const frameGdImage image = read("s.gif");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(gdImageSX(image.get()), 72);
    EXPECT_EQ(gdImageSY(image.get()), 72);
    // gd reports -1 when the image has no transparent colour.
    EXPECT_EQ(gdImageGetTransparent(image.get()), -1);
    EXPECT_EQ(gdImageGetInterlaced(image.get()), 0);
    struct Pixel {
        int index;
        int red;
        int green;
        int blue;
    };
    // The palette starts with a 6 x 6 x 6 cube in steps of 51, indexed 36 * red + 6 * green +
    // blue. The blue grey 51, 102, 153 has levels 1, 2 and 3, so 36 + 12 + 3 = 51. Values between
    // levels go to a cube level too: 0.5 is 2.5 steps and lands on 2, giving 102 and index 72, and
    // 0.3 is 1.5 steps and lands on 1, giving index 43. White is the cube's last entry, 215.
    const Pixel expected[8] = {{180, 255, 0, 0},   {5, 0, 0, 255},     {72, 102, 0, 0},
                               {51, 51, 102, 153}, {174, 204, 255, 0}, {215, 255, 255, 255},
                               {0, 0, 0, 0},       {43, 51, 51, 51}};
    for (int n = 0; n < 8; ++n) {
        const int index = gdImageGetPixel(image.get(), stripe(n), 36);
        EXPECT_EQ(index, expected[n].index) << n;
        EXPECT_EQ(gdImageRed(image.get(), index), expected[n].red) << n;
        EXPECT_EQ(gdImageGreen(image.get(), index), expected[n].green) << n;
        EXPECT_EQ(gdImageBlue(image.get(), index), expected[n].blue) << n;
    }
    // The last palette entries are black fillers.
    EXPECT_EQ(gdImageRed(image.get(), 255) + gdImageGreen(image.get(), 255) +
                  gdImageBlue(image.get(), 255),
              0);
}

TEST_F(frameGifOutputTest, AppliesTheDeviceParameters) {
    struct Case {
        const char* options;
        int transparent;
        int interlaced;
        int redIndex;
        int whiteIndex;
    };
    // A transparent index of -1 means none. Without -dtranscolor white is chosen, index 215. The
    // colour 1193046 is 0x123456, whose parts are not multiples of 51, so no entry matches.
    // 16#0000FF is PostScript's radix notation for 255, pure blue, index 5. A bare -dtransparent
    // leaves transparency off. In the last case the later -sDEVICE wins, as the output is still a
    // GIF.
    const Case cases[] = {
        {"-dwebpalette=1 -dtransparent=1", 215, 0, 30, 215},
        // Not a web colour: nothing is transparent, red still takes its own web colour.
        {"-dwebpalette=1 -dtransparent=1 -dtranscolor=1193046", -1, 0, 30, 215},
        {"-dwebpalette=1 -dtransparent=1 -dtranscolor=0", 0, 0, 30, 215},
        // The cube's first black entry, not its black fillers, is made transparent.
        {"-dtransparent=1 -dtranscolor=0", 0, 0, 180, 215},
        {"-dtransparent -dtranscolor=0", -1, 0, 180, 215},
        {"-dtransparent=1 -dtranscolor=16#0000FF", 5, 0, 180, 215},
        {"-dtransparent=1", 215, 0, 180, 215},
        {"-dinterlaced=1", -1, 1, 180, 215},
        {"-sDEVICE=gif8 -dinterlaced=1", -1, 1, 180, 215},
        {"-sDEVICE=png16m -sDEVICE=gif8 -dTextAlphaBits=4", -1, 0, 180, 215},
    };
    for (const Case& c : cases) {
        // The cases share one file name; without this, a call that wrote nothing could pass on the
        // previous case's image.
        std::filesystem::remove(path("p.gif"));
        ASSERT_TRUE(make("s.ps", "p.gif", c.options)) << c.options;
        // The signature follows from transparency alone: interlacing on its own keeps GIF87a.
        EXPECT_EQ(readFile("p.gif").substr(0, 6), c.transparent < 0 ? "GIF87a" : "GIF89a")
            << c.options;
        const frameGdImage image = read("p.gif");
        ASSERT_NE(image, nullptr) << c.options;
        EXPECT_EQ(gdImageGetTransparent(image.get()), c.transparent) << c.options;
        EXPECT_EQ(gdImageGetInterlaced(image.get()), c.interlaced) << c.options;
        const int red = gdImageGetPixel(image.get(), stripe(0), 36);
        EXPECT_EQ(red, c.redIndex) << c.options;
        // The index of red depends on the palette, 30 or 180, but the colour behind it must be
        // full red in both.
        EXPECT_EQ(gdImageRed(image.get(), red), 255) << c.options;
        EXPECT_EQ(gdImageGreen(image.get(), red) + gdImageBlue(image.get(), red), 0) << c.options;
        EXPECT_EQ(gdImageGetPixel(image.get(), stripe(5), 36), c.whiteIndex) << c.options;
    }
}

TEST_F(frameGifOutputTest, WritesOneGifPerPageAndOneTrailer) {
    writeFile("two.ps",
              "%!PS\n1 0 0 setrgbcolor 0 0 72 72 rectfill showpage\n"
              "0 0 1 setrgbcolor 0 0 72 72 rectfill showpage\n");
    ASSERT_TRUE(make("two.ps", "two.gif", ""));
    const std::string bytes = readFile("two.gif");
    // The search starts after the first signature's six bytes, so it finds the second page's.
    const std::size_t second = bytes.find("GIF87a", 6);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(bytes.find("GIF87a", second + 6), std::string::npos);
    // Each page is a complete GIF ending in ';', and one more ';' closes the file. The last page
    // therefore ends in two, while the byte before the second signature is the first page's own.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), ";;");
    EXPECT_EQ(bytes[second - 1], ';');
    const frameGdImage first = read("two.gif");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gdImageGetPixel(first.get(), 1, 1), 180);
    // gd would only see the first page, so the bytes are cut at the second signature to decode the
    // blue one.
    const std::string rest = bytes.substr(second);
    const frameGdImage next(
        gdImageCreateFromGifPtr(static_cast<int>(rest.size()), const_cast<char*>(rest.data())));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(gdImageGetPixel(next.get(), 1, 1), 5);

    // No page, no file: and still a success.
    writeFile("nopage.ps", "%!PS\n0 0 72 72 rectfill\n");
    EXPECT_TRUE(make("nopage.ps", "nopage.gif", ""));
    EXPECT_FALSE(std::filesystem::exists(path("nopage.gif")));
}

TEST_F(frameGifOutputTest, KeepsThePagesWrittenBeforeAFailure) {
    // The division by zero raises its error after the first showpage, so one page is already
    // written when the job fails. The file must still be closed with its final ';'.
    writeFile("late.ps", "%!PS\n0 0 72 72 rectfill showpage\n1 0 div\n");
    EXPECT_FALSE(make("late.ps", "late.gif", ""));
    const std::string bytes = readFile("late.gif");
    // Guards the substr below, where size() - 2 would wrap on a shorter file and throw.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 6), "GIF87a");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), ";;");
    EXPECT_FALSE(make("missing.ps", "missing.gif", ""));
    EXPECT_FALSE(std::filesystem::exists(path("missing.gif")));
}

TEST_F(frameGifOutputTest, WritesTheNameAsItIsOrFails) {
    // The name never reaches Ghostscript: no command, no page number.
    ASSERT_TRUE(make("s.ps", "|touch X", ""));
    // Ghostscript runs an output name that starts with a bar as a command, which would have
    // created X, and replaces %d with the page number. Here both must end up as literal file
    // names.
    EXPECT_TRUE(std::filesystem::exists(path("|touch X")));
    EXPECT_FALSE(std::filesystem::exists(path("X")));
    ASSERT_TRUE(make("s.ps", "p%d.gif", ""));
    EXPECT_EQ(readFile("p%d.gif").substr(0, 3), "GIF");
    // An output that cannot be created fails the image.
    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(make("s.ps", "folder", ""));
}

// The writer alone, fed rasters by hand, in a folder of its own.
class frameGifWriterTest : public filetest::ScratchDir {};

TEST_F(frameGifWriterTest, RefusesPagesGifCannotHold) {
    const std::string output = path("w.gif");
    // Sized for the widest case at six bytes a pixel.
    std::vector<unsigned char> raster(6 * 70000, 0xFF);
    struct Case {
        int width;
        int height;
        int raster;
        unsigned format;
    };
    // In turn: a width above the 65535 that GIF's 16-bit size fields can hold, no width at all, a
    // row of 6 bytes where two pixels need 12, and a format other than the one the writer takes.
    const Case cases[] = {
        {70000, 1, 6 * 70000, frameGifWriter::smDisplayFormat},
        {0, 1, 6, frameGifWriter::smDisplayFormat},
        {2, 1, 6, frameGifWriter::smDisplayFormat},
        {1, 1, 6, frameGifWriter::smDisplayFormat + 1},
    };
    for (const Case& c : cases) {
        // A new writer for each case, so one refusal cannot cause the next. fSize describes the
        // raster, fPage writes it and reports a refusal as a negative number, and fFinish then
        // fails without leaving a file.
        frameGifWriter writer(output.c_str(), frameGifParameters());
        writer.fSize(c.width, c.height, c.raster, c.format, raster.data());
        EXPECT_LT(writer.fPage(), 0) << c.width;
        EXPECT_FALSE(writer.fFinish()) << c.width;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
    // The counterpart to the refusals: two pixels with their full 12-byte row go through, and the
    // page is counted.
    frameGifWriter writer(output.c_str(), frameGifParameters());
    writer.fSize(2, 1, 12, frameGifWriter::smDisplayFormat, raster.data());
    EXPECT_EQ(writer.fPage(), 0);
    EXPECT_TRUE(writer.fFinish());
    EXPECT_EQ(writer.aPages(), 1);
}
