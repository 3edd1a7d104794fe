/*
 * Loads Ghostscript and gd at run time and hands out tables of their functions. Each loader keeps
 * a function-local static whose constructor fills one table; later calls return the same table, or
 * report the same failure, without another attempt. The two are independent, so an image from a
 * stock device needs Ghostscript alone.
 */
#include "image/frameImageLibraries.h"

#include "app/bSharedLibrary.h"

namespace {

struct GhostscriptLoad {
    bSharedLibrary library{PAGESMITH_GHOSTSCRIPT_SONAME, "Ghostscript's"};
    frameGhostscriptLibrary calls;

    GhostscriptLoad() {
        // The string must name the function whose type the table's member has: decltype fixes the
        // signature, but the compiler cannot check it against a name looked up at run time.
        library.fResolve(calls.newInstance, "gsapi_new_instance");
        library.fResolve(calls.setStdio, "gsapi_set_stdio");
        library.fResolve(calls.registerCallout, "gsapi_register_callout");
        library.fResolve(calls.initWithArgs, "gsapi_init_with_args");
        library.fResolve(calls.exit, "gsapi_exit");
        library.fResolve(calls.deleteInstance, "gsapi_delete_instance");
    }
};

struct GdLoad {
    bSharedLibrary library{PAGESMITH_GD_SONAME, "The gd"};
    frameGdLibrary calls;

    GdLoad() {
        library.fResolve(calls.imageCreate, "gdImageCreate");
        library.fResolve(calls.imageDestroy, "gdImageDestroy");
        library.fResolve(calls.colorAllocate, "gdImageColorAllocate");
        library.fResolve(calls.colorTransparent, "gdImageColorTransparent");
        library.fResolve(calls.interlace, "gdImageInterlace");
        library.fResolve(calls.gif, "gdImageGif");
        library.fResolve(calls.createFromGif, "gdImageCreateFromGifPtr");
        library.fResolve(calls.createFromPng, "gdImageCreateFromPngPtr");
        library.fResolve(calls.createFromJpegEx, "gdImageCreateFromJpegPtrEx");
        library.fResolve(calls.createFromBmp, "gdImageCreateFromBmpPtr");
        library.fResolve(calls.createFromTiff, "gdImageCreateFromTiffPtr");
        library.fResolve(calls.getTrueColorPixel, "gdImageGetTrueColorPixel");
        library.fResolve(calls.setErrorMethod, "gdSetErrorMethod");
    }
};

}  // namespace

const frameGhostscriptLibrary* frameLoadGhostscript(bString& message) {
    // Made once, by whichever thread asks first.
    static const GhostscriptLoad load;
    // The message is set only on failure; after a success the caller's text stands as it was.
    if (!load.library.aLoaded()) {
        message = load.library.aMessage();
        return nullptr;
    }
    return &load.calls;
}

const frameGdLibrary* frameLoadGd(bString& message) {
    // Threads that arrive during construction wait for it to end. Later calls cost little more
    // than a check, so frameGifWriter::fPage can ask again for every page.
    static const GdLoad load;
    if (!load.library.aLoaded()) {
        message = load.library.aMessage();
        return nullptr;
    }
    return &load.calls;
}
