#include "fdkReferencedGraphic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/bChangeDir.h"
#include "image/frameGhostscript.h"
#include "image/frameGhostscriptFolder.h"
#include "read/frameDIString.h"

namespace {

// The file's bytes, when it is a regular file of at most kMaxReferencedBytes.
bool readReferenced(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool read =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxReferencedBytes;
    if (read) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t at = 0;
        while (read && at < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + at, bytes.size() - at);
            read = got > 0;
            at += read ? static_cast<std::size_t>(got) : 0;
        }
    }
    ::close(fd);
    return read;
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The PostScript of an EPS file: the whole file, or the section a DOS EPS header (a preview's
// wrapper) points at. False for a file that is no EPS.
bool epsPostScript(std::string_view bytes, std::string_view& postScript) {
    if (bytes.substr(0, 4) == "%!PS") {
        postScript = bytes;
        return true;
    }
    if (bytes.size() < 12 || bytes.substr(0, 4) != "\xC5\xD0\xD3\xC6") {
        return false;
    }
    const std::size_t offset = littleEndian32(bytes, 4);
    const std::size_t length = littleEndian32(bytes, 8);
    if (offset > bytes.size() || length > bytes.size() - offset) {
        return false;
    }
    postScript = bytes.substr(offset, length);
    return postScript.substr(0, 4) == "%!PS";
}

// A number as Ghostscript reads it, whatever the process locale.
std::string decimal(double value) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("72");
}

// The width and height in points of the box the EPS's "%%BoundingBox:" comment gives; false
// when it gives none that encloses anything. A header comment of "(atend)" reads no number, and
// the search goes on to the trailer's.
bool boundingBox(std::string_view postScript, double& width, double& height) {
    constexpr std::string_view kComment = "%%BoundingBox:";
    for (std::size_t at = postScript.find(kComment); at != std::string_view::npos;
         at = postScript.find(kComment, at + 1)) {
        const std::size_t end = postScript.find_first_of("\r\n", at);
        std::string_view rest = postScript.substr(
            at + kComment.size(), end == std::string_view::npos ? end : end - at - kComment.size());
        double box[4] = {};
        int read = 0;
        while (read < 4) {
            const std::size_t first = rest.find_first_not_of(" \t");
            if (first == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(first);
            const auto [next, error] =
                std::from_chars(rest.data(), rest.data() + rest.size(), box[read]);
            if (error != std::errc()) {
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(next - rest.data()));
            ++read;
        }
        if (read == 4) {
            width = box[2] - box[0];
            height = box[3] - box[1];
            return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
        }
    }
    return false;
}

// Rasterises EPS onto the place's size, its bounding box stretched over the place as a raster
// image is, in a folder of its own that goes with everything in it: the PostScript is copied in,
// so that the sandbox lets Ghostscript reach only that folder.
bool rasteriseEps(std::string_view postScript, double width, double height, fdkRgbImage& image) {
    double boxWidth = 0;
    double boxHeight = 0;
    const double pixelWidth = std::ceil(width * kEpsDotsPerInch);
    const double pixelHeight = std::ceil(height * kEpsDotsPerInch);
    if (!boundingBox(postScript, boxWidth, boxHeight) ||
        !(pixelWidth >= 1 && pixelHeight >= 1 &&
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

// The facet name gd decodes the bytes as, by their first bytes; empty for none.
std::string_view rasterKind(std::string_view bytes) {
    struct Magic {
        std::string_view bytes;
        std::string_view facet;
    };
    static constexpr Magic kMagic[] = {
        {"GIF87a", "GIF"},
        {"GIF89a", "GIF"},
        {"\x89PNG\r\n\x1a\n", "PNG"},
        {"\xFF\xD8\xFF", "JPEG"},
    };
    for (const Magic& magic : kMagic) {
        if (bytes.substr(0, magic.bytes.size()) == magic.bytes) {
            return magic.facet;
        }
    }
    return {};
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
    const std::string_view kind = rasterKind(bytes);
    if (!kind.empty()) {
        return fdkDecodeRaster(kind, bytes, image);
    }
    std::string_view postScript;
    return epsPostScript(bytes, postScript) && rasteriseEps(postScript, width, height, image);
}
