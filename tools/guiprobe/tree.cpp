// The project window's file tree: a project loaded, its window opened, actions run on the tree
// and the tree printed; and the main window's menus with a project window open.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WProject.h"
#include "app/bProcess.h"
#include "bEscapedText.h"
#include "commands.h"
#include "files/bFile.h"
#include "files/bcFileNames.h"
#include "framepEnableEngine.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "windowrun.h"

namespace guiprobe {

vdtFileSet* fLoadProject(const char* path) {
    vdtpEnableModelClasses();
    bFile here;
    bcGetCurrentDir(here);
    const bFile file(here, bPathType::eNative, bString(path), bString());
    vdtFileSet* project = nullptr;
    bool readAttempted = false;
    vdtpObject::ConstructMessage status = vdtpObject::eConstructFailed;
    if (!vdtFileSet::fConstructFromFile(file, project, readAttempted, status) ||
        project == nullptr) {
        std::puts("load failed");
        return nullptr;
    }
    return project;
}

namespace {

// An item's text as the user reads it.
std::string shownText(const FileTreeItem& item) {
    return item.aIsFileText() ? fShownFile(item.aText()) : fShown(item.aText());
}

// The item whose texts from the top level, joined by "/", are `path`; a text matches as the
// user reads it or as its bytes.
FileTreeItem* itemAt(const FileTreeCtrl& tree, const std::string& path) {
    std::vector<zTreeItem*> level = tree.topLevelItems();
    FileTreeItem* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string name = path.substr(start, end - start);
        found = nullptr;
        for (zTreeItem* candidate : level) {
            auto* item = dynamic_cast<FileTreeItem*>(candidate);
            if (item != nullptr &&
                (shownText(*item) == name || std::string(item->aText().view()) == name)) {
                found = item;
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        level = found->children();
        start = end + 1;
    }
    return found;
}

void printItem(const zTreeItem* item, int depth) {
    const auto* shown = dynamic_cast<const FileTreeItem*>(item);
    if (shown == nullptr) {
        return;
    }
    const std::vector<zTreeItem*> children = item->children();
    const char state = children.empty() ? '.' : item->isExpanded() ? '+' : '-';
    std::printf("%s%s%d %d/%d %c %s\n", std::string(2 * depth, ' ').c_str(),
                item->isSelected() ? "*" : "", shown->aType(), item->image(), item->selectedImage(),
                state, shownText(*shown).c_str());
    for (const zTreeItem* child : children) {
        printItem(child, depth + 1);
    }
}

void printTree(const FileTreeCtrl& tree) {
    for (const zTreeItem* item : tree.topLevelItems()) {
        printItem(item, 0);
    }
}

// The project file loaded and a window opened on it; null after printing `load failed`.
WProject* openProject(WMain& main, const char* path) {
    vdtFileSet* project = fLoadProject(path);
    if (project == nullptr) {
        return nullptr;
    }
    bFile here;
    bcGetCurrentDir(here);
    const bFile file(here, bPathType::eNative, bString(path), bString());
    // The window takes the project over; the frame deletes the window when it goes.
    auto* window = new WProject(&main, std::string(file.basename().view()).c_str(), project);
    // Captioned with the project's name, as the program's refresh after opening captions it.
    window->setFileText(project->aName());
    window->aTree()->fUpdateTree(false);
    return window;
}

// Runs one action; false for one it does not know, or a path naming no item.
bool runAction(FileTreeCtrl& tree, const std::vector<char*>& words, std::size_t& at) {
    const std::string action = words[at];
    if (action == "rebuild" || action == "rescan") {
        tree.fUpdateTree(action == "rescan");
        return true;
    }
    if (action == "print") {
        printTree(tree);
        return true;
    }
    // The actions on an item: the commands select it first.
    using Command = int (FileTreeCtrl::*)(zCommandEvt*);
    static const struct {
        const char* name;
        void (zTreeItem::*change)();
        Command command;
    } kItemActions[] = {
        {"select", nullptr, nullptr},
        {"expand", &zTreeItem::expand, nullptr},
        {"collapse", &zTreeItem::collapse, nullptr},
        {"generate", nullptr, &FileTreeCtrl::cmdGenerate},
        {"view", nullptr, &FileTreeCtrl::cmdView},
        {"delete", nullptr, &FileTreeCtrl::cmdDelete},
    };
    for (const auto& entry : kItemActions) {
        if (action != entry.name || at + 1 >= words.size()) {
            continue;
        }
        const std::string path = words[++at];
        FileTreeItem* item = itemAt(tree, path);
        if (item == nullptr) {
            std::fprintf(stderr, "guiprobe: no item %s\n", path.c_str());
            return false;
        }
        if (entry.change != nullptr) {
            (item->*entry.change)();
            return true;
        }
        tree.select(item);
        if (entry.command != nullptr) {
            (tree.*entry.command)(nullptr);
        }
        return true;
    }
    return false;
}

// A program the commands would start (a browser, an editor, FrameMaker), printed in place of
// being run.
bool printStart(const bSlistbString& words, bool) {
    std::puts("start");
    for (std::size_t i = 0; i < words.entries(); ++i) {
        std::printf("%s\n", fShownFile(*static_cast<const bString*>(words.at(i))).c_str());
    }
    return true;
}

// Puts a start watcher in force for the length of a scope.
class StartsPrinted {
  public:
    StartsPrinted() : before_(bProcess::sfSetStartWatcher(printStart)) {}
    ~StartsPrinted() { bProcess::sfSetStartWatcher(before_); }
    StartsPrinted(const StartsPrinted&) = delete;
    StartsPrinted& operator=(const StartsPrinted&) = delete;

  private:
    bProcess::StartWatcher before_;
};

}  // namespace

int fTree(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options)) {
        return kUsage;
    }
    const auto saveFlag =
        std::find_if(options.rest.begin(), options.rest.end(),
                     [](const char* word) { return std::strcmp(word, "--save") == 0; });
    const bool save = saveFlag != options.rest.end();
    if (save) {
        options.rest.erase(saveFlag);
    }
    if (options.rest.empty()) {
        return kUsage;
    }
    // The engine is enabled as the program's start-up enables it, before its object is built:
    // a rescan runs its scan, generation its road, and View its FrameMaker link.
    framepEnableEngine();
    WindowRun run(options);
    StartsPrinted starts;
    WProject* window = openProject(run.aMain(), options.rest[0]);
    if (window == nullptr) {
        return 1;
    }
    FileTreeCtrl& tree = *window->aTree();
    bool printedLast = false;
    for (std::size_t at = 1; at < options.rest.size(); ++at) {
        printedLast = std::strcmp(options.rest[at], "print") == 0;
        if (!runAction(tree, options.rest, at)) {
            return kUsage;
        }
    }
    if (!printedLast) {
        printTree(tree);
    }
    if (save && window->aProject().aModified() &&
        !run.aMain().fSaveFileSet(window->aProject().FileInfo(), window->aProject())) {
        return 1;
    }
    return 0;
}

WProject* fOpenProjectWindow(WMain& main, const char* project) {
    return openProject(main, project);
}

bool fOpenProjectForMenus(WMain& main, const char* project, const char* select) {
    WProject* window = openProject(main, project);
    if (window == nullptr) {
        return false;
    }
    if (select != nullptr) {
        FileTreeItem* item = itemAt(*window->aTree(), select);
        if (item == nullptr) {
            std::fprintf(stderr, "guiprobe: no item %s\n", select);
            return false;
        }
        window->aTree()->select(item);
    }
    return true;
}

}  // namespace guiprobe
