// Reads every input as a MIF file through the reader's pass procedure, with a pass that records
// every call, over one project made once. Whatever the bytes, the read must end with a result
// and an error text that says why it failed, without a crash, a leak or unbounded memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "frameApp.h"
#include "frameMif.h"
#include "frameMifReadMessages.h"
#include "frameTracePass.h"
#include "paths/bPathType.h"
#include "vdtFileSet.h"
#include "vdtpEnableModelClasses.h"

namespace {

struct Setting {
    Setting()
        : app("Velmora", "Fuzz", "7.0.4", frameMifReadMsg::sfEnglish),
          engine(vdtApp::eMainProgram) {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        char folder[] = "/tmp/fuzz_mif_read-XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            std::abort();
        }
        path = std::string(folder) + "/input.mif";
        project.fConstruct();
        project.Options().fSetTempDir(
            bFile(bPathType::eNative, bString(std::string(folder)), bFile::directory));
        auto* document = new vdtFile;
        document->fConstruct();
        document->FileInfo() = bFile(bPathType::eNative, bString(path), bString());
        project.Files().fInsertData(bInt(1), document);
    }
    bpTextTableApp app;
    frameApp engine;
    vdtFileSet project;
    std::string path;
};

Setting& setting() {
    static Setting* const made = new Setting;
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setting& s = setting();
    std::FILE* file = std::fopen(s.path.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
    frameTracePass pass(s.project, 1, bFile(bPathType::eNative, bString(s.path), bString()));
    frameMif reader(s.project);
    const bool result = reader.fRunPass(pass);
    // A read that fails says why; one that succeeds ran fCleanup last.
    if (!result && reader.error.isNull()) {
        std::abort();
    }
    if (result && pass.aLines().back() != "fCleanup") {
        std::abort();
    }
    return 0;
}
