// frameRasterGraphic: a raster image imported into a document (a GIF, PNG, JPEG, BMP or TIFF
// facet of an imported object's inset, or such a file), decoded with gd, and the PostScript that
// draws it. A frame of a document given as MIF that holds nothing but one such image has no
// FrameMaker to print it; its print is the image alone, which this page gives Ghostscript to
// rasterise as it would FrameMaker's print.
//
// A facet's bytes are outside input: the size each format claims is checked from its header
// before gd allocates anything for it, and a damaged image draws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bString.h"

struct frameRgbImage {
    int width = 0;
    int height = 0;
    // Rows top to bottom, three bytes a pixel; transparency is laid over white.
    std::vector<std::uint8_t> rgb;
};

// The most pixels an imported image may claim; a larger one is not decoded at all.
constexpr std::int64_t kMaxRasterPixels = 20'000'000;

// Whether gd decodes facets of that name ("GIF", "PNG", "JPEG", "BMP", "TIFF").
bool frameIsRasterFacet(std::string_view name);

// Decodes a facet's bytes; false when they do not decode, claim more than kMaxRasterPixels
// pixels, or claim more uncompressed rows than their bytes hold. False too when gd cannot be
// loaded, with `missing` saying so (empty otherwise).
bool frameDecodeRaster(std::string_view name, std::string_view bytes, frameRgbImage& image,
                       bString& missing);

// Draws the image scaled onto a place `width` by `height` points with its lower left corner at
// (x, y), through `put`: RGB samples in hexadecimal, read by the image operator from the file
// itself, rows top to bottom. False as soon as `put` fails.
bool frameWriteRasterImage(const frameRgbImage& image, double x, double y, double width,
                           double height, const std::function<bool(std::string_view)>& put);

// The page that shows the image filling `width` by `height` points, both above 0, through
// `put`.
bool frameWriteRasterPage(const frameRgbImage& image, double width, double height,
                          const std::function<bool(std::string_view)>& put);
