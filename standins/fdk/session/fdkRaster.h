// Raster images imported into frames, decoded with gd into 8-bit RGB for printing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct fdkRgbImage {
    int width = 0;
    int height = 0;
    // Rows top to bottom, three bytes a pixel; transparency is laid over white.
    std::vector<std::uint8_t> rgb;
};

// The most pixels an imported image may claim; a larger one is not decoded at all.
constexpr std::int64_t kMaxRasterPixels = 20'000'000;

// Whether gd decodes facets of that name ("GIF", "PNG", "JPEG", "BMP").
bool fdkIsRasterFacet(std::string_view name);

// Decodes a facet's bytes; false when they do not decode, claim more than kMaxRasterPixels
// pixels, or claim more uncompressed rows than their bytes hold (each checked from the header,
// before anything is allocated for them).
bool fdkDecodeRaster(std::string_view name, std::string_view bytes, fdkRgbImage& image);
