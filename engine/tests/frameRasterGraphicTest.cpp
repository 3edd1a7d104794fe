/*
 * Checks decoding of small embedded GIF and TIFF images into RGB rows, and the writing of such
 * rows as a PostScript page. Image bytes are kept as hex text and turned into binary for each
 * case; damaged or oversized variants are made by cutting or patching those bytes. The page test
 * builds its image by hand, so it does not depend on the decoder, and collects the output through
 * a callback.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/frameRasterGraphic.h"

namespace {

std::string bytesOfHex(std::string_view hex) {
    std::string bytes;
    // Testing i + 1 avoids the unsigned wrap that size() - 1 gives for empty text, and leaves out
    // an odd last digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

// 4 by 2 pixels, red on the left and blue on the right, as gd writes them.
const char* const kGif =
    "47494638376104000200800000FF00000000FF2C000000000400020000020404128605003B";
// The patches below address bytes by fixed offset, so other sample bytes need those offsets worked
// out again.
const char* const kTiff =
    "49492A0036000000789C010C00F3FFFF0000FF00000000FF0000FF19F203FD789C010C00F3FFFF0000FF000000"
    "00FF0000FF19F203FD0C000001030001000000040000000101030001000000020000000201030003000000DC00"
    "00000301030001000000B28000000601030001000000020000001101040002000000E200000015010300010000"
    "00030000001601030001000000010000001701030002000000170017001A01050001000000CC0000001B010500"
    "01000000D40000001C01030001000000010000000000000060000000010000006000000001000000080008000800"
    "080000001F000000";

// The TIFF with its width (the first directory entry's value) replaced.
std::string tiffOfWidth(std::uint16_t width) {
    std::string bytes = bytesOfHex(kTiff);
    // The directory starts at 0x36; past its 2-byte entry count, an entry holds 8 bytes of tag,
    // type and count before its value.
    const std::size_t value = 0x36 + 2 + 8;
    // Low byte first, the file's byte order.
    bytes[value] = static_cast<char>(width & 0xFF);
    bytes[value + 1] = static_cast<char>(width >> 8);
    return bytes;
}

TEST(frameRasterGraphicTest, FacetsDecodeIntoRgbRowsOrNotAtAll) {
    const std::vector<std::uint8_t> redBlue = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255,
                                               255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    const struct {
        const char* what;
        const char* facet;
        std::string bytes;
        bool decoded;
    } cases[] = {
        {"GIF", "GIF", bytesOfHex(kGif), true},
        {"TIFF", "TIFF", bytesOfHex(kTiff), true},
        {"a GIF cut short", "GIF", bytesOfHex(kGif).substr(0, 20), false},
        {"a GIF taken for a PNG", "PNG", bytesOfHex(kGif), false},
        {"no raster format", "FrameVector", bytesOfHex(kGif), false},
        // Claimed beyond the pixels allowed: refused before anything is decoded.
        {"a TIFF claiming 65535 by 65535", "TIFF",
         [] {
             std::string bytes = tiffOfWidth(65535);
             // One whole 12-byte entry further on is the height's value; with both patched the
             // claim is 4,294,836,225 pixels.
             const std::size_t length = 0x36 + 2 + 12 + 8;
             bytes[length] = static_cast<char>(0xFF);
             bytes[length + 1] = static_cast<char>(0xFF);
             return bytes;
         }(),
         false},
        {"a TIFF whose directory lies beyond its end", "TIFF", bytesOfHex(kTiff).substr(0, 60),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frameRgbImage image;
        bString missing;
        EXPECT_EQ(frameDecodeRaster(c.facet, c.bytes, image, missing), c.decoded);
        // A refusal must leave this null too, not only a success.
        EXPECT_TRUE(missing.isNull());
        if (c.decoded) {
            EXPECT_EQ(image.width, 4);
            EXPECT_EQ(image.height, 2);
            EXPECT_EQ(image.rgb, redBlue);
        }
    }
    EXPECT_TRUE(frameIsRasterFacet("TIFF"));
    EXPECT_FALSE(frameIsRasterFacet("FrameImage"));
}

// The page draws the samples from the file itself, top row first, filling the place.
TEST(frameRasterGraphicTest, ThePageDrawsTheImageOverItsWholeBox) {
    frameRgbImage image;
    image.width = 2;
    image.height = 1;
    image.rgb = {255, 0, 0, 0, 0, 255};
    std::string page;
    ASSERT_TRUE(frameWriteRasterPage(image, 72, 36.5, [&page](std::string_view text) {
        page += text;
        return true;
    }));
    // The box holds whole points, so 36.5 rounds up to 37, while the scale below keeps 36.5.
    EXPECT_EQ(page.rfind("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 72.0000 37.0000\n", 0), 0u) << page;
    EXPECT_NE(page.find("0.0000 0.0000 translate 72.0000 36.5000 scale\n"), std::string::npos)
        << page;
    EXPECT_NE(page.find("/Width 2 /Height 1 "), std::string::npos) << page;
    // The negative height flips the rows: the top edge, y = 1, maps to -1 + 1 = 0, the first row.
    EXPECT_NE(page.find("/ImageMatrix [2 0 0 -1 0 1]"), std::string::npos) << page;
    EXPECT_NE(page.find("image\nFF00000000FF\n>\ngrestore\nshowpage\n%%EOF\n"), std::string::npos)
        << page;
    int calls = 0;
    EXPECT_FALSE(frameWriteRasterPage(image, 72, 36, [&calls](std::string_view) {
        return ++calls < 2;
    })) << "a failed write ends the page";
    // Exactly two calls: the second is refused and nothing more is written.
    EXPECT_EQ(calls, 2);
}

}  // namespace
