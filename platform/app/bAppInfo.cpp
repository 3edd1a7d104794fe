/*
 * Keeps track of the living application objects and publishes the current one through an atomic
 * pointer. Building or ending an object changes liveApps() first and then copies its current
 * object into globalApp, which the lookups read. The stop-signal path reads that pointer alone and
 * never touches liveApps().
 */
#include "app/bAppInfo.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "app/bApp.h"
#include "app/bpCurrentObject.h"

namespace {

// Atomic because the stop-signal handler reads it; it follows the living objects.
std::atomic<bApp*> globalApp{nullptr};

// Built on first use, so it is ready even for an application object constructed during static
// initialisation.
bpCurrentObject<bApp>& liveApps() {
    static bpCurrentObject<bApp> live;
    return live;
}

}  // namespace

bApp& bAppGlobalInfo() {
    bApp* app = globalApp.load();
    if (app == nullptr) {
        std::fputs("bAppInfo: no application object has been built\n", stderr);
        std::abort();
    }
    return *app;
}

bApp& bAppInfo() {
    return bAppGlobalInfo();
}

bool bAppExists() {
    return globalApp.load() != nullptr;
}

extern "C" void bAppInfoUpdateNoAbort() {
    bAppGlobalInfo().fUpdateNoAbort();
}

void bpSetAppInfo(bApp& app) {
    liveApps().fEnter(app);
    globalApp.store(liveApps().aCurrent());
}

void bpResetAppInfo(const bApp& app) {
    liveApps().fLeave(app);
    globalApp.store(liveApps().aCurrent());
}

bool bpAppInfoSignalSafeAbort() {
    bApp* app = globalApp.load();
    if (app == nullptr) {
        return false;
    }
    app->fSetAbort(true);
    return app->aInProgress();
}
