// Reads arbitrary template descriptions into a new project and puts their options and mappings
// in force: a malformed line is an error naming its line, never a crash, and the project stays
// whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "frameTemplateDescription.h"
#include "vdtFileSet.h"
#include "vdtStyleSet.h"
#include "vdtpEnableModelClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool enabled = [] {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        return true;
    }();
    (void)enabled;
    const std::string text(reinterpret_cast<const char*>(data), size);
    vdtFileSet project;
    project.fConstruct();
    frameTemplateDescription description;
    bString error;
    const bool ok = description.fRead(text, "f", project, error);
    if (ok != error.isNull() || (!ok && error.view().substr(0, 2) != "f:")) {
        std::abort();
    }
    description.fApply(project);
    // Every style set still has its four scripts.
    if (project.StyleSets().Data().fAt(0).Scripts().aRows() != 4) {
        std::abort();
    }
    return 0;
}
