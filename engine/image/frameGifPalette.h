// frameGifPalette: the colour tables of the system's GIF output. Pages are rasterised into the
// PC 8-bit colour cube of Ghostscript's 256-colour devices (6 x 6 x 6 colours at the steps 0,
// 51, 102, 153, 204 and 255), and written either with the cube's own 256-entry palette or with
// the 216 web colours, which are the same colours in another order.
#pragma once

struct frameRGB {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const frameRGB&) const = default;
};

class frameGifPalette {
  public:
    static constexpr int smCubeEntries = 256;
    static constexpr int smWebEntries = 216;

    // The cube index of a colour of 16-bit components: each component v gives its step
    // v / 10923 (0 to 5), and the index is red step x 36 + green step x 6 + blue step.
    static int sfCubeIndex(unsigned red, unsigned green, unsigned blue) {
        return static_cast<int>(red / smStep * 36 + green / smStep * 6 + blue / smStep);
    }
    // Entry `index` of the cube's palette: below 216 (ramp[i / 36], ramp[(i / 6) mod 6],
    // ramp[i mod 6]); entries 216 to 255 are black.
    static frameRGB sfCubeColour(int index);
    // Web colour `index` (0 to 215): red ((i / 6) mod 6) x 51, green (i mod 6) x 51, blue
    // (i / 36) x 51.
    static frameRGB sfWebColour(int index);
    // The web colour closest to cube colour `cubeIndex` (below 216): that very colour, which the
    // cube's steps r, g, b place at b x 36 + r x 6 + g.
    static int sfWebIndex(int cubeIndex);

  private:
    // 65535 / 6 + 1: six steps over the 16-bit range.
    static constexpr unsigned smStep = 10923;
};
