/*
 * Tracks the live vdtApp objects: construction enters an object, destruction takes it out, and
 * vdtAppInfo() returns the current one. With none alive it aborts, so callers that cannot be sure
 * ask vdtAppExists() first.
 */
#include "vdtApp.h"

#include <cstdio>
#include <cstdlib>

#include "app/bpCurrentObject.h"

namespace {

bpCurrentObject<vdtApp>& liveVdtApp() {
    // Made on first use, so even an application object built during static initialization finds it
    // ready.
    static bpCurrentObject<vdtApp> objects;
    return objects;
}

}  // namespace

vdtApp::vdtApp(EAppType type) : type_(type) {
    liveVdtApp().fEnter(*this);
}

vdtApp::~vdtApp() {
    liveVdtApp().fLeave(*this);
}

vdtApp& vdtAppInfo() {
    vdtApp* current = liveVdtApp().aCurrent();
    if (current == nullptr) {
        std::fputs("vdtAppInfo: no model application object exists\n", stderr);
        std::abort();
    }
    return *current;
}

bool vdtAppExists() {
    return liveVdtApp().aCurrent() != nullptr;
}
