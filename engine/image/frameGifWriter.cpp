#include "image/frameGifWriter.h"

#include <ghostscript/ierrors.h>

#include <array>

#include "image/frameGifPalette.h"
#include "image/frameImageLibraries.h"

namespace {

bool matches(const frameRGB& colour, int packed) {
    return colour == frameRGB{(packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF};
}

// Allocates the palette and gives, for every cube colour, the palette entry its pixels take.
std::array<unsigned char, frameGifPalette::smWebEntries> allocatePalette(
    const frameGdLibrary& gd, gdImage* image, const frameGifParameters& parameters) {
    std::array<unsigned char, frameGifPalette::smWebEntries> entryOf{};
    const bool web = parameters.aWebPalette() != 0;
    const int entries = web ? frameGifPalette::smWebEntries : frameGifPalette::smCubeEntries;
    int transparent = -1;
    for (int i = 0; i < entries; ++i) {
        const frameRGB colour =
            web ? frameGifPalette::sfWebColour(i) : frameGifPalette::sfCubeColour(i);
        gd.colorAllocate(image, colour.red, colour.green, colour.blue);
        // The first entry of the colour: the cube's black (entry 0) and its black fillers
        // (216 to 255) are all black, and only entry 0 is ever drawn.
        if (transparent < 0 && parameters.aTransparent() != 0 &&
            matches(colour, parameters.aTransColor())) {
            transparent = i;
        }
    }
    if (transparent >= 0) {
        gd.colorTransparent(image, transparent);
    }
    for (int i = 0; i < frameGifPalette::smWebEntries; ++i) {
        entryOf[i] = static_cast<unsigned char>(web ? frameGifPalette::sfWebIndex(i) : i);
    }
    return entryOf;
}

// A page's image, destroyed with its holder through the library that made it.
class PageImage {
  public:
    PageImage(const frameGdLibrary& gd, int width, int height)
        : gd_(gd), image_(gd.imageCreate(width, height)) {}
    ~PageImage() {
        if (image_ != nullptr) {
            gd_.imageDestroy(image_);
        }
    }
    PageImage(const PageImage&) = delete;
    PageImage& operator=(const PageImage&) = delete;

    gdImage* get() const { return image_; }
    gdImage* operator->() const { return image_; }

  private:
    const frameGdLibrary& gd_;
    gdImage* image_;
};

}  // namespace

frameGifWriter::frameGifWriter(const bString& path, const frameGifParameters& parameters)
    : path_(path), parameters_(parameters) {}

frameGifWriter::~frameGifWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void frameGifWriter::fSize(int width, int height, int raster, unsigned format,
                           const unsigned char* image) {
    width_ = width;
    height_ = height;
    raster_ = raster;
    format_ = format;
    image_ = image;
}

int frameGifWriter::fPage() {
    if (image_ == nullptr || format_ != smDisplayFormat || width_ < 1 || height_ < 1 ||
        width_ > smMaxSide || height_ > smMaxSide || raster_ < width_ * 6) {
        failed_ = true;
        return gs_error_rangecheck;
    }
    bString missing;
    const frameGdLibrary* gd = frameLoadGd(missing);
    if (gd == nullptr) {
        failed_ = true;
        return gs_error_undefined;
    }
    const PageImage page(*gd, width_, height_);
    if (page.get() == nullptr) {
        failed_ = true;
        return gs_error_VMerror;
    }
    const auto entryOf = allocatePalette(*gd, page.get(), parameters_);
    // Rows are filled in place: for a palette image without brushes or styles that is all
    // gdImageSetPixel does, less a call and its checks per pixel, which cost a 150 dpi page
    // several percent of the time bare Ghostscript takes for it.
    for (int y = 0; y < height_; ++y) {
        const unsigned char* pixel = image_ + static_cast<std::ptrdiff_t>(y) * raster_;
        unsigned char* row = page->pixels[y];
        for (int x = 0; x < width_; ++x, pixel += 6) {
            const int cube = frameGifPalette::sfCubeIndex(
                pixel[0] << 8 | pixel[1], pixel[2] << 8 | pixel[3], pixel[4] << 8 | pixel[5]);
            row[x] = entryOf[cube];
        }
    }
    if (parameters_.aInterlaced() != 0) {
        gd->interlace(page.get(), 1);
    }
    if (file_ == nullptr) {
        file_ = std::fopen(path_.data(), "wb");
        if (file_ == nullptr) {
            failed_ = true;
            return gs_error_ioerror;
        }
    }
    gd->gif(page.get(), file_);
    ++pages_;
    return 0;
}

bool frameGifWriter::fFinish() {
    if (file_ == nullptr) {
        return !failed_;
    }
    const bool written = std::fputc(';', file_) != EOF && std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return !failed_ && written && closed;
}
