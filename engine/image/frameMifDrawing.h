// frameMifDrawing: the print of an anchored frame of a document given as MIF, drawn from the
// document's MIF where FrameMaker cannot print it. A frame that holds only what can be drawn
// here becomes a PostScript page, which Ghostscript rasterises as it would FrameMaker's print:
// lines and polygons (with their arrowheads and dashes), rectangles, rounded or not, ellipses,
// arcs, text lines, text columns, the frames inside it, and imported graphics, in the pens,
// fills and colours of the document's catalog. Ghostscript's standard fonts stand in for the
// document's (the family decides among Helvetica, Times and Courier, the weight and angle the
// face); a character they do not hold is drawn as "?". A smoothed line or polygon is drawn as
// the curve its points pull on, through the midpoints of its sides and the ends of a line.
//
// A text column's lines are the lines FrameMaker broke its flow into when it wrote the MIF, set
// one under the other in their paragraphs' formats (font, leading, space above and below,
// alignment, justified lines spread to both margins, indents and tab stops), each paragraph with
// its number. A variable shows the text
// of its definition in the document's catalog; one that only FrameMaker can fill in (a page
// number, a date, a running head) is left out.
//
// A frame that holds anything else is not drawn: a text column of more than one column, or with
// a table, an anchored frame or a footnote in its text, an equation, or an imported graphic that
// cannot be drawn.
//
// The MIF is outside input: a length beyond any page or not a number leaves its object out, and
// the text of a string reaches PostScript only as an escaped string.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bString.h"
#include "read/frameMifTree.h"

// Draws a graphic's bytes filling `width` by `height` points from the origin, appending its
// PostScript to `out`: an EPS graphic, else a raster image of the kind gd decodes that
// `rasterKind` names (frameIsRasterFacet; empty for none). False when the bytes are neither;
// `missing` then says when gd could not be loaded.
bool frameDrawGraphic(std::string_view bytes, std::string_view rasterKind, double width,
                      double height, std::string& out, bString& missing);

class frameMifDrawings {
  public:
    // Draws one of the frame's imported graphics filling `width` by `height` points from the
    // origin, appending its PostScript to `out`; false when it cannot be drawn. `path` is the
    // file as the MIF names it (its ImportObFileDI, escapes and all). A graphic copied into the
    // document is drawn from its facets instead, when one of them is an EPS graphic or a raster
    // image gd decodes; the drawer is asked with an empty path only when none is.
    using ImportDrawer =
        std::function<bool(std::string_view path, double width, double height, std::string& out)>;

    frameMifDrawings() = default;
    // The frames hold views into the text kept: a copy or a move would leave them behind.
    frameMifDrawings(const frameMifDrawings&) = delete;
    frameMifDrawings& operator=(const frameMifDrawings&) = delete;

    // Reads the frames of a document's MIF, which it keeps (the facets of graphics copied into
    // the document are read from it when drawn), its colour, paragraph and character catalogs,
    // its variables and its text flows: its anchored frames, and the frames standing on its pages,
    // as the frame to print stands on the page of the one-page MIF made for its print. False, with
    // the reason, when the MIF is malformed.
    bool fRead(std::string mif, std::string& error);

    // The page of frame `frameId`, drawn filling `width` by `height` points (both at
    // least a hundredth of a point). False when the document has no such frame or the frame holds
    // what cannot be drawn here, or its imported graphic cannot be drawn.
    bool fPage(int frameId, double width, double height, const ImportDrawer& drawImport,
               std::string& page) const;

    // Whether the MIF's literal string bytes are UTF-8 (version 8 and later), else FrameRoman.
    bool aUtf8() const { return mUtf8; }

    // A colour as red, green and blue, each from 0 to 1.
    struct Rgb {
        double red = 0;
        double green = 0;
        double blue = 0;
    };

    // A line of a text column: the ParaLine, its paragraph, whether it is the paragraph's first
    // and whether its last, and the last Font statement of the paragraph's text before it (null
    // for none).
    struct ColumnLine {
        const frameMifStatement* paragraph = nullptr;
        const frameMifStatement* line = nullptr;
        bool first = false;
        bool last = false;
        const frameMifStatement* font = nullptr;
    };
    // What text columns are drawn from: the lines of each text rectangle by its ID, in the order
    // of their flows, the formats of the paragraph and character catalogs by tag, and the
    // variables' definitions by name, their escapes still in them.
    struct Columns {
        std::unordered_map<int, std::vector<ColumnLine>> lines;
        std::unordered_map<std::string, frameMifStatement> paragraphFormats;
        std::unordered_map<std::string, frameMifStatement> characterFormats;
        std::unordered_map<std::string, std::string> variables;
    };

  private:
    // Files the lines of the flows under their text rectangles: a line without a TextRectID
    // lies in the rectangle of the line before it, in its flow or the flow before.
    void fIndexColumns();

    std::string mText;
    std::vector<frameMifStatement> mFrames;
    // The flows the column lines point into: they are not touched once indexed.
    std::vector<frameMifStatement> mFlows;
    Columns mColumns;
    std::unordered_map<std::string, Rgb> mColors;
    bool mUtf8 = true;
};
