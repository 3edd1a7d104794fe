#include "frameProjectFolder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bcFileOperations.h"
#include "files/bpStatusCache.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"
#include "scaninfo/framepEnableRuntimeObjects.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "vdtpEnableMacroRuntimeObjects.h"

namespace {

// Each after its parent.
constexpr const char* kSubfolders[] = {"out", "out/images", "tmp", "support", "docs"};

bFile folderOf(const std::string& path) {
    return bFile(bPathType::eNative, bString(path), bFile::directory);
}

}  // namespace

void frameRegisterGenerationClasses(const std::string& install) {
    const char* set = std::getenv("ZUVEZIZUDEZ");
    if (set == nullptr || *set == '\0') {
        setenv("ZUVEZIZUDEZ", install.c_str(), 1);
    }
    bpEnableRuntimeObjects();
    bpEnablePlatformRuntimeObjects();
    vdtpEnableModelClasses();
    vdtpEnableMacroRuntimeObjects();
    framepEnableRuntimeObjects();
}

bool frameMakeProjectFolders(const std::string& folder) {
    const bpFilesChanging changing;
    for (const char* sub : kSubfolders) {
        const std::string path = folder + "/" + sub;
        // A new project folder takes each at once; only a folder made before (or a name taken)
        // is looked at, as creating the whole path does.
        if (::mkdir(path.c_str(), 0777) == 0) {
            continue;
        }
        std::error_code failure;
        std::filesystem::create_directories(path, failure);
        if (failure) {
            return false;
        }
    }
    return true;
}

void frameSetProjectFolders(vdtFileSet& project, const std::string& folder,
                            const std::string& name) {
    // Each folder is read by the value given, by the value stored and against the project
    // folder; nothing here changes a file, so one status of each serves them all.
    const bpStatusCache statuses;
    project.fConstruct();
    project.FileInfo() = bFile(bPathType::eNative, bString(folder + "/" + name + ".vdt"), "");
    project.aName() = name;
    project.Options().fSetProjectDir(folderOf(folder));
    project.Options().fSetOutputDir(folderOf(folder + "/out"));
    project.Options().fSetGraphicsDir(folderOf(folder + "/out/images"));
    project.Options().fSetTempDir(folderOf(folder + "/tmp"));
    project.Options().fSetSupportDir(folderOf(folder + "/support"));
}

bool frameAddDocuments(vdtFileSet& project, const std::string& folder,
                       const std::vector<std::string>& documents, bool copy,
                       std::string& unreadable, bString& message) {
    for (const std::string& document : documents) {
        // A relative name is the shell's: relative to the current folder.
        std::error_code unresolved;
        const std::filesystem::path absolute = std::filesystem::absolute(document, unresolved);
        bFile source(bPathType::eNative, bString(unresolved ? document : absolute.string()), "");
        if (source.aNotFound()) {
            unreadable = document;
            return false;
        }
        if (copy) {
            const bFile target(
                bPathType::eNative,
                bString(folder + "/docs/" + std::filesystem::path(document).filename().string()),
                "");
            if (!bcLocalCopy(source, target)) {
                unreadable = document;
                return false;
            }
            source = target;
        }
        bool failed = false;
        // At the end of the list, as the add command adds: a book's components follow on.
        frameAddDocument(project, bInt(project.Files().aRows()), source, failed, message);
        if (failed) {
            return false;
        }
    }
    return true;
}
