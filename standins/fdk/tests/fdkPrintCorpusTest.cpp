// Printing real MIF written by FrameMaker: an anchored frame moved onto a page of its own, as
// the conversion engine does before it asks FrameMaker for the frame's image.
#include <cmath>

#include "CorpusDir.h"
#include "FdkPrintSupport.h"
#include "FdkTestSupport.h"
#include "fdkFacet.h"
#include "fdkPageLayout.h"

namespace {

class FdkPrintCorpusTest : public FdkSessionTest {};

// The first anchored frame holding an import with a GIF facet, and that facet's bytes.
fdkMifNode* gifFrame(fdkMifTree& tree, std::string& gif) {
    for (fdkMifNode* frames : tree.fAll("AFrames")) {
        for (fdkMifNode* frame : frames->aChildren()) {
            const fdkMifNode* import = frame->fFind("ImportObject");
            for (std::string_view inset :
                 import == nullptr ? std::vector<std::string_view>() : import->aInsets()) {
                for (const fdkFacet& facet : fdkFacetsOf(inset)) {
                    if (facet.name == "GIF") {
                        gif = fdkFacetBytes(facet.lines);
                        return frame;
                    }
                }
            }
        }
    }
    return nullptr;
}

std::string inches(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f\"", value);
    return text;
}

}  // namespace

TEST_F(FdkPrintCorpusTest, AnAnchoredFramePrintsItsGifAtThePapersLowerLeftCorner) {
    PAGESMITH_REQUIRE_CORPUS();
    fdkMifTree tree;
    std::string message;
    ASSERT_TRUE(tree.fRead(fdkReadAll(pagesmithCorpusFile("Test03.mif")), message)) << message;
    std::string gif;
    fdkMifNode* frame = gifFrame(tree, gif);
    ASSERT_NE(frame, nullptr);
    std::vector<double> rect;
    std::vector<double> importRect;
    ASSERT_TRUE(fdkMifLengths(frame->fFind("ShapeRect")->aArguments(), rect));
    ASSERT_TRUE(
        fdkMifLengths(frame->fFind("ImportObject")->fFind("ShapeRect")->aArguments(), importRect));
    const double width = rect[2];
    const double height = rect[3];

    // The frame unanchored, aligned left, at the lower left corner of a 17" page, behind the
    // small fixed rectangle frame of the one-page MIF.
    const std::string place =
        "0.000000\" " + inches(17.0 - height) + " " + inches(width) + " " + inches(height) + ">";
    tree.fReplace(*frame->fFind("ShapeRect"), "<ShapeRect " + place);
    tree.fReplace(*frame->fFind("BRect"), "<BRect " + place);
    tree.fReplace(*frame->fFind("FrameType"), "<FrameType NotAnchored>");
    tree.fReplace(*frame->fFind("AnchorAlign"), "<AnchorAlign Left>");
    const std::string onePage =
        "<MIFFile 2015>\n<Document\n <DPageSize 17.000000\" 17.000000\">\n>\n"
        "<Page \n <PageType BodyPage>\n <PageNum `1'>\n <PageTag `'>\n"
        "<PageSize 17.000000\" 17.000000\">\n <PageOrientation Portrait>\n <PageAngle 0.0>\n"
        " <PageBackground `Default'>\n <Frame\n  <Fill 7>\n"
        "  <ShapeRect 0.05\" 0.05\" 0.1\" 0.1\">\n  <BRect 0.05\" 0.05\" 0.1\" 0.1\">\n"
        "  <FrameType NotAnchored>\n   <Rectangle \n   <Unique 1000000005>\n   <Pen 0>\n"
        "   <PenWidth  1.0 pt>\n   <ShapeRect  0.02865\" 0.01823\" 0.03906\" 0.03125\">\n"
        "   <BRect  0.02865\" 0.01823\" 0.03906\" 0.03125\">\n  > # end of Rectangle\n >\n"
        "# Frame to print\n " +
        tree.fWrite(*frame) + "\n# end of Frame to print\n>\n";

    const fdkObj doc = fOpen(fWrite("frame.mif", onePage));
    ASSERT_NE(doc, 0u);
    const std::string postScript = fPath("frame.ps");
    F_ApiSetInt(0, doc, 460, 1);
    F_ApiSetString(0, doc, 451, postScript.c_str());
    F_ApiSetMetric(0, doc, 461, 17 * 4718592);
    F_ApiSetMetric(0, doc, 462, 17 * 4718592);
    ASSERT_EQ(F_ApiSilentPrintDoc(doc), 0) << session.aConsole();

    // The page Ghostscript renders: the frame's size in pixels at 72 dpi, rounded up from a
    // tenth of a pixel on.
    const int pageWidth = static_cast<int>(width * 72 + 0.9);
    const int pageHeight = static_cast<int>(height * 72 + 0.9);
    EXPECT_EQ(pageWidth, 127);
    EXPECT_EQ(pageHeight, 131);
    FdkRendering page;
    ASSERT_TRUE(fdkRender(postScript, pageWidth, pageHeight, 72, page));

    gdImagePtr image =
        gdImageCreateFromGifPtr(static_cast<int>(gif.size()), const_cast<char*>(gif.data()));
    ASSERT_NE(image, nullptr);
    const auto colourAt = [&](int x, int y) {
        const int pixel = gdImageGetTrueColorPixel(image, x, y);
        return FdkRgb{gdTrueColorGetRed(pixel), gdTrueColorGetGreen(pixel),
                      gdTrueColorGetBlue(pixel)};
    };
    // Image pixels amid a 5 by 5 square of their own colour, so that no colour edge is near
    // where they land on the page, and not white, which the page is without the image.
    std::vector<std::pair<int, int>> calm;
    for (int y = 2; y + 2 < gdImageSY(image); ++y) {
        for (int x = 2; x + 2 < gdImageSX(image); ++x) {
            bool same = true;
            for (int dy = -2; dy <= 2 && same; ++dy) {
                for (int dx = -2; dx <= 2 && same; ++dx) {
                    same = colourAt(x + dx, y + dy) == colourAt(x, y);
                }
            }
            if (same && colourAt(x, y) != FdkRgb{255, 255, 255}) {
                calm.emplace_back(x, y);
            }
        }
    }
    ASSERT_GE(calm.size(), 3u);
    const double pointsX = importRect[2] * 72 / gdImageSX(image);
    const double pointsY = importRect[3] * 72 / gdImageSY(image);
    const double top = pageHeight - height * 72 + importRect[1] * 72;
    for (const auto& [x, y] : {calm.front(), calm[calm.size() / 2], calm.back()}) {
        const int pageX = static_cast<int>(std::floor(importRect[0] * 72 + (x + 0.5) * pointsX));
        const int pageY = static_cast<int>(std::floor(top + (y + 0.5) * pointsY));
        EXPECT_EQ(page.fAt(pageX, pageY), colourAt(x, y)) << x << "," << y;
    }
    gdImageDestroy(image);
}
