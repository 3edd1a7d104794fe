#include "image/frameGhostscript.h"

#include <cstddef>
// gdevdsp.h uses size_t without including its header.
#include <ghostscript/gdevdsp.h>
#include <ghostscript/iapi.h>
#include <ghostscript/ierrors.h>

#include <cstring>

#include "image/frameImageLibraries.h"

namespace {

// Standard input: the interpreter reads nothing, so it sees the end at once.
int noInput(void*, char*, int) {
    return 0;
}

frameDisplayPages* pagesOf(void* handle) {
    return static_cast<frameDisplayPages*>(handle);
}

int displayNothing(void*, void*) {
    return 0;
}

// Without a page sink the display device stays closed: this library version calls through a
// null pointer when the device opens without callbacks, and PostScript can select the device
// itself.
int displayOpen(void* handle, void*) {
    return handle == nullptr ? gs_error_undefined : 0;
}

int displayPresize(void*, void*, int, int, int, unsigned) {
    return 0;
}

int displaySize(void* handle, void*, int width, int height, int raster, unsigned format,
                unsigned char* image) {
    pagesOf(handle)->fSize(width, height, raster, format, image);
    return 0;
}

int displayPage(void* handle, void*, int, int) {
    return pagesOf(handle)->fPage();
}

// The device allocates its own raster; no update notices, separations or bands are wanted.
display_callback displayCallbacks = {
    sizeof(display_callback),
    DISPLAY_VERSION_MAJOR,
    DISPLAY_VERSION_MINOR,
    displayOpen,
    displayNothing,  // preclose
    displayNothing,  // close
    displayPresize,
    displaySize,
    displayNothing,  // sync
    displayPage,
    nullptr,  // update
    nullptr,  // memalloc
    nullptr,  // memfree
    nullptr,  // separation
    nullptr,  // adjust_band_height
    nullptr,  // rectangle_request
};

// Answers the display device's request for its callbacks with those above and the page sink.
int displayCallout(void*, void* handle, const char* device, int id, int size, void* data) {
    if (device == nullptr || std::strcmp(device, "display") != 0 ||
        id != DISPLAY_CALLOUT_GET_CALLBACK ||
        size < static_cast<int>(sizeof(gs_display_get_callback_t))) {
        return gs_error_unknownerror;
    }
    auto* answer = static_cast<gs_display_get_callback_t*>(data);
    answer->callback = &displayCallbacks;
    answer->caller_handle = handle;
    return 0;
}

}  // namespace

int frameGhostscriptCallback(void*, const char*, int length) {
    return length;
}

bool frameRunGhostscript(const std::vector<bString>& words, frameDisplayPages* pages) {
    bString missing;
    const frameGhostscriptLibrary* gs = frameLoadGhostscript(missing);
    if (gs == nullptr) {
        return false;
    }
    std::vector<char*> argv;
    for (const bString& word : words) {
        argv.push_back(const_cast<char*>(word.data()));
    }
    argv.push_back(nullptr);

    // The library reads the pointer it is given: left unset, it broke the next interpreter
    // made in the same process.
    void* instance = nullptr;
    if (gs->newInstance(&instance, nullptr) < 0) {
        return false;
    }
    gs->setStdio(instance, noInput, frameGhostscriptCallback, frameGhostscriptCallback);
    gs->registerCallout(instance, displayCallout, pages);
    const int code = gs->initWithArgs(instance, static_cast<int>(words.size()), argv.data());
    gs->exit(instance);
    gs->deleteInstance(instance);
    return code == 0 || code == gs_error_Quit;
}
