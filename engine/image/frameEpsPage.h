// frameEpsPage: the PostScript page of an anchored frame that holds nothing but one imported
// encapsulated PostScript graphic, for a document given as MIF: no FrameMaker prints such a
// frame, but its print is the graphic alone, which Ghostscript can rasterise as it would
// FrameMaker's print. The graphic's PostScript is placed on a page of the graphic's size in the
// frame, scaled from its bounding box, inside the guards every program that includes an EPS
// puts around it: its own save and restore, its stacks put back, its showpage made harmless.
//
// The graphic is a file the document imports, so its bytes are outside input: they are only
// searched for the graphic's part and box here, and the page runs under Ghostscript's sandbox.
#pragma once

#include <string>
#include <string_view>

// The PostScript of an EPS file and the box it draws in, in points.
struct frameEpsGraphic {
    std::string_view postscript;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// Finds the graphic in the bytes of a file: the PostScript section of a DOS EPS binary (which
// begins C5 D0 D3 C6), else the whole text when it begins "%!PS-Adobe" and its first line names
// "EPSF". The box is the header's "%%HiResBoundingBox:", else its "%%BoundingBox:"; one given
// "(atend)" is the last of that name in the file. False for anything else, and for a box with
// no area or beyond any page.
bool frameFindEpsGraphic(std::string_view bytes, frameEpsGraphic& graphic);

// The graphic scaled to fill `width` by `height` points from the origin, both above 0, inside
// its guards: what a page or a larger drawing places it with.
std::string frameEpsPlacement(const frameEpsGraphic& graphic, double width, double height);

// The page that shows the graphic filling `width` by `height` points, both above 0.
std::string frameEpsPage(const frameEpsGraphic& graphic, double width, double height);
