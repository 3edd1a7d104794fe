// Graphics a frame imports by reference (ImportObFileDI), decoded for printing: the file the
// path names, against the document's folder, read as PNG, GIF or JPEG with gd, or as EPS
// rasterised through Ghostscript in its sandbox, as the system makes its images.
#pragma once

#include <cstdint>

#include "fdkDocument.h"
#include "fdkRaster.h"

// The largest referenced file that is read; a larger one is drawn as nothing.
constexpr std::int64_t kMaxReferencedBytes = 64 * 1024 * 1024;
// The resolution an EPS is rasterised at for the place it is drawn on.
constexpr int kEpsDotsPerInch = 150;

// Decodes the graphic that `import` names by reference; `width` and `height` (inches) are the
// place it is drawn on, the size an EPS is rasterised to. False when the import names no file,
// the file cannot be read or is none of those kinds, or it does not decode.
bool fdkDecodeReferenced(const fdkDocument& document, const fdkMifNode& import, double width,
                         double height, fdkRgbImage& image);
