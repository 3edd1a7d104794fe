// Feeds arbitrary bytes as a project file, header included: a file that reads is saved and read
// again, so classifying, reading, relocating and the replacing save all meet hostile input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzWorkFolder.h"
#include "ModelFuzzSetup.h"
#include "project/vdtFileSet.h"

namespace {

// One folder for the whole run, so the files of one input replace those of the last.
std::string workFolder() {
    static const std::string folder = fuzzwork::folder("project_file");
    return folder;
}

bFile fileIn(const std::string& name) {
    return bFile(bPathType::eNative, bString(workFolder() + "/" + name), bString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    modelfuzz::setUp();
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
