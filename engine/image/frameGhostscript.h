// frameGhostscript: one Ghostscript interpreter from creation to deletion, inside the calling
// thread, through the library's API. Nothing of an interpreter outlives the run.
#pragma once

#include <vector>

#include "bString.h"

// Receives the pages of Ghostscript's "display" device, for output that Ghostscript does not
// write itself.
class frameDisplayPages {
  public:
    virtual ~frameDisplayPages() = default;
    // The raster of the pages to come: `height` rows of `width` pixels, `raster` bytes apart, in
    // the display device's `format`. The bytes stay valid until the next size.
    virtual void fSize(int width, int height, int raster, unsigned format,
                       const unsigned char* image) = 0;
    // A page of the raster is complete. A negative result, a Ghostscript error code, ends the
    // run as failed.
    virtual int fPage() = 0;
};

// Standard output and standard error of the interpreter: takes every byte and keeps none. It
// must claim every byte: a short count makes any PostScript that prints fail.
int frameGhostscriptCallback(void* handle, const char* text, int length);

// Runs one interpreter over the words ("gs" first) and deletes it, failed runs included. With
// `pages`, the "display" device hands its pages there; without, it refuses to open. True when the
// interpreter ran to its end, which the trailing "quit" of a vector makes Ghostscript's quit code;
// false without running when Ghostscript's library cannot be loaded (frameLoadGhostscript says
// why).
bool frameRunGhostscript(const std::vector<bString>& words, frameDisplayPages* pages = nullptr);
