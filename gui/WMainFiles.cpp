// The main window's file commands: New through the project launcher and the new-project wizard,
// Open, Close, Save and Save As, loading a project with the message its failure calls for, and
// opening a project window on a loaded project.
#include <memory>
#include <string>

#include "DProjectLauncher.h"
#include "DProjectWizard.h"
#include "WMain.h"
#include "WMessage.h"
#include "WProject.h"
#include "WSameFile.h"
#include "app/bAppInfo.h"
#include "bzFileForms.h"
#include "files/bcFileOperations.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "zMDIChildFrame.h"
#include "zResource.h"

namespace {

constexpr const char* kProjectPattern = "*.vdt";
const bString kProjectDirOption("projectdir");
// The project folder is shared by the user's group, as the folders the system makes are.
constexpr unsigned long kProjectDirMode = 0775;

// The filters of the project dialogs: project files, then all files.
class ProjectFilters {
  public:
    ProjectFilters()
        : projects_(zResId(resid::kStrProjectFilesFilter).loadStr()),
          all_(zResId(resid::kStrAllFilesFilter).loadStr()) {}
    ProjectFilters(const ProjectFilters&) = delete;
    ProjectFilters& operator=(const ProjectFilters&) = delete;
    const char* const* list() const { return list_; }

  private:
    bString projects_;
    bString all_;
    const char* const list_[5] = {projects_.data(), kProjectPattern, all_.data(), "*.*", nullptr};
};

// The folder of option "projectdir", where the project dialogs start, made first with its
// missing parents. The option names a folder whether or not it exists yet.
bFile projectDialogFolder() {
    bFile stored;
    bAppInfo().fGetOption(kProjectDirOption, stored);
    const bFile folder(bPathType::eNative, stored.aAbsPath(), bFile::directory);
    bcMakeDirHier(folder, kProjectDirMode, bString());
    return folder;
}

std::string baseNameOf(const bFile& file) {
    return std::string(file.basename().view());
}

}  // namespace

vdtFileSet* WMain::fLoadFileSet(const bFile& file) {
    vdtFileSet* project = nullptr;
    bool readAttempted = false;
    vdtpObject::ConstructMessage status = vdtpObject::eConstructFailed;
    if (vdtFileSet::fConstructFromFile(file, project, readAttempted, status) &&
        project != nullptr) {
        return project;
    }
    delete project;
    // A copy looks at the disk again.
    const unsigned message = bFile(file).aNotFound() ? resid::kMsgFileNotFound
                             : readAttempted         ? resid::kMsgFileCorrupted
                                                     : resid::kMsgCannotOpenProject;
    WShowFileMessage(this, message, file.aAbsPath(), WWarningOk);
    return nullptr;
}

WProject* WMain::fOpenProjectWindow(const bFile& file, vdtFileSet* project) {
    auto* window = new WProject(this, baseNameOf(file).c_str(), project);
    window->fUpdateDisplay();
    command(nullptr);
    fUpdateRecentlySet(file);
    return window;
}

WProject* WMain::fProjectWindowOf(const bFile& file) const {
    for (zMDIChildFrame* child : mdiChildren()) {
        auto* window = dynamic_cast<WProject*>(child);
        if (window != nullptr && !window->aClosing() &&
            WSameFile(window->aProject().FileInfo(), file)) {
            return window;
        }
    }
    return nullptr;
}

bool WMain::fOpenProject(const bFile& file) {
    // A second window on the same file would save over what the first one saved: the window
    // that has it comes to the front instead.
    if (WProject* open = fProjectWindowOf(file)) {
        open->activate();
        fUpdateRecentlySet(file);
        return true;
    }
    vdtFileSet* project = fLoadFileSet(file);
    if (project == nullptr) {
        return false;
    }
    fLocateFilesIfMissing(*project);
    fOpenProjectWindow(file, project);
    return true;
}

bool WMain::fChooseProjectFile(bFile& chosen) {
    const ProjectFilters filters;
    return bzFileOpenForm(this, filters.list(), zResId(resid::kStrOpenProjectTitle).loadStr(),
                          kProjectPattern, projectDialogFolder(), chosen);
}

void WMain::fNewFromTemplate(const bFile& templateFile) {
    std::unique_ptr<vdtFileSet> project(fLoadFileSet(templateFile));
    if (project == nullptr) {
        WShowFileMessage(this, resid::kMsgCannotOpenTemplate, templateFile.aAbsPath(), WWarningOk);
        return;
    }
    bool finished = false;
    bool convertNow = false;
    {
        DProjectWizard wizard(this, *project);
        wizard.modal();
        finished = wizard.aFinished();
        convertNow = wizard.aConvertNow();
    }
    if (!finished) {
        return;
    }
    // The wizard has named the project file in the new project folder.
    const bFile file(project->FileInfo());
    // Shown, the window is the active one, which Generate All acts on.
    auto* window = new WProject(this, baseNameOf(file).c_str(), project.release());
    fStartProgress(1);
    if (convertNow) {
        cmdProjectGenerateAll(nullptr);
    }
    // A new project has nothing to back up, even where a file of its name exists.
    bool openFailed = false;
    bool writeFailed = false;
    const bool written = vdtFileSet::fSaveToVDTFile(file, bFile::vdtFileSet70, window->aProject(),
                                                    openFailed, writeFailed);
    if (written) {
        fUpdateRecentlySet(file);
    }
    window->fUpdateDisplay();
    fEndProgress();
    if (!written) {
        WShowFileMessage(this, resid::kMsgCannotCreateProject, file.aAbsPath(), WWarningOk);
    }
    command(nullptr);
}

int WMain::cmdFileNew(zCommandEvt*) {
    const auto launcher =
        std::make_unique<DProjectLauncher>(this, zResId(DProjectLauncher::dialogId));
    if (launcher->modal() != zFormDialog::accepted) {
        return 0;
    }
    if (launcher->aCheckedRadio() == DProjectLauncher::newProjectRadio) {
        fNewFromTemplate(launcher->fTemplateOrFilename());
    } else if (launcher->fBrowseForFile()) {
        bFile chosen;
        if (fChooseProjectFile(chosen) && !fOpenProject(chosen)) {
            WShowFileMessage(this, resid::kMsgCannotOpenProject, chosen.aAbsPath(), WWarningOk);
        }
    } else {
        // The loader has said why a listed project could not be opened.
        fOpenProject(launcher->fTemplateOrFilename());
    }
    return 0;
}

int WMain::cmdFileOpen(zCommandEvt*) {
    bFile chosen;
    if (!fChooseProjectFile(chosen)) {
        return 0;
    }
    // The file may have gone since the dialog listed it.
    if (bFile(chosen).aNotFound()) {
        WShowFileMessage(this, resid::kMsgFileNotFound, chosen.aAbsPath(), WWarningOk);
        return 0;
    }
    fOpenProject(chosen);
    return 0;
}

int WMain::cmdFileClose(zCommandEvt*) {
    // The window's close request removes the temporary files, asks to save a modified project
    // and keeps the window when the user cancels or the save failed, so that no change is lost
    // after its failure was reported.
    WProject* window = fActiveProject();
    if (window == nullptr || window->kill(nullptr) != 0) {
        return 0;
    }
    delete window;
    command(nullptr);
    return 0;
}

int WMain::cmdFileSave(zCommandEvt*) {
    WProject* window = fActiveProject();
    if (window == nullptr) {
        return 0;
    }
    // A copy: the write changes the project's own file value.
    const bFile file(window->aProject().FileInfo());
    if (fSaveFileSet(file, window->aProject())) {
        window->fUpdateDisplay();
    }
    return 0;
}

int WMain::cmdFileSaveAs(zCommandEvt*) {
    WProject* window = fActiveProject();
    if (window == nullptr) {
        return 0;
    }
    const ProjectFilters filters;
    bFile chosen;
    if (!bzFileSaveAsForm(this, filters.list(), zResId(resid::kStrSaveProjectTitle).loadStr(),
                          kProjectPattern, projectDialogFolder(), chosen)) {
        return 0;
    }
    if (fSaveFileSet(chosen, window->aProject())) {
        window->fUpdateDisplay();
        fUpdateRecentlySet(chosen);
    }
    return 0;
}
