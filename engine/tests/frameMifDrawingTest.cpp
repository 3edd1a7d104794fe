// Drawing an anchored frame of a document's MIF as a PostScript page: what reaches the page from
// each object, its text and its colours, which frames are refused, and the page as Ghostscript
// rasterises it.
#include <gd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CorpusDir.h"
#include "app/bApp.h"
#include "image/frameEpsPage.h"
#include "image/frameGdImage.h"
#include "image/frameMakeImage.h"
#include "image/frameMifDrawing.h"
#include "tests/FileTestSupport.h"

namespace {

// A document whose anchored frame 1, at 1" 1" and `size` large, draws no pen or fill of its own
// and holds `objects`.
std::string drawingMif(const std::string& objects, const std::string& head = "<MIFFile 2015>",
                       const std::string& size = "2\" 1\"") {
    return head +
           "\n<ColorCatalog\n"
           " <Color <ColorTag `Brick'> <ColorCyan 0.0> <ColorMagenta 50.0> <ColorYellow 100.0>"
           " <ColorBlack 20.0>>\n"
           ">\n"
           "<AFrames\n"
           " <Frame\n  <ID 1>\n  <Pen 15>\n  <Fill 15>\n  <ShapeRect 1\" 1\" " +
           size + ">\n" + objects + "\n >\n>\n";
}

bool refuseImport(std::string_view, double, double, std::string&) {
    return false;
}

// An imported graphic as the drawer is asked for it.
struct AskedImport {
    std::string path;
    double width;
    double height;
    bool operator==(const AskedImport&) const = default;
};

// A drawer that notes what it is asked for in `asked` and draws a comment.
frameMifDrawings::ImportDrawer noteImports(std::vector<AskedImport>& asked) {
    return [&asked](std::string_view path, double width, double height, std::string& out) {
        asked.push_back({std::string(path), width, height});
        out += "% graphic\n";
        return true;
    };
}

// A graphic copied into the document at `shapeRect`, its facets as MIF writes them.
std::string copiedImport(const std::string& facets, const std::string& shapeRect) {
    return "<ImportObject\n <ImportObFile `2.0 internal inset'>\n" + facets + " <ShapeRect " +
           shapeRect + ">\n>";
}

// An EPS graphic, blue above green, and a red GIF image of one pixel.
const char* const kEpsFacet =
    "=EPSI\n&%!PS-Adobe-3.0 EPSF-3.0\\n\n&%%BoundingBox: 0 0 10 10\\n\n"
    "&0 0 1 setrgbcolor 0 5 10 5 rectfill 0 1 0 setrgbcolor 0 0 10 5 rectfill\\n\n=EndInset\n";
const char* const kGifFacet =
    "=GIF\n&\\x47494638396101000100800000FF00000000002C00000000010001000002024401003B\\x\n"
    "=EndInset\n";

// The page of frame `id` of the document drawn 144 by 72 points; empty when none is made.
std::string drawnPage(const std::string& mif,
                      const frameMifDrawings::ImportDrawer& drawImport = refuseImport, int id = 1) {
    frameMifDrawings drawings;
    std::string error;
    EXPECT_TRUE(drawings.fRead(mif, error)) << error;
    std::string page;
    return drawings.fPage(id, 144, 72, drawImport, page) ? page : std::string();
}

// What a page draws: what follows its prolog and the scale of its frame to the page.
std::string drawnBody(const std::string& page) {
    const std::size_t from = page.find(" scale\n");
    const std::size_t to = page.rfind("restore\nshowpage");
    return from == std::string::npos || to == std::string::npos || to < from
               ? std::string()
               : page.substr(from + 7, to - from - 7);
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(frameMifDrawingTest, MakesAWholePostScriptPage) {
    frameMifDrawings drawings;
    std::string error;
    ASSERT_TRUE(drawings.fRead(drawingMif("<PolyLine <Pen 0> <Point 0 0> <Point 10 10>>"), error));
    std::string page;
    ASSERT_TRUE(drawings.fPage(1, 100.5, 50, refuseImport, page));
    EXPECT_TRUE(page.starts_with("%!PS-Adobe-3.0\n")) << page;
    EXPECT_TRUE(page.ends_with("showpage\n%%EOF\n")) << page;
    // The box is whole points that hold the page.
    const std::size_t box = page.find("\n%%BoundingBox:");
    ASSERT_NE(box, std::string::npos);
    double left = -1;
    double bottom = -1;
    double right = -1;
    double top = -1;
    ASSERT_EQ(std::sscanf(page.c_str() + box, "\n%%%%BoundingBox: %lf %lf %lf %lf", &left, &bottom,
                          &right, &top),
              4);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(bottom, 0);
    EXPECT_EQ(right, 101);
    EXPECT_EQ(top, 50);
    EXPECT_EQ(page.find("showpage"), page.rfind("showpage"));
}

TEST(frameMifDrawingTest, DrawsEachKindOfObject) {
    struct Case {
        const char* object;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"<PolyLine <Pen 0> <Point 1 2> <Point 3 4> <Point 5 6>>",
         {"1.0000 2.0000 moveto", "3.0000 4.0000 lineto", "5.0000 6.0000 lineto", "stroke"}},
        // Smoothed: the curves the points pull on, through the ends of a line and the midpoints
        // of the sides; two points make a line still.
        {"<PolyLine <Pen 0> <Smoothed Yes> <Point 0 0> <Point 6 0> <Point 6 6>>",
         {"0.0000 0.0000 moveto\n4.0000 0.0000 6.0000 2.0000 6.0000 6.0000 curveto\n", "stroke"}},
        {"<Polygon <Pen 0> <Smoothed Yes> <Point 0 0> <Point 6 0> <Point 6 6>>",
         {"3.0000 3.0000 moveto\n1.0000 1.0000 1.0000 0.0000 3.0000 0.0000 curveto\n",
          "5.0000 0.0000 6.0000 1.0000 6.0000 3.0000 curveto\n",
          "6.0000 5.0000 5.0000 5.0000 3.0000 3.0000 curveto\nclosepath"}},
        {"<PolyLine <Pen 0> <Smoothed Yes> <Point 1 2> <Point 3 4>>",
         {"1.0000 2.0000 moveto\n3.0000 4.0000 lineto"}},
        {"<Polygon <Pen 0> <Fill 0> <Point 0 0> <Point 9 0> <Point 9 9>>",
         {"closepath", "fill", "stroke"}},
        {"<Rectangle <Pen 0> <Fill 0> <ShapeRect 1 2 10 20>>",
         {"1.0000 2.0000 moveto 10.0000 0 rlineto 0 20.0000 rlineto -10.0000 0 rlineto", "fill",
          "stroke"}},
        {"<RoundRect <Pen 0> <ShapeRect 0 0 10 20> <Radius 4.0 pt>>", {"4.0000 arct", "stroke"}},
        {"<Ellipse <Pen 0> <Fill 0> <ShapeRect 0 0 10 20>>",
         {"5.0000 10.0000 scale", "arcn", "fill", "stroke"}},
        {"<Arc <Pen 0> <ArcRect 0 0 10 20> <ArcTheta 0.0> <ArcDTheta -90.0>>",
         {"5.0000 10.0000 scale", "90.0000 arc setmatrix", "stroke"}},
        {"<TextLine <TLOrigin 5 6> <String `Hi'>>", {"5.0000 6.0000 translate", "(Hi)"}},
        {"<Frame <Pen 0> <ShapeRect 5 6 7 8>>",
         {"5.0000 6.0000 translate", "0 0 7.0000 8.0000 rectstroke"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const std::string body = drawnBody(drawnPage(drawingMif(c.object)));
        for (const std::string& part : c.drawn) {
            EXPECT_TRUE(holds(body, part)) << part << " is not in\n" << body;
        }
    }
}

TEST(frameMifDrawingTest, RefusesFramesItCannotDraw) {
    struct Case {
        const char* name;
        std::string objects;
        int id;
    };
    const Case cases[] = {
        {"no such frame", "", 2},
        {"a text rectangle of two columns",
         "<TextRect <ID 7> <TRNumColumns 2> <ShapeRect 0 0 10 10>>", 1},
        {"an equation", "<Math <ShapeRect 0 0 10 10>>", 1},
        {"an inset", "<Inset\n=x\n>", 1},
        {"a text rectangle of two columns in a frame inside",
         "<Frame <ShapeRect 0 0 20 20> <TextRect <TRNumColumns 2> <ShapeRect 0 0 10 10>>>", 1},
        {"an imported graphic without area", "<ImportObject <ShapeRect 0 0 0 10>>", 1},
    };
    std::vector<AskedImport> asked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawnPage(drawingMif(c.objects), noteImports(asked), c.id), "");
    }
    // A column whose text holds what is not drawn here.
    for (const char* held : {"<ATbl 3>", "<AFrame 4>", "<FNote 5>"}) {
        SCOPED_TRACE(held);
        EXPECT_EQ(
            drawnPage(drawingMif("<TextRect <ID 7> <ShapeRect 0 0 10 10>>") +
                      "<TextFlow <Para <ParaLine <TextRectID 7> <String `a'> " + held + ">>>\n"),
            "");
    }
    EXPECT_EQ(drawnPage(drawingMif("", "<MIFFile 2015>", "2\" 0\"")), "");

    frameMifDrawings drawings;
    std::string error;
    EXPECT_FALSE(drawings.fRead("<MIFFile 2015>\n<AFrames\n <Frame\n", error));
    EXPECT_TRUE(error.starts_with("line 4:")) << error;
}

// A text column sets the lines FrameMaker broke its flow into one under the other, each in its
// paragraph's format: the catalog's under the paragraph's tag, with what the paragraph states
// over it, and the fonts its text sets, carried from line to line and column to column. A
// variable shows its definition's text, unless only FrameMaker can fill it in; a discretionary
// hyphen shows only where the line breaks at it; a justified line spreads to both margins.
TEST(frameMifDrawingTest, DrawsATextColumnLineByLineInItsParagraphsFormats) {
    const std::string mif =
        "<MIFFile 2015>\n"
        "<PgfCatalog\n"
        " <Pgf <PgfTag `Body'> <PgfFont <FFamily `Times'> <FSize 10 pt>> <PgfLeading 2 pt>"
        " <PgfSpAfter 3 pt> <TabStop <TSX 40 pt>>>\n"
        " <Pgf <PgfTag `Heading'> <PgfFont <FFamily `Helvetica'> <FWeight `Bold'> <FSize 14 pt>>"
        " <PgfAlignment Center> <PgfLeading 2 pt> <PgfSpBefore 20 pt>>\n"
        ">\n"
        "<FontCatalog <Font <FTag `Emphasis'> <FAngle `Italic'>>>\n"
        "<VariableFormats\n"
        " <VariableFormat <VariableName `Product'> <VariableDef `<Emphasis\\>Pagesmith\\xd5 s'>>\n"
        " <VariableFormat <VariableName `Page'> <VariableDef `<$curpagenum\\>'>>\n"
        ">\n"
        "<AFrames <Frame <ID 1> <Pen 15> <Fill 15> <ShapeRect 1\" 1\" 2\" 1\">\n"
        " <TextRect <ID 7> <Pen 15> <Fill 15> <ShapeRect 10 20 100 50>>\n"
        " <TextRect <ShapeRect 0 0 10 10>>\n"
        ">>\n"
        "<TextFlow <Para <ParaLine <String `nowhere'>>>>\n"
        "<TextFlow\n"
        " <Para <PgfTag `Heading'> <ParaLine <TextRectID 7> <String `Title'>"
        " <Variable <VariableName `Page'>> <Variable <VariableName `Product'>>>>\n"
        " <Para <PgfTag `Body'>\n"
        "  <ParaLine <String `First '> <Font <FTag `Emphasis'>> <String `word'> <Char "
        "SoftHyphen>>\n"
        "  <ParaLine <String `carried'> <Char SoftHyphen> <Font <FTag `'>> <String ` plain'>>>\n"
        " <Para <PgfTag `Body'> <Pgf <PgfLIndent 18 pt>> <PgfNumString `1.\\t'>\n"
        "  <ParaLine <String `Step'> <Char Tab> <String `end'>>>\n"
        " <Para <PgfTag `Body'>\n"
        "  <ParaLine <TextRectID 8> <String `elsewhere'> <Font <FTag `Emphasis'>>>\n"
        "  <ParaLine <TextRectID 7> <String `back'>>>\n"
        " <Para <PgfTag `Body'> <Pgf <PgfAlignment LeftRight>>\n"
        "  <ParaLine <String `Spread these '> <String `words  '>> <ParaLine <String `last "
        "line'>>>\n"
        ">\n";
    const std::string body = drawnBody(drawnPage(mif));
    const std::vector<std::string> drawn = {
        // The heading, centred: its baseline 0.8 of its size below the column's top.
        "60.0000 31.2000 translate 1 -1 scale\n[\n[/frameHelvetica-Bold 14.0000 (Title) 0.0000 "
        "0.0000 0.0000]\n"
        "[/frameHelvetica-Bold 14.0000 (Pagesmith\\206s) 0.0000 0.0000 0.0000]\n"
        "] 0.5000 frameTextLine",
        // The body's lines, each its size and leading below the one before.
        "10.0000 44.0000 translate 1 -1 scale\n[\n[/frameTimes-Roman 10.0000 (First ) 0.0000 "
        "0.0000 0.0000]\n"
        "[/frameTimes-Italic 10.0000 (word) 0.0000 0.0000 0.0000]\n"
        "[/frameTimes-Italic 10.0000 (-) 0.0000 0.0000 0.0000]\n] 0.0000 frameTextLine",
        "10.0000 56.0000 translate 1 -1 scale\n[\n[/frameTimes-Italic 10.0000 (carried) 0.0000 "
        "0.0000 0.0000]\n"
        "[/frameTimes-Roman 10.0000 ( plain) 0.0000 0.0000 0.0000]\n] 0.0000 frameTextLine",
        // The space below the paragraph before, then the number and its tab to the left indent,
        // and the tab in the text on to the catalog's stop.
        "10.0000 71.0000 translate 1 -1 scale\n[\n[/frameTimes-Roman 10.0000 (1.) 0.0000 0.0000 "
        "0.0000]\n"
        "[[18.0000 40.0000 ] 2.5000]\n[/frameTimes-Roman 10.0000 (Step) 0.0000 0.0000 0.0000]\n"
        "[[18.0000 40.0000 ] 2.5000]\n[/frameTimes-Roman 10.0000 (end) 0.0000 0.0000 0.0000]\n] "
        "0.0000 frameTextLine",
    };
    for (const std::string& part : drawn) {
        EXPECT_TRUE(holds(body, part)) << part << "\nis not in\n" << body;
    }
    // A paragraph begun in another column goes on in the font its text set there.
    EXPECT_TRUE(holds(body, "83.0000 translate 1 -1 scale\n[\n[/frameTimes-Italic 10.0000 (back)"))
        << body;
    EXPECT_FALSE(holds(body, "elsewhere")) << body;
    // Text before any TextRectID lies in no rectangle, not even one without an ID.
    EXPECT_FALSE(holds(body, "nowhere")) << body;
    // A justified line spreads over the width at its blanks, those it ends with left out; the
    // paragraph's last line is set from the left.
    EXPECT_TRUE(holds(body,
                      "[/frameTimes-Roman 10.0000 (Spread these ) 0.0000 0.0000 0.0000]\n"
                      "[/frameTimes-Roman 10.0000 (words) 0.0000 0.0000 0.0000]\n"
                      "] 100.0000 2 frameJustifiedLine"))
        << body;
    EXPECT_TRUE(holds(body, "(last line) 0.0000 0.0000 0.0000]\n] 0.0000 frameTextLine")) << body;
}

TEST(frameMifDrawingTest, AsksForEachImportedFileAtItsSizeInPoints) {
    const std::string mif = drawingMif(
        "<ImportObject <ImportObFileDI `<c\\>art<c\\>a.eps'>"
        " <ShapeRect 0.25\" 0.5\" 1.0\" 0.5\">>\n"
        "<Frame <ShapeRect 0 0 1\" 1\"> <ImportObject <ShapeRect 0 0 10 20>>>");
    std::vector<AskedImport> asked;
    const std::string page = drawnPage(mif, noteImports(asked));
    EXPECT_EQ(asked, (std::vector<AskedImport>{{"<c\\>art<c\\>a.eps", 72, 36}, {"", 10, 20}}));
    // A graphic draws upwards from its bottom left corner.
    EXPECT_TRUE(holds(drawnBody(page), "18.0000 72.0000 translate 1 -1 scale\n% graphic\ngrestore"))
        << page;

    EXPECT_EQ(drawnPage(mif, refuseImport), "");

    // One flipped left to right is drawn mirrored in its own place.
    const std::string flipped = drawnPage(
        drawingMif("<ImportObject <ImportObFileDI `a.eps'> <FlipLR Yes> <ShapeRect 0 0 1\" 1\">>"),
        noteImports(asked));
    EXPECT_TRUE(holds(flipped, "1 -1 scale\n72.0000 0 translate -1 1 scale\n% graphic")) << flipped;
}

// A graphic copied into the document is drawn from the first of its facets that can be; the
// drawer is asked only when none can.
TEST(frameMifDrawingTest, DrawsCopiedGraphicsFromTheirFacets) {
    std::vector<AskedImport> asked;
    const std::string eps =
        drawnPage(drawingMif(copiedImport(std::string("=FrameVector\n&\\x0102\\x\n") + kEpsFacet,
                                          "0 0 72 36")),
                  noteImports(asked));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(holds(eps,
                      "%%BeginDocument: graphic.eps\n%!PS-Adobe-3.0 EPSF-3.0\n"
                      "%%BoundingBox: 0 0 10 10\n0 0 1 setrgbcolor"))
        << eps;

    EXPECT_TRUE(holds(drawnPage(drawingMif(copiedImport(kGifFacet, "0 0 72 36")), refuseImport),
                      "\nimage\nFF0000"));

    const std::string unknown =
        drawingMif(copiedImport("=FrameVector\n&\\x0102\\x\n=EndInset\n", "0 0 72 36"));
    EXPECT_FALSE(drawnPage(unknown, noteImports(asked)).empty());
    EXPECT_EQ(asked, (std::vector<AskedImport>{{"", 72, 36}}));
    EXPECT_EQ(drawnPage(unknown, refuseImport), "");
}

// Each piece of text reaches the page as [font size string red green blue].
TEST(frameMifDrawingTest, WritesTextAsEscapedStringsInTheFontsEncoding) {
    struct Case {
        const char* name;
        const char* head;
        const char* line;
        const char* piece;
    };
    const Case cases[] = {
        {"PostScript's string delimiters and backslash", "<MIFFile 2015>", "<String `a(b)c\\\\d'>",
         "[/frameHelvetica 12.0000 (a\\(b\\)c\\\\d) 0.0000 0.0000 0.0000]"},
        {"MIF's escapes", "<MIFFile 2015>", "<String `\\>\\q\\Q\\t.'>",
         "[/frameHelvetica 12.0000 (>'` .) 0.0000 0.0000 0.0000]"},
        {"Latin-1 in octal", "<MIFFile 2015>", "<String `caf\xC3\xA9'>",
         "[/frameHelvetica 12.0000 (caf\\351) 0.0000 0.0000 0.0000]"},
        {"beyond Latin-1: the extra characters, then \"?\"", "<MIFFile 2015>",
         "<String `\xE2\x82\xAC\xE4\xB8\xAD\xC3'>",
         "[/frameHelvetica 12.0000 (\\211?"
         "?) 0.0000 0.0000 0.0000]"},
        {"a named character", "<MIFFile 2015>", "<Char EmDash>",
         "[/frameHelvetica 12.0000 (\\202) 0.0000 0.0000 0.0000]"},
        {"a FrameRoman escape", "<MIFFile 8.00>", "<String `\\xd2 x'>",
         "[/frameHelvetica 12.0000 (\\203x) 0.0000 0.0000 0.0000]"},
        {"a FrameRoman byte is no UTF-8", "<MIFFile 8.00>", "<String `\xD2'>",
         "[/frameHelvetica 12.0000 (?) 0.0000 0.0000 0.0000]"},
        {"before version 8, FrameRoman escapes", "<MIFFile 7.00>", "<String `\\xd2 x'>",
         "[/frameHelvetica 12.0000 (\\203x) 0.0000 0.0000 0.0000]"},
        {"before version 8, FrameRoman bytes", "<MIFFile 7.00>", "<String `\xD2\x8E'>",
         "[/frameHelvetica 12.0000 (\\203\\351) 0.0000 0.0000 0.0000]"},
        {"the font stands in and colours the text", "<MIFFile 2015>",
         "<Font <FFamily `Times'> <FWeight `Bold'> <FSize 9.0 pt> <FColor `Brick'>>"
         " <String `x'>",
         "[/frameTimes-Bold 9.0000 (x) 0.8000 0.4000 0.0000]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page =
            drawnPage(drawingMif(std::string("<TextLine <TLOrigin 0 10> ") + c.line + ">", c.head));
        EXPECT_TRUE(holds(drawnBody(page), c.piece)) << page;
        // The font the piece is drawn in is made in the fonts' encoding.
        const std::string piece = c.piece;
        const std::string font = piece.substr(7, piece.find(' ') - 7);
        EXPECT_TRUE(holds(page, "/frame" + font + " /" + font + " frameLatin\n")) << page;
    }
}

TEST(frameMifDrawingTest, ColoursObjectsFromTheCatalogInTheirTint) {
    struct Case {
        const char* style;
        const char* rgb;
    };
    const Case cases[] = {
        {"<ObColor `Brick'> <Fill 0>", "0.8000 0.4000 0.0000"},
        {"<ObColor `Brick'> <ObTint 50.0> <Fill 0>", "0.9000 0.7000 0.5000"},
        {"<ObColor `Brick'> <ObTint 50.0> <Fill 3>", "0.9500 0.8500 0.7500"},
        {"<ObColor `Brick'> <Fill 7>", "1.0000 1.0000 1.0000"},
        {"<ObColor `Red'> <Fill 3>", "1.0000 0.5000 0.5000"},
        {"<ObColor `Unknown'> <Fill 0>", "0.0000 0.0000 0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const std::string body = drawnBody(drawnPage(
            drawingMif(std::string("<Rectangle <Pen 15> ") + c.style + " <ShapeRect 0 0 9 9>>")));
        EXPECT_TRUE(holds(body, std::string("\n") + c.rgb + " setrgbcolor\n")) << body;
        EXPECT_EQ(body.find("setrgbcolor"), body.rfind("setrgbcolor")) << body;
    }
}

TEST(frameMifDrawingTest, PatternFifteenDrawsNothing) {
    struct Case {
        int pen;
        int fill;
        bool stroked;
        bool filled;
    };
    const Case cases[] = {
        {15, 15, false, false}, {0, 15, true, false}, {15, 0, false, true}, {0, 0, true, true}};
    for (const char* shape : {"<Polygon <Point 0 0> <Point 9 0> <Point 9 9>",
                              "<Rectangle <ShapeRect 0 0 9 9>", "<Ellipse <ShapeRect 0 0 9 9>"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shape) + " pen " + std::to_string(c.pen) + " fill " +
                         std::to_string(c.fill));
            const std::string body = drawnBody(
                drawnPage(drawingMif(std::string(shape) + " <Pen " + std::to_string(c.pen) +
                                     "> <Fill " + std::to_string(c.fill) + ">>")));
            ASSERT_FALSE(body.empty());
            EXPECT_EQ(holds(body, "stroke"), c.stroked) << body;
            EXPECT_EQ(holds(body, "fill"), c.filled) << body;
        }
    }
}

TEST(frameMifDrawingTest, ReadsLengthsInTheirUnits) {
    struct Case {
        const char* length;
        const char* points;
    };
    const Case cases[] = {
        {"1\"", "72.0000"},
        {"0.5 \"", "36.0000"},
        {"2 pt", "2.0000"},
        {"2pt", "2.0000"},
        {"3mm", "8.5039"},
        {"1.0 cm", "28.3465"},
        {"1 pc", "12.0000"},
        {"1,5 pt", "1.5000"},
        {"-1 in", "-72.0000"},
        {"1000000 pt", "1000000.0000"},
        // Beyond any page, or no length: the line is left out, the page still made.
        {"1000001 pt", nullptr},
        {"13889\"", nullptr},
        {"ten", nullptr},
        {"1 furlong", nullptr},
        {"`1'", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string body = drawnBody(
            drawnPage(drawingMif(std::string("<PolyLine <Pen 0> <Point ") + c.length +
                                 " 0> <Point 0 0>>\n<Rectangle <Pen 0> <ShapeRect 0 0 9 9>>")));
        EXPECT_TRUE(holds(body, "rlineto")) << body;
        if (c.points == nullptr) {
            EXPECT_FALSE(holds(body, "moveto\n0.0000 0.0000 lineto")) << body;
        } else {
            EXPECT_TRUE(holds(body, std::string(c.points) + " 0.0000 moveto\n0.0000 0.0000 lineto"))
                << body;
        }
    }
}

namespace {

class frameMifDrawingRasterTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        app_ = std::make_unique<bApp>("Fam", "Prod", "7.0");
    }
    void TearDown() override {
        app_.reset();
        ScratchDir::TearDown();
    }

    // Rasterises the page at 72 dots per inch into a PNG image; null when that fails.
    frameGdImage rasterise(const std::string& page, double widthInches, double heightInches) {
        writeFile("page.ps", page);
        if (!frameMakeImage(file("page.ps"), "page.png", "-sDEVICE=png16m", 72, 72, widthInches,
                            heightInches)) {
            return nullptr;
        }
        const std::string png = readFile("page.png");
        return frameGdImage(
            gdImageCreateFromPngPtr(static_cast<int>(png.size()), const_cast<char*>(png.data())));
    }

    std::unique_ptr<bApp> app_;
};

}  // namespace

// A 4 by 1 inch frame: a red rectangle over the top half of its first inch, an EPS file's
// graphic (blue above green) filling its second, black text in its third, and a copied red GIF
// image filling its last. The page and the graphic each stand the right way up. A dash and a
// font size too small to write do not cost the page.
TEST_F(frameMifDrawingRasterTest, GhostscriptDrawsThePage) {
    const std::string mif = drawingMif(
        "<Rectangle <Pen 15> <Fill 0> <ObColor `Red'> <ShapeRect 0 0 1\" 0.5\">>\n"
        "<ImportObject <ImportObFileDI `<c\\>g.eps'> <ShapeRect 1\" 0 1\" 1\">>\n"
        "<TextLine <TLOrigin 2.1\" 0.75\"> <Font <FSize 36 pt>> <String `HH'>>\n"
        "<PolyLine <Pen 0> <DashedPattern <DashedStyle Dashed> <DashSegment 0.00001 pt>>"
        " <Point 0 0.9\"> <Point 1\" 0.9\">>\n"
        "<TextLine <TLOrigin 3.9\" 0.1\"> <Font <FSize 0.00001 pt>> <String `x'>>\n" +
            copiedImport(kGifFacet, "3\" 0 1\" 1\""),
        "<MIFFile 2015>", "4\" 1\"");
    const std::string eps =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n"
        "0 0 1 setrgbcolor 0 5 10 5 rectfill 0 1 0 setrgbcolor 0 0 10 5 rectfill\n";
    frameEpsGraphic graphic;
    ASSERT_TRUE(frameFindEpsGraphic(eps, graphic));
    frameMifDrawings drawings;
    std::string error;
    ASSERT_TRUE(drawings.fRead(mif, error)) << error;
    std::string page;
    ASSERT_TRUE(drawings.fPage(
        1, 288, 72,
        [&graphic](std::string_view, double width, double height, std::string& out) {
            out += frameEpsPlacement(graphic, width, height);
            return true;
        },
        page));

    const frameGdImage image = rasterise(page, 4, 1);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(gdImageSX(image.get()), 288);
    ASSERT_EQ(gdImageSY(image.get()), 72);
    const struct {
        int x;
        int y;
        int rgb;
    } pixels[] = {{36, 18, 0xFF0000},  {36, 54, 0xFFFFFF}, {108, 18, 0x0000FF}, {108, 54, 0x00FF00},
                  {150, 10, 0xFFFFFF}, {216, 0, 0xFF0000}, {287, 71, 0xFF0000}};
    for (const auto& pixel : pixels) {
        EXPECT_EQ(gdImageGetTrueColorPixel(image.get(), pixel.x, pixel.y), pixel.rgb)
            << pixel.x << "," << pixel.y;
    }
    // The text stands on its baseline, three quarters down, in the third inch.
    int inked = 0;
    int top = 72;
    int bottom = -1;
    for (int x = 144; x < 216; ++x) {
        for (int y = 0; y < 72; ++y) {
            if (gdImageGetTrueColorPixel(image.get(), x, y) == 0) {
                ++inked;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_GT(top, 20);
    EXPECT_LT(bottom, 55);
}

// A 3 by 1 inch text column: "H", a tab to the stop at 1.5", and "H", set in 36 points from the
// column's top; then "H H" in 20 points, justified to both margins, and its paragraph's last
// line. Ghostscript draws each letter where the tab or the widened blank leaves it, and nothing
// between.
TEST_F(frameMifDrawingRasterTest, GhostscriptSetsATextColumnWithItsTabsAndJustifiedLines) {
    const std::string mif = drawingMif("<TextRect <ID 7> <Pen 15> <ShapeRect 0 0 3\" 1\">>",
                                       "<MIFFile 2015>", "3\" 1\"") +
                            "<TextFlow <Para <Pgf <PgfFont <FSize 36 pt>> <TabStop <TSX 1.5\">>>\n"
                            " <ParaLine <TextRectID 7> <String `H'> <Char Tab> <String `H'>>>\n"
                            " <Para <Pgf <PgfFont <FSize 20 pt>> <PgfAlignment LeftRight>>\n"
                            "  <ParaLine <String `H H '>> <ParaLine <String `.'>>>>\n";
    frameMifDrawings drawings;
    std::string error;
    ASSERT_TRUE(drawings.fRead(mif, error)) << error;
    std::string page;
    ASSERT_TRUE(drawings.fPage(1, 216, 72, refuseImport, page));
    const frameGdImage image = rasterise(page, 3, 1);
    ASSERT_NE(image, nullptr);
    // Columns of ink in a band of rows, and the lowest inked row of the band.
    const auto inkIn = [&image](int fromRow, int toRow, int& bottom) {
        std::vector<bool> inked(216, false);
        bottom = -1;
        for (int x = 0; x < 216; ++x) {
            for (int y = fromRow; y < toRow; ++y) {
                if (gdImageGetTrueColorPixel(image.get(), x, y) == 0) {
                    inked[static_cast<std::size_t>(x)] = true;
                    bottom = std::max(bottom, y);
                }
            }
        }
        return inked;
    };
    const auto anyInk = [](const std::vector<bool>& inked, int from, int to) {
        return std::any_of(inked.begin() + from, inked.begin() + to, [](bool ink) { return ink; });
    };
    int bottom = -1;
    const std::vector<bool> tabbed = inkIn(0, 34, bottom);
    EXPECT_TRUE(anyInk(tabbed, 0, 30));
    EXPECT_FALSE(anyInk(tabbed, 35, 107));
    EXPECT_TRUE(anyInk(tabbed, 108, 140));
    EXPECT_FALSE(anyInk(tabbed, 145, 216));
    // The baseline lies 0.8 of the size down.
    EXPECT_GE(bottom, 25);
    EXPECT_LE(bottom, 30);
    // The justified line's second "H" ends at the right margin.
    const std::vector<bool> justified = inkIn(38, 55, bottom);
    EXPECT_TRUE(anyInk(justified, 0, 16));
    EXPECT_FALSE(anyInk(justified, 20, 195));
    EXPECT_TRUE(anyInk(justified, 200, 216));
}

// A dashed line keeps its dashes unless it would take more than Ghostscript should walk.
TEST(frameMifDrawingTest, AVeryLongDashedLineIsDrawnSolid) {
    const std::string dashed =
        "<PolyLine <Pen 0> <DashedPattern <DashedStyle Dashed> <DashSegment 2 pt>"
        " <DashSegment 1 pt>> <Point 0 0> <Point ";
    EXPECT_TRUE(holds(drawnPage(drawingMif(dashed + "100 pt 0>>")), "[2.0000 1.0000 ] 0 setdash"));
    const std::string page = drawnPage(drawingMif(dashed + "1000000 pt 0>>"));
    EXPECT_TRUE(holds(page, "[] 0 setdash")) << page;
    EXPECT_FALSE(holds(page, "[2.0000")) << page;
}

// A document read after another takes its own MIF version: without one, its strings are UTF-8.
TEST(frameMifDrawingTest, EachDocumentReadTakesItsOwnVersion) {
    frameMifDrawings drawings;
    std::string error;
    ASSERT_TRUE(drawings.fRead("<MIFFile 7.00>\n", error)) << error;
    ASSERT_FALSE(drawings.aUtf8());
    ASSERT_TRUE(
        drawings.fRead(drawingMif("<TextLine <TLOrigin 0 0> <String `caf\xC3\xA9'>>", ""), error))
        << error;
    std::string page;
    ASSERT_TRUE(drawings.fPage(1, 144, 72, refuseImport, page));
    EXPECT_TRUE(holds(page, "(caf\\351)")) << page;
}

// A frame FrameMaker wrote, holding a graphic copied into the document: a FrameMaker vector
// facet, which is not drawn here, and a GIF facet, which is.
TEST(frameMifDrawingCorpusTest, DrawsACopiedGraphicOfACorpusFrame) {
    PAGESMITH_REQUIRE_CORPUS();
    std::ifstream in(pagesmithCorpusFile("Test03.mif"), std::ios::binary);
    const std::string mif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<AskedImport> asked;
    const std::string page = drawnPage(mif, noteImports(asked));
    EXPECT_TRUE(page.ends_with("%%EOF\n"));
    EXPECT_TRUE(holds(page, "\nimage\n"));
    EXPECT_TRUE(asked.empty());
}
