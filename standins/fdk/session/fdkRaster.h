// Raster images imported into frames, decoded with gd into 8-bit RGB for printing: the engine's
// decoding, which the engine's own print of a lone image uses too.
#pragma once

#include <string_view>

#include "bString.h"
#include "image/frameRasterGraphic.h"

using fdkRgbImage = frameRgbImage;

// Whether gd decodes facets of that name ("GIF", "PNG", "JPEG", "BMP", "TIFF").
inline bool fdkIsRasterFacet(std::string_view name) {
    return frameIsRasterFacet(name);
}

// Decodes a facet's bytes (frameDecodeRaster).
inline bool fdkDecodeRaster(std::string_view name, std::string_view bytes, fdkRgbImage& image) {
    bString missing;
    return frameDecodeRaster(name, bytes, image, missing);
}
