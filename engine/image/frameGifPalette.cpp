/*
 * Converts between cube order and web order by splitting an index into three base 6 digits.
 */
#include "image/frameGifPalette.h"

namespace {

constexpr int kRamp[6] = {0, 51, 102, 153, 204, 255};

}  // namespace

frameRGB frameGifPalette::sfCubeColour(int index) {
    if (index < 0 || index >= smWebEntries) {
        return frameRGB{};
    }
    return frameRGB{kRamp[index / 36], kRamp[index / 6 % 6], kRamp[index % 6]};
}

frameRGB frameGifPalette::sfWebColour(int index) {
    if (index < 0 || index >= smWebEntries) {
        return frameRGB{};
    }
    return frameRGB{kRamp[index / 6 % 6], kRamp[index % 6], kRamp[index / 36]};
}

// Cube index 37 has the steps 1, 0, 1 and gives 36 + 6 + 0 = 42. There is no range check here.
int frameGifPalette::sfWebIndex(int cubeIndex) {
    const int red = cubeIndex / 36;
    const int green = cubeIndex / 6 % 6;
    const int blue = cubeIndex % 6;
    return blue * 36 + red * 6 + green;
}
