#include "fdkReferencedGraphic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/bChangeDir.h"
#include "image/frameEpsPage.h"
#include "image/frameGhostscript.h"
#include "image/frameGhostscriptFolder.h"
#include "image/frameGraphicFile.h"
#include "read/frameDIString.h"

namespace {

// The file's bytes, when it is a regular file of at most kMaxReferencedBytes.
bool readReferenced(const std::string& path, std::string& bytes) {
    return frameReadGraphicFile(path.c_str(), bytes, kMaxReferencedBytes);
}

// A number as Ghostscript reads it, whatever the process locale.
std::string decimal(double value) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("72");
}

// Rasterises EPS onto the place's size, its bounding box stretched over the place as a raster
// image is, in a folder of its own that goes with everything in it: the PostScript is copied in,
// so that the sandbox lets Ghostscript reach only that folder.
bool rasteriseEps(const frameEpsGraphic& graphic, double width, double height, fdkRgbImage& image) {
    const std::string_view postScript = graphic.postscript;
    const double boxWidth = graphic.right - graphic.left;
    const double boxHeight = graphic.top - graphic.bottom;
    const double pixelWidth = std::ceil(width * kEpsDotsPerInch);
    const double pixelHeight = std::ceil(height * kEpsDotsPerInch);
    if (!(pixelWidth >= 1 && pixelHeight >= 1 &&
          pixelWidth * pixelHeight <= static_cast<double>(kMaxRasterPixels))) {
        return false;
    }
    // Ghostscript crops the page to the box; these resolutions make that page the place's pixels.
    const double xResolution = pixelWidth * 72 / boxWidth;
    const double yResolution = pixelHeight * 72 / boxHeight;
    if (!(xResolution >= 1 && xResolution <= 1e6 && yResolution >= 1 && yResolution <= 1e6)) {
        return false;
    }
    const frameGhostscriptFolder folder{bFile()};
    if (!folder.aReady()) {
        return false;
    }
    const std::string eps = folder.aPath() + "/graphic.eps";
    {
        std::ofstream out(eps, std::ios::binary);
        if (!out.write(postScript.data(), static_cast<std::streamsize>(postScript.size()))) {
            return false;
        }
    }
    // Inside the folder the files are named by plain names: its path may hold bytes that
    // Ghostscript would drop, or a "%" it would read as a page number.
    const bChangeDir inside(bFile(bPathType::eNative, bString(eps), bString()));
    if (inside.fail()) {
        return false;
    }
    const std::vector<bString> words = {
        "gs",
        "-q",
        "-dSAFER",
        "-dNOPAUSE",
        "-dBATCH",
        "-sDEVICE=png16m",
        "-dEPSCrop",
        "-r" + decimal(xResolution) + "x" + decimal(yResolution),
        "-sOutputFile=graphic.png",
        "graphic.eps",
    };
    std::string png;
    return frameRunGhostscript(words) && readReferenced(folder.aPath() + "/graphic.png", png) &&
           fdkDecodeRaster("PNG", png, image);
}

}  // namespace

bool fdkDecodeReferenced(const fdkDocument& document, const fdkMifNode& import, double width,
                         double height, fdkRgbImage& image) {
    image = fdkRgbImage{};
    const fdkMifNode* reference = import.fFind("ImportObFileDI");
    std::string_view path;
    if (reference == nullptr || !reference->fRawString(path) || path.empty()) {
        return false;
    }
    // A relative path is taken against the document's folder: a document never saved has none.
    if (document.aFile().empty() && path.substr(0, 2) != "<r") {
        return false;
    }
    const bFile base(bPathType::eNative, bString(document.aFile()), bString());
    bFile file;
    frameConvertDIString(bString(path), file, base, document.aIsMif8());
    std::string bytes;
    if (file.aAbsPath().length() == 0 ||
        !readReferenced(std::string(file.aAbsPath().view()), bytes)) {
        return false;
    }
    const std::string_view kind = frameRasterKind(bytes);
    if (!kind.empty()) {
        return fdkDecodeRaster(kind, bytes, image);
    }
    frameEpsGraphic graphic;
    return frameFindEpsGraphic(bytes, graphic) && rasteriseEps(graphic, width, height, image);
}
