// frameGifWriter: the system's GIF output. It receives the pages of Ghostscript's "display"
// device, turns each into the 8-bit colour cube of Ghostscript's 256-colour devices and appends
// it to one output file as a GIF of its own, written with gd; after the last page it writes one
// more ";", the GIF trailer, as the output's close always has.
#pragma once

#include <cstdio>

#include "bString.h"
#include "image/frameGhostscript.h"
#include "image/frameGifParameters.h"

class frameGifWriter : public frameDisplayPages {
  public:
    // The raster asked of the display device: RGB, 16 bits per component with the high byte
    // first, no alpha, first row on top. Sixteen bits reproduce the colours that the cube's
    // 8-bit devices get from Ghostscript, unhalftoned.
    static constexpr unsigned smDisplayFormat = 8196;
    // The largest page side in pixels: GIF stores each side in 16 bits. Every rasterisation
    // keeps within it.
    static constexpr int smMaxSide = 65535;

    // Writes to `path`, used as it is, which is created at the first page.
    frameGifWriter(const bString& path, const frameGifParameters& parameters);
    ~frameGifWriter() override;
    frameGifWriter(const frameGifWriter&) = delete;
    frameGifWriter& operator=(const frameGifWriter&) = delete;

    void fSize(int width, int height, int raster, unsigned format,
               const unsigned char* image) override;
    // Writes the page. A page wider or taller than GIF allows, one gd cannot make, or an output
    // file that cannot be created fails the rasterisation rather than writing a cut or corrupt
    // image.
    int fPage() override;
    // Once Ghostscript has finished: the trailer after the last page, when a page was written,
    // and the file closed. False when a page failed or the file could not be completed.
    bool fFinish();

    int aPages() const { return pages_; }

  private:
    bString path_;
    frameGifParameters parameters_;
    std::FILE* file_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int raster_ = 0;
    unsigned format_ = 0;
    const unsigned char* image_ = nullptr;
    int pages_ = 0;
    bool failed_ = false;
};
