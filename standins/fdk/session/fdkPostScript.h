// A document's body pages printed as PostScript (DSC 3.0), as the stand-in's FrameMaker prints:
// the images imported into frames (raster facets, and PNG, GIF, JPEG and EPS files imported by
// reference), and nothing else.
#pragma once

#include <functional>
#include <string_view>

#include "fdkDocument.h"

// The paper in inches; a side that is 0 is the page's own.
struct fdkPaper {
    double width = 0;
    double height = 0;
};

// Takes the text in pieces, in order; false stops the print.
using fdkPostScriptSink = std::function<bool(std::string_view text)>;

// Writes the PostScript: the paper's bounding box in whole points, one page per body page in
// page order, each page's top left corner on the paper's top left corner, "%%EOF" and a line
// feed last. False when the sink refused a piece.
bool fdkWritePostScript(fdkDocument& document, const fdkPaper& paper,
                        const fdkPostScriptSink& sink);
