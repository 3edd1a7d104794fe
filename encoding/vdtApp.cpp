#include "vdtApp.h"

#include <cstdio>
#include <cstdlib>

namespace {
vdtApp* current = nullptr;
}

vdtApp::vdtApp(EAppType type) : type_(type) {
    current = this;
}

vdtApp::~vdtApp() {
    if (current == this) {
        current = nullptr;
    }
}

vdtApp& vdtAppInfo() {
    if (current == nullptr) {
        std::fputs("vdtAppInfo: no model application object exists\n", stderr);
        std::abort();
    }
    return *current;
}

bool vdtAppExists() {
    return current != nullptr;
}
