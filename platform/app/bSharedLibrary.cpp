/*
 * Loads a library through dlopen and looks up its calls by name; the first failure of either kind
 * leaves the handle null and the message set.
 */
#include "app/bSharedLibrary.h"

#include <dlfcn.h>

bSharedLibrary::bSharedLibrary(const char* file, const char* what) : file_(file), what_(what) {
    // Local: the library's names stay out of the way of everything loaded later.
    handle_ = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        fFail("cannot be loaded", ::dlerror());
    }
}

void* bSharedLibrary::fSymbol(const char* name) {
    if (handle_ == nullptr) {
        return nullptr;
    }
    ::dlerror();
    void* symbol = ::dlsym(handle_, name);
    if (symbol == nullptr) {
        fFail("lacks the call " + std::string(name), ::dlerror());
        // Later lookups now return null at once, so the message keeps naming the first missing
        // call.
        handle_ = nullptr;
    }
    return symbol;
}

void bSharedLibrary::fFail(const std::string& what, const char* detail) {
    std::string text = std::string(what_) + " library " + file_ + " " + what;
    // dlerror gives null when no error is pending, as for a symbol whose address is itself null.
    if (detail != nullptr) {
        text += ": ";
        text += detail;
    }
    message_ = bString(text + ".");
}
