// frameImageLibraries: Ghostscript's library and gd, loaded the first time an image is made.
//
// Between them the two libraries pull in some ninety shared objects (image codecs, printing,
// encryption), which every program linking them would load and relocate at start, before any
// work, though most generations make no image. The programs link neither: the image code
// reaches the few functions it calls through these tables, filled when it first needs them and
// kept for the rest of the process (an interpreter's library is never unloaded under it).
#pragma once

#include <gd.h>
#include <ghostscript/iapi.h>

#include "bString.h"

// The calls of Ghostscript's API that the image code makes.
struct frameGhostscriptLibrary {
    decltype(&gsapi_new_instance) newInstance = nullptr;
    decltype(&gsapi_set_stdio) setStdio = nullptr;
    decltype(&gsapi_register_callout) registerCallout = nullptr;
    decltype(&gsapi_init_with_args) initWithArgs = nullptr;
    decltype(&gsapi_exit) exit = nullptr;
    decltype(&gsapi_delete_instance) deleteInstance = nullptr;
};

// The calls of gd that the GIF output and the decoding of imported raster images make.
struct frameGdLibrary {
    decltype(&gdImageCreate) imageCreate = nullptr;
    decltype(&gdImageDestroy) imageDestroy = nullptr;
    decltype(&gdImageColorAllocate) colorAllocate = nullptr;
    decltype(&gdImageColorTransparent) colorTransparent = nullptr;
    decltype(&gdImageInterlace) interlace = nullptr;
    decltype(&gdImageGif) gif = nullptr;
    decltype(&gdImageCreateFromGifPtr) createFromGif = nullptr;
    decltype(&gdImageCreateFromPngPtr) createFromPng = nullptr;
    decltype(&gdImageCreateFromJpegPtrEx) createFromJpegEx = nullptr;
    decltype(&gdImageCreateFromBmpPtr) createFromBmp = nullptr;
    decltype(&gdImageCreateFromTiffPtr) createFromTiff = nullptr;
    decltype(&gdImageGetTrueColorPixel) getTrueColorPixel = nullptr;
    decltype(&gdSetErrorMethod) setErrorMethod = nullptr;
};

// The library, loaded at the first call (one attempt per process); null when it cannot be
// loaded or lacks a call, with `message` naming the library and saying why.
const frameGhostscriptLibrary* frameLoadGhostscript(bString& message);
const frameGdLibrary* frameLoadGd(bString& message);
