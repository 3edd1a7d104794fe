#include "app/bAppInfo.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "app/bApp.h"

namespace {

// Atomic because the stop-signal handler reads it.
std::atomic<bApp*> globalApp{nullptr};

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

void bpSetAppInfo(bApp* app) {
    globalApp.store(app);
}

void bpResetAppInfo(const bApp* app) {
    bApp* expected = const_cast<bApp*>(app);
    globalApp.compare_exchange_strong(expected, nullptr);
}

bool bpAppInfoSignalSafeAbort() {
    bApp* app = globalApp.load();
    if (app == nullptr) {
        return false;
    }
    app->fSetAbort(true);
    return true;
}
