// Feeds arbitrary bytes as a project file, header included: a file that reads is saved and read
// again, so classifying, reading, relocating and the replacing save all meet hostile input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "vdtFileSet.h"
#include "vdtMacroTextCheck.h"
#include "vdtMessages.h"
#include "vdtpEnableModelClasses.h"

namespace {

class QuietApp : public bpTextTableApp {
  public:
    QuietApp() : bpTextTableApp("Fuzz", "Project", "1.0", vdtMsg::sfEnglish) {}
    void fLogMsg(const bString&, const bInt&) override {}
};

class PassingCheck : public vdtMacroTextCheck {
  public:
    bool fValidateText(const bString&, unsigned& errorPosition, bString& message) override {
        errorPosition = 0;
        message = "";
        return true;
    }
    bool fValidateName(const bString& name, unsigned& errorPosition, bString& message) override {
        return fValidateText(name, errorPosition, message);
    }
};

// One folder for the whole run, so the files of one input replace those of the last.
const std::string& workFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz_project_file.XXXXXX";
        return std::string(mkdtemp(pattern) != nullptr ? pattern : "/tmp");
    }();
    return folder;
}

bFile fileIn(const std::string& name) {
    return bFile(bPathType::eNative, bString(workFolder() + "/" + name), bString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (bpEnableRuntimeObjects(), bpEnablePlatformRuntimeObjects(),
                                    vdtpEnableModelClasses(), true);
    static QuietApp app;
    static PassingCheck check;
    static const bool installed = (vdtMacroTextCheck::sfInstall(&check), true);
    (void)registered;
    (void)installed;
    const std::string path = workFolder() + "/input.vdt";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    vdtFileSet* read = nullptr;
    bool attempted = false;
    vdtpObject::ConstructMessage status = vdtpObject::eConstructFailed;
    if (!vdtFileSet::fConstructFromFile(fileIn("input.vdt"), read, attempted, status)) {
        return 0;
    }
    std::unique_ptr<vdtFileSet> project(read);
    bool openFailed = false;
    bool writeFailed = false;
    if (vdtFileSet::fSaveToVDTFile(fileIn("saved.vdt"), bFile::vdtFileSet70, *project, openFailed,
                                   writeFailed)) {
        vdtFileSet* again = nullptr;
        vdtFileSet::fConstructFromFile(fileIn("saved.vdt"), again, attempted, status);
        delete again;
    }
    return 0;
}
