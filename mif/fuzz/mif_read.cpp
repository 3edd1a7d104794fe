// Reads every input as a MIF file through the reader's pass procedure, with a pass that records
// every call, and then scans it as the MIF of a document of one project made once. Whatever the
// bytes, the read and the scan must end with a result and an error text that says why they
// failed, without a crash, a leak or unbounded memory.
//
// An input that begins with "<Book" is also listed through the book driver, with an engine that
// makes the book's MIF by copying it: each component is listed once, and the book's MIF is gone
// afterwards, whether the read succeeded or not.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzWorkFolder.h"
#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "document/vdtFile.h"
#include "files/bFileContainers.h"
#include "frameApp.h"
#include "frameCopyingEngine.h"
#include "frameTracePass.h"
#include "paths/bPathType.h"
#include "project/vdtFileSet.h"
#include "read/frameMif.h"
#include "read/frameMifReadMessages.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

// The scan logs what it finds odd; a fuzz run has no use for the lines.
class QuietApp : public bpTextTableApp {
  public:
    using bpTextTableApp::bpTextTableApp;
    void fLogMsg(const bString&, const bInt&) override {}
};

struct Setting {
    Setting()
        : app("Velmora", "Fuzz", "7.0.4", frameMifReadMsg::sfEnglish),
          engine(vdtApp::eMainProgram) {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        folder = fuzzwork::folder("mif_read");
        path = folder + "/input.mif";
        project.fConstruct();
        project.Options().fSetTempDir(bFile(bPathType::eNative, bString(folder), bFile::directory));
        auto* document = new vdtFile;
        document->fConstruct();
        document->FileInfo() = bFile(bPathType::eNative, bString(path), bString());
        // The input is the document's MIF as FrameMaker would have written it.
        document->TempFile() = document->FileInfo();
        project.Files().fInsertData(bInt(1), document);
    }
    QuietApp app;
    frameApp engine;
    vdtFileSet project;
    frameCopyingEngine copying;
    std::string folder;
    std::string path;
};

// Lists the book at the setting's path, with the book options the two bits of `options` turn
// on: a failure says why, no file is listed twice, and the book's MIF is gone afterwards.
void listBook(Setting& s, std::size_t options) {
    s.project.Options().BookRemoveFrontMatter() = bInt(static_cast<int>(options & 1));
    s.project.Options().BookReorderTOCIX() = bInt(static_cast<int>((options >> 1) & 1));
    bSlistbFile files;
    frameMif reader(s.project);
    const bool result =
        reader.ScanMIFBook(bFile(bPathType::eNative, bString(s.path), bString()), files);
    if (!result && reader.error.isNull()) {
        std::abort();
    }
    for (std::size_t i = 0; i < files.entries(); ++i) {
        for (std::size_t j = i + 1; j < files.entries(); ++j) {
            if (files.fFileAt(i) == files.fFileAt(j)) {
                std::abort();
            }
        }
    }
    // The copying engine names the book's MIF "mifN.mif".
    for (const auto& entry : std::filesystem::directory_iterator(s.folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("mif") && name.ends_with(".mif")) {
            std::abort();
        }
    }
}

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
    if (std::string_view(reinterpret_cast<const char*>(data), size).starts_with("<Book")) {
        listBook(s, size);
    }
    frameMif scanner(s.project);
    if (!scanner.ScanMIF(1) && scanner.error.isNull()) {
        std::abort();
    }
    // The project's defaults document learns every name a scan finds; forgetting them keeps
    // the memory of a long run bounded.
    vdtFile& defaults = s.project.Files().Data().fAtIndex(0);
    defaults.Mappings().fClearContents();
    defaults.Conditions().fClearContents();
    return 0;
}
