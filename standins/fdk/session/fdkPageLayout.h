// Where a document's body pages put their imported raster images: what printing draws.
#pragma once

#include <string_view>
#include <vector>

#include "fdkDocument.h"

struct fdkImagePlacement {
    // In inches from the page's top left corner.
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    const fdkMifNode* import = nullptr;  // the ImportObject
};

struct fdkBodyPage {
    double width = 0;  // inches
    double height = 0;
    std::vector<fdkImagePlacement> images;
};

// The body pages in page order, each with its size (PageSize, else the document's DPageSize)
// and every ImportObject inside a frame of the page at any depth, placed by the sum of the
// enclosing frames' ShapeRect origins and its own ShapeRect.
std::vector<fdkBodyPage> fdkBodyPagesOf(fdkDocument& document);

// The measurements of a statement's arguments in inches: numbers with MIF's units (", in, pt,
// mm, cm, pc, dd, cc and their long names); a number without one stands as it is, as the
// system's MIF reader takes it. False when something else stands there or a number is not
// finite.
bool fdkMifLengths(std::string_view arguments, std::vector<double>& inches);
