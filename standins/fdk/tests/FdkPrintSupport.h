// Shared by the printing tests: small images that gd writes, their bytes as MIF facet lines, and
// printed PostScript rendered back into RGB pixels with Ghostscript.
#pragma once

#include <gd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "image/frameGhostscript.h"

using FdkRgb = std::array<int, 3>;

// A GIF (or, with `png`, a PNG) of width by height pixels coloured by `colour`; pixels of the
// colour `transparent`, when given, are transparent.
inline std::string fdkImageBytes(int width, int height,
                                 const std::function<FdkRgb(int, int)>& colour, bool png = false,
                                 const FdkRgb* transparent = nullptr) {
    gdImagePtr image = png ? gdImageCreateTrueColor(width, height) : gdImageCreate(width, height);
    if (png) {
        gdImageSaveAlpha(image, 1);
        gdImageAlphaBlending(image, 0);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const FdkRgb c = colour(x, y);
            const bool clear = transparent != nullptr && c == *transparent;
            const int index = png ? gdTrueColorAlpha(c[0], c[1], c[2], clear ? 127 : 0)
                                  : gdImageColorResolve(image, c[0], c[1], c[2]);
            if (clear && !png) {
                gdImageColorTransparent(image, index);
            }
            gdImageSetPixel(image, x, y, index);
        }
    }
    int size = 0;
    void* bytes = png ? gdImagePngPtr(image, &size) : gdImageGifPtr(image, &size);
    std::string out(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    gdFree(bytes);
    gdImageDestroy(image);
    return out;
}

// Bytes as one facet of an inset, in hexadecimal data lines, as FrameMaker writes them.
inline std::string fdkFacetLines(const std::string& name, const std::string& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string lines = "=" + name + "\n&%v\n&\\x";
    std::size_t onLine = 0;
    for (const char c : bytes) {
        if (onLine == 38) {
            lines += "\n&";
            onLine = 0;
        }
        lines += kHex[static_cast<unsigned char>(c) >> 4];
        lines += kHex[static_cast<unsigned char>(c) & 15];
        ++onLine;
    }
    return lines + "\\x\n";
}

// The RGB pixels of a rendering, rows top to bottom.
struct FdkRendering {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    FdkRgb fAt(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

// Renders the first page of a PostScript file at `dpi` on a page of width by height pixels, as
// the main program has Ghostscript render what FrameMaker printed: the paper's lower left corner.
inline bool fdkRender(const std::string& postScript, int width, int height, int dpi,
                      FdkRendering& rendering) {
    const std::string ppm = postScript + ".ppm";
    const std::vector<bString> words = {
        "gs",
        "-dSAFER",
        "-dBATCH",
        "-dNOPAUSE",
        "-sDEVICE=ppmraw",
        bString("-r" + std::to_string(dpi)),
        bString("-g" + std::to_string(width) + "x" + std::to_string(height)),
        bString("-sOutputFile=" + ppm),
        bString(postScript),
        "-c",
        "quit"};
    if (!frameRunGhostscript(words)) {
        return false;
    }
    std::ifstream in(ppm, std::ios::binary);
    // "P6", then the width, the height and the largest value, each of which a comment line of
    // Ghostscript's may precede.
    std::string magic;
    in >> magic;
    int header[3] = {0, 0, 0};
    for (int& value : header) {
        while (in >> std::ws && in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
        }
        in >> value;
    }
    in.get();
    rendering.width = header[0];
    rendering.height = header[1];
    if (magic != "P6" || rendering.width != width || rendering.height != height) {
        return false;
    }
    rendering.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(rendering.rgb.data()),
            static_cast<std::streamsize>(rendering.rgb.size()));
    std::filesystem::remove(ppm);
    return static_cast<bool>(in);
}
