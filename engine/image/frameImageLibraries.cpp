#include "image/frameImageLibraries.h"

#include <dlfcn.h>

#include <string>

namespace {

// One library: its handle, or the reason it could not be had.
class LoadedLibrary {
  public:
    // `file` is the name the program was built against (its SONAME), so that a newer library of
    // another interface is never taken for it.
    LoadedLibrary(const char* file, const char* what) : file_(file), what_(what) {
        // Bound at once: a call missing from the library is found here, not in the middle of an
        // image. Local: its names stay out of the way of everything loaded later.
        handle_ = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            fFail("cannot be loaded", ::dlerror());
        }
    }

    // Fills `call` with the function of that name; the library counts as not loaded when it
    // lacks it.
    template <typename Function>
    void fResolve(Function& call, const char* name) {
        if (handle_ == nullptr) {
            return;
        }
        ::dlerror();
        call = reinterpret_cast<Function>(::dlsym(handle_, name));
        if (call == nullptr) {
            fFail("lacks the call " + std::string(name), ::dlerror());
            handle_ = nullptr;
        }
    }

    bool aLoaded() const { return handle_ != nullptr; }
    const bString& aMessage() const { return message_; }

  private:
    void fFail(const std::string& what, const char* detail) {
        std::string text = std::string(what_) + " library " + file_ + " " + what;
        if (detail != nullptr) {
            text += ": ";
            text += detail;
        }
        message_ = bString(text + ".");
    }

    const char* file_;
    const char* what_;
    void* handle_ = nullptr;
    bString message_;
};

struct GhostscriptLoad {
    LoadedLibrary library{PAGESMITH_GHOSTSCRIPT_SONAME, "Ghostscript's"};
    frameGhostscriptLibrary calls;

    GhostscriptLoad() {
        library.fResolve(calls.newInstance, "gsapi_new_instance");
        library.fResolve(calls.setStdio, "gsapi_set_stdio");
        library.fResolve(calls.registerCallout, "gsapi_register_callout");
        library.fResolve(calls.initWithArgs, "gsapi_init_with_args");
        library.fResolve(calls.exit, "gsapi_exit");
        library.fResolve(calls.deleteInstance, "gsapi_delete_instance");
    }
};

struct GdLoad {
    LoadedLibrary library{PAGESMITH_GD_SONAME, "The gd"};
    frameGdLibrary calls;

    GdLoad() {
        library.fResolve(calls.imageCreate, "gdImageCreate");
        library.fResolve(calls.imageDestroy, "gdImageDestroy");
        library.fResolve(calls.colorAllocate, "gdImageColorAllocate");
        library.fResolve(calls.colorTransparent, "gdImageColorTransparent");
        library.fResolve(calls.interlace, "gdImageInterlace");
        library.fResolve(calls.gif, "gdImageGif");
    }
};

}  // namespace

const frameGhostscriptLibrary* frameLoadGhostscript(bString& message) {
    // Made once, by whichever thread asks first.
    static const GhostscriptLoad load;
    if (!load.library.aLoaded()) {
        message = load.library.aMessage();
        return nullptr;
    }
    return &load.calls;
}

const frameGdLibrary* frameLoadGd(bString& message) {
    static const GdLoad load;
    if (!load.library.aLoaded()) {
        message = load.library.aMessage();
        return nullptr;
    }
    return &load.calls;
}
