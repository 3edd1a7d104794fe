// imagemake's walk over files of concatenated GIF images, on images built byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GifWalk.h"

namespace {

using namespace std::literals;

// A 1 x 1 GIF89a with a two-colour global table, a graphic control extension making index 1
// transparent, and one image.
const std::string kTransparent(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00"
    "\x00\x00\x00\xff\xff\xff"
    "\x21\xf9\x04\x01\x00\x00\x01\x00"
    "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00"
    "\x02\x02\x44\x01\x00"
    "\x3b"sv);

// A 3 x 2 GIF87a without a global table: an interlaced image with a four-colour local table.
const std::string kInterlaced(
    "GIF87a\x03\x00\x02\x00\x00\x00\x00"
    "\x2c\x00\x00\x00\x00\x03\x00\x02\x00\xc1"
    "\x00\x00\x00\x11\x11\x11\x22\x22\x22\x33\x33\x33"
    "\x02\x02\x44\x01\x00"
    "\x3b"sv);

}  // namespace

TEST(GifWalkTest, DescribesEachImageAndCountsTheTrailer) {
    GifWalk walk;
    std::string error;
    ASSERT_TRUE(walkGifs(kTransparent + kInterlaced + ";", walk, error)) << error;
    ASSERT_EQ(walk.images.size(), 2u);
    const GifImage& first = walk.images[0];
    EXPECT_EQ(first.version, "89a");
    EXPECT_EQ(first.width, 1);
    EXPECT_EQ(first.height, 1);
    EXPECT_EQ(first.colours, 2);
    EXPECT_EQ(first.transparent, 1);
    EXPECT_FALSE(first.interlaced);
    EXPECT_EQ(first.begin, 0u);
    EXPECT_EQ(first.end, kTransparent.size());
    const GifImage& second = walk.images[1];
    EXPECT_EQ(second.version, "87a");
    EXPECT_EQ(second.width, 3);
    EXPECT_EQ(second.height, 2);
    EXPECT_EQ(second.colours, 4);
    EXPECT_EQ(second.transparent, -1);
    EXPECT_TRUE(second.interlaced);
    EXPECT_EQ(walk.trailer, 1);

    ASSERT_TRUE(walkGifs(kInterlaced, walk, error));
    EXPECT_EQ(walk.trailer, 0);
}

TEST(GifWalkTest, RefusesEveryCutAndForeignByte) {
    const std::string whole = kTransparent + kInterlaced;
    GifWalk walk;
    std::string error;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const bool complete = length == kTransparent.size();
        EXPECT_EQ(walkGifs(whole.substr(0, length), walk, error), complete) << length;
    }
    EXPECT_FALSE(walkGifs(kTransparent + ";x", walk, error));
    EXPECT_FALSE(walkGifs("\x89PNG\r\n", walk, error));
    EXPECT_EQ(error, "no GIF image");
    // A block of a kind GIF does not have.
    std::string unknown = kInterlaced;
    unknown[13] = '\x01';
    EXPECT_FALSE(walkGifs(unknown, walk, error));
}
