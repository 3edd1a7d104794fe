#include "vdtApp.h"

#include <cstdio>
#include <cstdlib>

#include "app/bpCurrentObject.h"

namespace {

bpCurrentObject<vdtApp>& live() {
    static bpCurrentObject<vdtApp> objects;
    return objects;
}

}  // namespace

vdtApp::vdtApp(EAppType type) : type_(type) {
    live().fEnter(*this);
}

vdtApp::~vdtApp() {
    live().fLeave(*this);
}

vdtApp& vdtAppInfo() {
    vdtApp* current = live().aCurrent();
    if (current == nullptr) {
        std::fputs("vdtAppInfo: no model application object exists\n", stderr);
        std::abort();
    }
    return *current;
}

bool vdtAppExists() {
    return live().aCurrent() != nullptr;
}
