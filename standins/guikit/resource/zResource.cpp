#include "zResource.h"

#include <dlfcn.h>

namespace {

using FindResource = char* (*)(int, int);

// The bound module's lookup, kept once found: a module is never unloaded or replaced.
struct Binding {
    FindResource find = nullptr;
    bString path;
};

Binding& binding() {
    static Binding bound;
    return bound;
}

}  // namespace

void ziSetResourceModule(const bString& path) {
    Binding& bound = binding();
    if (bound.find != nullptr || path.isNull()) {
        return;
    }
    // RTLD_LOCAL keeps the module's lookup out of the default scope, and dlsym on the module's
    // own handle never finds the program's table in its place.
    void* handle = dlopen(path.data(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        dlerror();
        return;
    }
    void* symbol = dlsym(handle, "zAppFindResource");
    if (symbol == nullptr) {
        dlerror();
        dlclose(handle);
        return;
    }
    bound.find = reinterpret_cast<FindResource>(symbol);
    bound.path = path;
}

const bString& ziResourceModulePath() {
    return binding().path;
}

char* ziLockResource(const zResId& id, int kind) {
    const Binding& bound = binding();
    return bound.find != nullptr ? bound.find(id.id(), kind) : zAppFindResource(id.id(), kind);
}

bString zResId::loadStr() const {
    const char* text = ziLockResource(*this, zResKindString);
    return text != nullptr ? bString(text) : bString();
}

zResStrBlock::zResStrBlock(const zResId& id) {
    const char* entry = ziLockResource(id, zResKindUser);
    if (entry == nullptr) {
        return;
    }
    // The list ends at the first empty text.
    while (*entry != '\0') {
        bString text(entry);
        entry += text.length() + 1;
        strings_.push_back(std::move(text));
    }
}
