#include "fdkPostScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "fdkFacet.h"
#include "fdkPageLayout.h"
#include "fdkRaster.h"
#include "fdkReferencedGraphic.h"

namespace {

constexpr double kPointsPerInch = 72.0;
// Places and papers beyond this many inches a side are no paper anyone prints: PostScript's
// reals would not hold them.
constexpr double kMaxInches = 100000.0;
// Text is handed on in pieces of about this size, so that a large image never stands whole
// in memory as text.
constexpr std::size_t kPiece = 65536;

// A length in whole points, rounded up: the box holds the whole paper.
long wholePoints(double inches) {
    const double points = std::ceil(inches * kPointsPerInch - 1e-6);
    return points > 0 && points < 1e9 ? static_cast<long>(points) : 0;
}

class Writer {
  public:
    explicit Writer(const fdkPostScriptSink& sink) : sink(sink) {}
    bool fPut(std::string_view text) {
        pending += text;
        return pending.size() < kPiece || fFlush();
    }
    bool fFlush() {
        const bool ok = pending.empty() || sink(pending);
        pending.clear();
        return ok;
    }

  private:
    const fdkPostScriptSink& sink;
    std::string pending;
};

// The first facet of the import that gd decodes, else the graphic it names by reference.
bool decodedImage(const fdkDocument& document, const fdkImagePlacement& place, fdkRgbImage& image) {
    for (std::string_view inset : place.import->aInsets()) {
        for (const fdkFacet& facet : fdkFacetsOf(inset)) {
            if (fdkIsRasterFacet(facet.name) &&
                fdkDecodeRaster(facet.name, fdkFacetBytes(facet.lines), image)) {
                return true;
            }
        }
    }
    return fdkDecodeReferenced(document, *place.import, place.width, place.height, image);
}

// One image scaled onto its place, its lower left corner at (x, y) in points.
bool writeImage(Writer& out, const fdkRgbImage& image, double x, double y, double width,
                double height) {
    return frameWriteRasterImage(image, x, y, width, height,
                                 [&out](std::string_view text) { return out.fPut(text); });
}

bool withinReach(double inches) {
    return std::isfinite(inches) && std::fabs(inches) <= kMaxInches;
}

bool writePage(Writer& out, const fdkDocument& document, const fdkBodyPage& page,
               std::size_t ordinal, double paperHeight) {
    const std::string label = std::to_string(ordinal);
    bool ok = out.fPut("%%Page: " + label + " " + label + "\nsave\n");
    for (const fdkImagePlacement& place : page.images) {
        const bool drawable = withinReach(place.left) && withinReach(place.top) &&
                              withinReach(place.width) && withinReach(place.height) &&
                              withinReach(paperHeight) && place.width > 0 && place.height > 0;
        fdkRgbImage image;
        if (ok && drawable && decodedImage(document, place, image)) {
            ok = writeImage(out, image, place.left * kPointsPerInch,
                            (paperHeight - place.top - place.height) * kPointsPerInch,
                            place.width * kPointsPerInch, place.height * kPointsPerInch);
        }
    }
    return ok && out.fPut("restore\nshowpage\n");
}

}  // namespace

bool fdkWritePostScript(fdkDocument& document, const fdkPaper& paper,
                        const fdkPostScriptSink& sink) {
    const std::vector<fdkBodyPage> pages = fdkBodyPagesOf(document);
    const auto paperOf = [&](const fdkBodyPage& page) {
        return fdkPaper{paper.width > 0 ? paper.width : page.width,
                        paper.height > 0 ? paper.height : page.height};
    };
    fdkPaper box = paper;
    for (const fdkBodyPage& page : pages) {
        box.width = std::max(box.width, paperOf(page).width);
        box.height = std::max(box.height, paperOf(page).height);
    }
    Writer out(sink);
    bool ok = out.fPut("%!PS-Adobe-3.0\n%%Creator: fmhost\n%%BoundingBox: 0 0 " +
                       std::to_string(wholePoints(box.width)) + " " +
                       std::to_string(wholePoints(box.height)) +
                       "\n%%Pages: " + std::to_string(pages.size()) +
                       "\n%%EndComments\n%%BeginProlog\n%%EndProlog\n");
    for (std::size_t i = 0; ok && i < pages.size(); ++i) {
        ok = writePage(out, document, pages[i], i + 1, paperOf(pages[i]).height);
    }
    return ok && out.fPut("%%Trailer\n%%EOF\n") && out.fFlush();
}
