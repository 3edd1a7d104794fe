// mksample: makes the sample template and the sample project of an installation, as a user
// of the program would make them: the template from a template description with its support
// folder, the project from the template through the new-project conversion, with its documents
// added through the generation road and saved.
//
//   mksample DESC ROOT MIF...
//
// Writes ROOT/templates/Sample/Sample.vdt from the description DESC, with its Support folder a
// copy of the folder "Support" beside DESC. Then, unless ROOT/projects/Sample/Sample.vdt
// exists, makes that project from the template just written: the MIF files are copied into its
// "docs" folder (a file already there is kept as it is) and added in the order given. An
// existing sample project is never written: once made, it is its user's.
//
// Prints `template PATH` and `project PATH` (or `project PATH kept`). Exit status 0 on
// success; 1 with a message when the description cannot be read, a file or folder cannot be
// made, or the road cannot add a document; 2 with a usage line for a bad command line.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ToolApp.h"
#include "WMainOptions.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bcFileOperations.h"
#include "frameApp.h"
#include "frameTemplateDescription.h"
#include "framepEnableEngine.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"
#include "scaninfo/framepEnableRuntimeObjects.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "vdtpEnableMacroRuntimeObjects.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr const char* kName = "Sample";

namespace fs = std::filesystem;

// The application object of the run: the main program's identity, so that the files name the
// program as their creator, and the English texts of the road's messages.
class SampleApp : public bpTextTableApp {
  public:
    SampleApp()
        : bpTextTableApp(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
                         tools::englishMessage) {}
    // The road's status texts are for a window; standard output carries only the report.
    void fStartStatus(const bString& msg) override { fSetStartStatus(msg); }
    void fEndStatus() override {
        bString current;
        fSetEndStatus(current);
    }
};

bFile folderOf(const fs::path& path) {
    return bFile(bPathType::eNative, bString(path.string()), bFile::directory);
}

bFile fileOf(const fs::path& path) {
    return bFile(bPathType::eNative, bString(path.string()), bString());
}

int fail(const std::string& why) {
    std::fprintf(stderr, "mksample: %s\n", why.c_str());
    return kFailed;
}

bool save(const fs::path& file, vdtFileSet& project) {
    bool openFailed = false;
    bool writeFailed = false;
    return vdtFileSet::fSaveToVDTFile(fileOf(file), bFile::vdtFileSet70, project, openFailed,
                                      writeFailed);
}

// The template: its folders relative to its own, so that the installation can move.
int makeTemplate(const fs::path& description, const fs::path& folder) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed) {
        return fail(folder.string() + ": cannot be made");
    }
    const fs::path support = description.parent_path() / "Support";
    if (!fs::is_directory(support) ||
        !bcCopyDirHier(folderOf(support), folderOf(folder / "Support"))) {
        return fail(support.string() + ": cannot be copied");
    }
    vdtFileSet project;
    project.fConstruct();
    vdtFileSet_Options& options = project.Options();
    options.fSetProjectDir(folderOf(folder));
    options.fSetKeepRelative(true);
    options.fSetOutputDir(folderOf(folder / "Output"));
    options.fSetGraphicsDir(folderOf(folder / "Output/images"));
    options.fSetTempDir(folderOf(folder / "Temp"));
    options.fSetSupportDir(folderOf(folder / "Support"));
    project.FileInfo() = fileOf(folder / (std::string(kName) + ".vdt"));
    project.aName() = kName;
    project.TemplateID() = kName;

    frameTemplateDescription reader;
    bString error;
    if (!reader.fReadFile(description.string(), project, error)) {
        return fail(error.str());
    }
    reader.fApply(project);
    if (!save(project.FileInfo().aAbsPath().str(), project)) {
        return fail(project.FileInfo().aAbsPath().str() + ": cannot be written");
    }
    std::printf("template %s\n", project.FileInfo().aAbsPath().data());
    return 0;
}

// The project, from the template file as the new-project wizard makes one.
int makeProject(const fs::path& templateFile, const fs::path& projects,
                const std::vector<fs::path>& documents) {
    const fs::path folder = projects / kName;
    const fs::path file = folder / (std::string(kName) + ".vdt");
    std::error_code failed;
    if (fs::exists(fs::symlink_status(file, failed))) {
        std::printf("project %s kept\n", file.c_str());
        return 0;
    }
    vdtFileSet* loaded = nullptr;
    bool readAttempted = false;
    vdtpObject::ConstructMessage status = vdtpObject::eConstructFailed;
    if (!vdtFileSet::fConstructFromFile(fileOf(templateFile), loaded, readAttempted, status) ||
        loaded == nullptr) {
        delete loaded;
        return fail(templateFile.string() + ": cannot be read back");
    }
    const std::unique_ptr<vdtFileSet> project(loaded);
    if (!project->fConvertToNewProject(kName, folderOf(projects))) {
        return fail(folder.string() + ": cannot be made");
    }
    fs::create_directories(folder / "docs", failed);
    if (failed) {
        return fail((folder / "docs").string() + ": cannot be made");
    }
    int row = 1;
    for (const fs::path& document : documents) {
        const fs::path copy = folder / "docs" / document.filename();
        if (!fs::exists(fs::symlink_status(copy, failed)) &&
            !bcLocalCopy(fileOf(document), fileOf(copy))) {
            return fail(copy.string() + ": cannot be written");
        }
        bool addFailed = false;
        bString message;
        frameAddDocument(*project, bInt(row++), fileOf(copy), addFailed, message);
        if (addFailed) {
            return fail(document.string() + ": " + message.str());
        }
    }
    // Looked at again just before writing: a project made meanwhile is not written over.
    if (fs::exists(fs::symlink_status(file, failed))) {
        std::printf("project %s kept\n", file.c_str());
        return 0;
    }
    if (!save(file, *project)) {
        return fail(file.string() + ": cannot be written");
    }
    std::printf("project %s\n", file.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc < 4) {
        std::fputs("usage: mksample DESC ROOT MIF...\n", stderr);
        return kUsage;
    }
    std::error_code failed;
    const fs::path description = fs::absolute(argv[1], failed);
    const fs::path root = fs::absolute(argv[2], failed);
    std::vector<fs::path> documents;
    for (int at = 3; at < argc; ++at) {
        documents.push_back(fs::absolute(argv[at], failed));
        if (!fs::is_regular_file(documents.back())) {
            return fail(std::string(argv[at]) + ": cannot be read");
        }
    }
    if (failed) {
        return fail("the working folder cannot be read");
    }

    // The road names the installation; this one is the root being filled.
    if (std::getenv("ZUVEZIZUDEZ") == nullptr || *std::getenv("ZUVEZIZUDEZ") == '\0') {
        setenv("ZUVEZIZUDEZ", root.c_str(), 1);
    }
    bpEnableRuntimeObjects();
    bpEnablePlatformRuntimeObjects();
    vdtpEnableModelClasses();
    vdtpEnableMacroRuntimeObjects();
    framepEnableRuntimeObjects();
    SampleApp app;
    framepEnableEngine();
    frameApp engine(vdtApp::eMainProgram);

    const fs::path templateFolder = root / "templates" / kName;
    if (const int status = makeTemplate(description, templateFolder); status != 0) {
        return status;
    }
    return makeProject(templateFolder / (std::string(kName) + ".vdt"), root / "projects",
                       documents);
}
