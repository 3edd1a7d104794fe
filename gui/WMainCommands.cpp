// The main window's command table and enabling.
#include <memory>

#include "DPreferences.h"
#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WMessage.h"
#include "WProject.h"
#include "bInt.h"
#include "files/bFile.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "tbMainMainTools.h"
#include "zMenu.h"
#include "zMessage.h"

namespace {

using Handler = int (WMain::*)(zCommandEvt*);

struct Binding {
    int command;
    Handler handler;
};

// Every command of the menu bar, the Window menu, the toolbar and the accelerators. A handler
// without work on this platform returns at once.
const Binding kBindings[] = {
    {resid::kCmdWindowCascade, &WMain::cmdMDIWindow},
    {resid::kCmdWindowTile, &WMain::cmdMDIWindow},
    {resid::kCmdWindowArrangeIcons, &WMain::cmdMDIWindow},
    {resid::kCmdFileNew, &WMain::cmdFileNew},
    {resid::kCmdFileOpen, &WMain::cmdFileOpen},
    {resid::kCmdFileClose, &WMain::cmdFileClose},
    {resid::kCmdFileSave, &WMain::cmdFileSave},
    {resid::kCmdFileSaveAs, &WMain::cmdFileSaveAs},
    {resid::kCmdFileSaveAsTemplate, &WMain::cmdFileSaveAsTemplate},
    {resid::kCmdFilePreferences, &WMain::cmdFilePreferences},
    {resid::kCmdFileExit, &WMain::cmdFileExit},
    {resid::kCmdProjectGenerateAll, &WMain::cmdProjectGenerateAll},
    {resid::kCmdProjectGenerateSelected, &WMain::cmdProjectGenerateSelected},
    {resid::kCmdProjectDeleteGenerated, &WMain::cmdProjectDeleteGenerated},
    {resid::kCmdProjectGenerationLog, &WMain::cmdProjectGenerationLog},
    {resid::kCmdProjectProperties, &WMain::cmdProjectProperties},
    {resid::kCmdProjectViewFile, &WMain::cmdProjectViewFile},
    {resid::kCmdProjectAddFiles, &WMain::cmdProjectAddFiles},
    {resid::kCmdProjectDeleteFiles, &WMain::cmdProjectDeleteFiles},
    {resid::kCmdProjectRearrangeFiles, &WMain::cmdProjectRearrangeFiles},
    {resid::kCmdStyleDesigner, &WMain::cmdStyleDesigner},
    {resid::kCmdStyleViewer, &WMain::cmdStyleViewer},
    {resid::kCmdStyleImport, &WMain::cmdStyleImport},
    {resid::kCmdHelpContents, &WMain::cmdHelpContents},
    {resid::kCmdHelpHomePage, &WMain::cmdHelpHomePage},
    {resid::kCmdHelpBrightpathSupport, &WMain::cmdHelpBrightpathSupport},
    {resid::kCmdHelpUpdateCenter, &WMain::cmdHelpUpdateCenter},
    {resid::kCmdHelpAbout, &WMain::cmdHelpAbout},
};

// The commands that need an active project window, in the menus and on the toolbar alike.
const int kNeedProject[] = {resid::kCmdFileSave,
                            resid::kCmdFileSaveAs,
                            resid::kCmdFileSaveAsTemplate,
                            resid::kCmdProjectGenerateAll,
                            resid::kCmdProjectGenerateSelected,
                            resid::kCmdProjectDeleteGenerated,
                            resid::kCmdProjectGenerationLog,
                            resid::kCmdProjectProperties,
                            resid::kCmdProjectViewFile,
                            resid::kCmdProjectAddFiles,
                            resid::kCmdProjectDeleteFiles,
                            resid::kCmdProjectRearrangeFiles};

// The menu commands the node type of the tree's selection greys: Generate Selected and
// Properties have nothing to act on in a support folder or file, View File nothing in a folder.
struct Greyed {
    int command;
    FileTreeNodeType types[2];
};
const Greyed kGreyedByNode[] = {
    {resid::kCmdProjectGenerateSelected, {eSupportFolder, eSupportFile}},
    {resid::kCmdProjectProperties, {eSupportFolder, eSupportFile}},
    {resid::kCmdProjectViewFile, {eSupportFolder, eSupportFolder}},
};

bool greyedFor(int command, const FileTreeItem* selected) {
    if (selected == nullptr) {
        return false;
    }
    for (const Greyed& row : kGreyedByNode) {
        if (row.command == command) {
            return row.types[0] == selected->aType() || row.types[1] == selected->aType();
        }
    }
    return false;
}

// The file tree of the active project window, which the Project menu's commands act on; null
// without one.
FileTreeCtrl* activeTree(const WMain& main) {
    const WProject* window = main.fActiveProject();
    return window != nullptr ? window->aTree() : nullptr;
}

}  // namespace

void WMain::fBindCommands() {
    for (const Binding& binding : kBindings) {
        bindCommand(binding.command, this, binding.handler);
    }
}

void WMain::fEnable(int command, bool on) {
    if (zMenu* bar = menu()) {
        bar->enableItem(command, on);
    }
    if (toolbar_ != nullptr) {
        toolbar_->enableButton(command, on);
    }
}

WProject* WMain::fActiveProject() const {
    auto* project = dynamic_cast<WProject*>(activeChild());
    return project != nullptr && !project->aClosing() ? project : nullptr;
}

int WMain::command(zCommandEvt*) {
    // Without a project window none of them has anything to act on. With one, the node type
    // of its tree's selection greys what cannot act on it, in the menus only: the toolbar's
    // buttons follow the project window alone.
    const zMDIChildFrame* child = activeChild();
    const auto* closing = dynamic_cast<const WProject*>(child);
    const bool open = child != nullptr && (closing == nullptr || !closing->aClosing());
    const WProject* project = fActiveProject();
    const FileTreeItem* selected = project != nullptr && project->aTree() != nullptr
                                       ? project->aTree()->aSelectedItem()
                                       : nullptr;
    for (int id : kNeedProject) {
        fEnable(id, open);
        if (zMenu* bar = menu(); bar != nullptr && greyedFor(id, selected)) {
            bar->enableItem(id, false);
        }
    }
    return 0;
}

int WMain::cmdMDIWindow(zCommandEvt* event) {
    static const struct {
        int command;
        void (zMDIAppFrame::*arrange)();
    } kArrangements[] = {
        {resid::kCmdWindowCascade, &zMDIAppFrame::cascade},
        {resid::kCmdWindowTile, &zMDIAppFrame::tile},
        {resid::kCmdWindowArrangeIcons, &zMDIAppFrame::arrangeIcons},
    };
    for (const auto& entry : kArrangements) {
        if (event != nullptr && event->cmd() == entry.command) {
            (this->*entry.arrange)();
        }
    }
    return 0;
}

int WMain::cmdFileSaveAsTemplate(zCommandEvt*) {
    return 0;
}
int WMain::cmdFilePreferences(zCommandEvt*) {
    const auto dialog = std::make_unique<DPreferences>(this, zResId(DPreferences::dialogId));
    dialog->modal();
    if (!dialog->completed()) {
        return 0;
    }
    // In memory: the store is written at exit. The folders are taken as typed; the commands
    // that use them make what is missing.
    fSetOption("defaultviewer", bInt(dialog->fViewSetting()));
    fSetOption("ondoubleclick", bInt(dialog->fClickSetting()));
    fSetOption("autolauncher", bInt(dialog->aAutoLauncher()));
    fSetOption("removetemps", bInt(dialog->aRemoveTemps()));
    fSetOption("projectdir", bFile(bPathType::eNative, dialog->aProjectDir(), bString()));
    fSetOption("templatedir", bFile(bPathType::eNative, dialog->aTemplateDir(), bString()));
    return 0;
}
int WMain::cmdProjectGenerateAll(zCommandEvt*) {
    // The generation runs whatever the project folder; the rebuild after it checks that.
    if (FileTreeCtrl* tree = activeTree(*this)) {
        tree->fGenerateAll();
        tree->fUpdateTree(false);
    }
    return 0;
}
int WMain::cmdProjectGenerateSelected(zCommandEvt* event) {
    if (FileTreeCtrl* tree = activeTree(*this)) {
        tree->cmdGenerate(event);
    }
    return 0;
}
int WMain::cmdProjectDeleteGenerated(zCommandEvt*) {
    WProject* window = fActiveProject();
    if (window == nullptr || window->aTree() == nullptr ||
        WShowFileMessage(this, FileTreeCtrl::deleteGeneratedMessage, window->fileText(),
                         WQuestionYesNo) != zMessage::yes) {
        return 0;
    }
    window->aProject().fRemoveGeneratedNewFiles();
    window->aProject().fRemoveGeneratedAnchoredFrames();
    window->aTree()->fUpdateTree(true);
    return 0;
}
int WMain::cmdProjectProperties(zCommandEvt* event) {
    if (WProject* project = fActiveProject(); project != nullptr && project->aTree() != nullptr) {
        project->aTree()->cmdProperties(event);
    }
    return 0;
}
int WMain::cmdProjectViewFile(zCommandEvt* event) {
    if (FileTreeCtrl* tree = activeTree(*this)) {
        tree->cmdView(event);
    }
    return 0;
}
int WMain::cmdProjectAddFiles(zCommandEvt* event) {
    if (FileTreeCtrl* tree = activeTree(*this)) {
        tree->cmdAdd(event);
    }
    return 0;
}
int WMain::cmdProjectDeleteFiles(zCommandEvt* event) {
    if (FileTreeCtrl* tree = activeTree(*this)) {
        tree->cmdDelete(event);
    }
    return 0;
}
int WMain::cmdProjectRearrangeFiles(zCommandEvt* event) {
    if (FileTreeCtrl* tree = activeTree(*this)) {
        tree->cmdRearrange(event);
    }
    return 0;
}
int WMain::cmdStyleDesigner(zCommandEvt*) {
    return 0;
}
int WMain::cmdStyleViewer(zCommandEvt*) {
    return 0;
}
int WMain::cmdStyleImport(zCommandEvt*) {
    return 0;
}
