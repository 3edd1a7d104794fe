/*
 * Turns an image's bytes into RGB samples and those samples into PostScript. Decoding looks up the
 * format by facet name, lets that format's size reader walk the header, and loads gd only when the
 * claimed size passes the pixel cap. The decoded size is checked again before the pixels are
 * flattened onto white. Writing is separate: it needs only the finished image and a put callback,
 * and the page writer wraps the image writer in a one-page document.
 */
#include "image/frameRasterGraphic.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <memory>
#include <string>

#include "image/frameImageLibraries.h"
#include "image/framePostScriptNumber.h"

namespace {

// The cast keeps bytes from 0x80 up from turning negative. Nothing here checks the index, so each
// size reader tests the length before it reads.
unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}
unsigned little16(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}
// The result is signed because a BMP height may be negative; FF FF FF FF gives -1. Callers that
// need an unsigned value mask it with 0xFFFFFFFF.
std::int64_t little32(std::string_view bytes, std::size_t at) {
    const std::uint32_t value = little16(bytes, at) | little16(bytes, at + 2) << 16;
    return static_cast<std::int32_t>(value);
}
unsigned big16(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}
// Widening before the shift keeps the value unsigned: FF FF FF FF gives 4294967295, which the
// pixel cap then refuses.
std::int64_t big32(std::string_view bytes, std::size_t at) {
    return static_cast<std::int64_t>(big16(bytes, at)) << 16 | big16(bytes, at + 2);
}

// Each reader finds the size the image claims, walking its header: false when it has none.
using SizeReader = bool (*)(std::string_view bytes, std::int64_t& width, std::int64_t& height);

// GIF: the logical screen, and the first image in it (the one gd decodes).
bool gifSize(std::string_view bytes, std::int64_t& width, std::int64_t& height) {
    if (bytes.size() < 13 || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a")) {
        return false;
    }
    width = little16(bytes, 6);
    height = little16(bytes, 8);
    std::size_t at = 13;
    // The top bit announces a global colour table, and the low three bits n give it 2^(n+1)
    // entries of three bytes. For n = 7 that is 3 << 8 = 768 bytes, so the blocks start at 781.
    if ((byteAt(bytes, 10) & 0x80) != 0) {
        at += 3u << ((byteAt(bytes, 10) & 7) + 1);
    }
    while (at < bytes.size()) {
        const unsigned block = byteAt(bytes, at);
        if (block == 0x2C) {
            if (at + 9 >= bytes.size()) {
                return false;
            }
            // The larger of screen and image counts, so a 10 by 10 screen cannot hide an image of
            // 5000 by 4000 from the pixel cap.
            width = std::max<std::int64_t>(width, little16(bytes, at + 5));
            height = std::max<std::int64_t>(height, little16(bytes, at + 7));
            return true;
        }
        // The trailer or an unknown block before any image ends the walk without a size.
        if (block != 0x21 || at + 2 >= bytes.size()) {
            return false;
        }
        // An extension: its label, then sub-blocks up to an empty one.
        at += 2;
        // A sub-block is a length byte and that many bytes, so a length of 5 moves 6 on. A
        // truncated chain runs past the end, which ends the outer loop too.
        while (at < bytes.size() && byteAt(bytes, at) != 0) {
            at += byteAt(bytes, at) + 1;
        }
        ++at;
    }
    return false;
}

// PNG: the header chunk, first after the signature.
bool pngSize(std::string_view bytes, std::int64_t& width, std::int64_t& height) {
    // The chunk's length field fills bytes 8 to 11, which puts its name at 12, the width at 16 and
    // the height at 20.
    if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" ||
        bytes.substr(12, 4) != "IHDR") {
        return false;
    }
    width = big32(bytes, 16);
    height = big32(bytes, 20);
    return true;
}

// JPEG: the first start-of-frame segment.
bool jpegSize(std::string_view bytes, std::int64_t& width, std::int64_t& height) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        return false;
    }
    std::size_t at = 2;
    while (at + 3 < bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            return false;
        }
        const unsigned marker = byteAt(bytes, at + 1);
        // Extra FF bytes may pad the space before a marker, so the walk moves one byte and looks
        // again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone; reading a length after them would take the next marker for
        // one.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // C4, C8 and CC lie within the start-of-frame range but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 8 >= bytes.size()) {
                return false;
            }
            // Marker, length and a precision byte take five bytes, and the height comes before the
            // width.
            height = big16(bytes, at + 5);
            width = big16(bytes, at + 7);
            return true;
        }
        // The segment length counts its own two bytes but not the marker's, so a length of 16
        // moves 18 on. Even a length of 0 moves 2, so the loop ends.
        at += 2 + big16(bytes, at + 2);
    }
    return false;
}

// BMP: the info header, in its old (12 bytes) or its later form. Uncompressed rows are stored
// whole, each padded to four bytes, so the rows the header claims must all stand in the bytes
// after the pixel data's offset: a header that claims more describes pixels that are not there,
// which the decoder would make up (and walk) all the same. Run-length rows may legitimately be
// shorter than their width and are bounded by the pixel cap alone.
bool bmpSize(std::string_view bytes, std::int64_t& width, std::int64_t& height) {
    if (bytes.size() < 26 || bytes.substr(0, 2) != "BM") {
        return false;
    }
    std::int64_t bitsPerPixel = 0;
    std::int64_t compression = 0;
    if (little32(bytes, 14) == 12) {
        width = little16(bytes, 18);
        height = little16(bytes, 20);
        bitsPerPixel = little16(bytes, 24);
    } else {
        if (bytes.size() < 34) {
            return false;
        }
        // A negative height means that the rows are stored top to bottom; only its magnitude is a
        // size.
        width = std::llabs(little32(bytes, 18));
        height = std::llabs(little32(bytes, 22));
        bitsPerPixel = little16(bytes, 28);
        compression = little32(bytes, 30);
    }
    constexpr std::int64_t kRunLength8 = 1;
    constexpr std::int64_t kRunLength4 = 2;
    if (compression == kRunLength8 || compression == kRunLength4) {
        return true;
    }
    // The mask keeps an offset of 2^31 or more from turning negative and passing as one inside the
    // bytes.
    const std::int64_t offset = little32(bytes, 10) & 0xFFFFFFFF;
    const std::int64_t present =
        offset < static_cast<std::int64_t>(bytes.size()) ? bytes.size() - offset : 0;
    // Both factors are below 2^32 and the bits below 2^16: the products fit.
    const std::int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    // Dividing avoids a product of height and stride that could overflow, and the floor of 1
    // avoids a division by zero when the width is 0.
    return bitsPerPixel > 0 && stride <= present &&
           height <= present / std::max<std::int64_t>(stride, 1);
}

// TIFF: the width and length its first image directory gives, in either byte order.
bool tiffSize(std::string_view bytes, std::int64_t& width, std::int64_t& height) {
    if (bytes.size() < 8) {
        return false;
    }
    const std::string_view order = bytes.substr(0, 4);
    // The explicit length is needed because the signature holds a zero byte, where a plain literal
    // would end.
    const bool little = order == std::string_view("II*\0", 4);
    if (!little && order != std::string_view("MM\0*", 4)) {
        return false;
    }
    const auto u16 = [&](std::size_t at) -> std::int64_t {
        return little ? little16(bytes, at) : big16(bytes, at);
    };
    const auto u32 = [&](std::size_t at) -> std::int64_t {
        return little ? little32(bytes, at) & 0xFFFFFFFF : big32(bytes, at);
    };
    const std::uint64_t directory = static_cast<std::uint64_t>(u32(4));
    if (directory > bytes.size() - 2) {
        return false;
    }
    std::uint64_t entries = static_cast<std::uint64_t>(u16(directory));
    width = 0;
    height = 0;
    // An entry has 12 bytes: tag, type, count, then the value at offset 8. A directory cut short
    // is refused even if both sizes were already found.
    for (std::uint64_t entry = directory + 2; entries > 0; --entries, entry += 12) {
        if (entry + 12 > bytes.size()) {
            return false;
        }
        constexpr std::int64_t kShort = 3;
        constexpr std::int64_t kLong = 4;
        const std::int64_t tag = u16(entry);
        const std::int64_t type = u16(entry + 2);
        // A short value fills the first two bytes of its four-byte field. Read as a long in
        // big-endian order, 640 would become 41943040. Other types count as 0, which leaves that
        // size refused.
        const std::int64_t value =
            type == kShort ? u16(entry + 8) : (type == kLong ? u32(entry + 8) : 0);
        if (tag == 256) {
            width = value;
        } else if (tag == 257) {
            height = value;
        }
    }
    return width > 0 && height > 0;
}

// Ties a facet name to its header reader and decoder. A row added to the table reaches both the
// name test and the decoding.
struct RasterFormat {
    std::string_view facet;
    SizeReader size;
    // The decoder among gd's calls.
    gdImagePtr (*decode)(const frameGdLibrary& gd, int size, void* data);
};

constexpr RasterFormat kFormats[] = {
    {"GIF", gifSize,
     [](const frameGdLibrary& gd, int size, void* data) { return gd.createFromGif(size, data); }},
    {"PNG", pngSize,
     [](const frameGdLibrary& gd, int size, void* data) { return gd.createFromPng(size, data); }},
    // A damaged JPEG decodes as far as it goes, as FrameMaker's own reader shows it.
    {"JPEG", jpegSize,
     [](const frameGdLibrary& gd, int size, void* data) {
         return gd.createFromJpegEx(size, data, 1);
     }},
    {"BMP", bmpSize,
     [](const frameGdLibrary& gd, int size, void* data) { return gd.createFromBmp(size, data); }},
    {"TIFF", tiffSize,
     [](const frameGdLibrary& gd, int size, void* data) { return gd.createFromTiff(size, data); }},
};

// The match is exact and case-sensitive; an empty name finds nothing.
const RasterFormat* formatOf(std::string_view name) {
    for (const RasterFormat& format : kFormats) {
        if (format.facet == name) {
            return &format;
        }
    }
    return nullptr;
}

// gd reports damaged data on standard error; a damaged facet draws nothing, which says enough.
void quietGd(int, const char*, va_list) {}

}  // namespace

bool frameIsRasterFacet(std::string_view name) {
    return formatOf(name) != nullptr;
}

bool frameDecodeRaster(std::string_view name, std::string_view bytes, frameRgbImage& image,
                       bString& missing) {
    image = frameRgbImage{};
    missing = bString();
    const RasterFormat* format = formatOf(name);
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The size limit fits gd's int parameter. Each side is capped before they are multiplied, so
    // the product cannot overflow; 5000 by 4000 just passes.
    if (format == nullptr || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !format->size(bytes, width, height) || width <= 0 || height <= 0 ||
        width > kMaxRasterPixels || height > kMaxRasterPixels ||
        width * height > kMaxRasterPixels) {
        return false;
    }
    const frameGdLibrary* gd = frameLoadGd(missing);
    if (gd == nullptr) {
        return false;
    }
    gd->setErrorMethod(quietGd);
    const auto destroy = [gd](gdImagePtr decoded) { gd->imageDestroy(decoded); };
    // The pointer frees gd's image on every return below, and its deleter is not run for a null
    // result.
    const std::unique_ptr<gdImage, decltype(destroy)> decoded(
        format->decode(*gd, static_cast<int>(bytes.size()), const_cast<char*>(bytes.data())),
        destroy);
    // The header walk only predicts the size, so the cap is applied again to what gd really
    // produced.
    if (!decoded || gdImageSX(decoded.get()) <= 0 || gdImageSY(decoded.get()) <= 0 ||
        static_cast<std::int64_t>(gdImageSX(decoded.get())) * gdImageSY(decoded.get()) >
            kMaxRasterPixels) {
        return false;
    }
    image.width = gdImageSX(decoded.get());
    image.height = gdImageSY(decoded.get());
    image.rgb.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // This call also resolves palette images, such as GIFs, to true colour.
            const int pixel = gd->getTrueColorPixel(decoded.get(), x, y);
            // gd's alpha runs from 0 (opaque) to 127 (transparent): laid over white.
            const int alpha = gdTrueColorGetAlpha(pixel);
            for (const int channel : {gdTrueColorGetRed(pixel), gdTrueColorGetGreen(pixel),
                                      gdTrueColorGetBlue(pixel)}) {
                // Moves each channel towards 255 by its transparency: 100 at alpha 64 becomes 100
                // + 155 * 64 / 127 = 178, and at alpha 127 it becomes 255.
                image.rgb.push_back(static_cast<std::uint8_t>(channel + (255 - channel) * alpha /
                                                                            gdAlphaTransparent));
            }
        }
    }
    return true;
}

bool frameWriteRasterImage(const frameRgbImage& image, double x, double y, double width,
                           double height, const std::function<bool(std::string_view)>& put) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string w = std::to_string(image.width);
    const std::string h = std::to_string(image.height);
    // The scale makes the image's place a unit square. The negative height in the matrix maps the
    // top edge, y = 1, to row 0, so rows stored top to bottom appear upright.
    bool ok =
        put("gsave\n" + framePostScriptNumber(x) + " " + framePostScriptNumber(y) + " translate " +
            framePostScriptNumber(width) + " " + framePostScriptNumber(height) +
            " scale\n/DeviceRGB setcolorspace\n<< /ImageType 1 /Width " + w + " /Height " + h +
            " /BitsPerComponent 8 /Decode [0 1 0 1 0 1]\n   /ImageMatrix [" + w + " 0 0 -" + h +
            " 0 " + h +
            "] /Interpolate false\n   /DataSource currentfile /ASCIIHexDecode filter "
            ">>\nimage\n");
    std::string line;
    for (std::size_t i = 0; ok && i < image.rgb.size(); ++i) {
        line += kHex[image.rgb[i] >> 4];
        line += kHex[image.rgb[i] & 15];
        // Two digits are added at a time, so a line breaks at exactly 78 digits, or 13 pixels; the
        // last sample flushes a shorter one.
        if (line.size() >= 78 || i + 1 == image.rgb.size()) {
            line += '\n';
            ok = put(line);
            line.clear();
        }
    }
    // The ">" ends the hexadecimal data; without it the filter would read the following PostScript
    // as samples.
    return ok && put(">\ngrestore\n");
}

bool frameWriteRasterPage(const frameRgbImage& image, double width, double height,
                          const std::function<bool(std::string_view)>& put) {
    // The box is rounded up to cover a fractional size: 100.2 gives 101, while the image itself
    // stays 100.2 wide.
    const std::string box =
        framePostScriptNumber(std::ceil(width)) + " " + framePostScriptNumber(std::ceil(height));
    return put("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 " + box +
               "\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\n") &&
           frameWriteRasterImage(image, 0, 0, width, height, put) && put("showpage\n%%EOF\n");
}
