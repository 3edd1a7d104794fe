// The project window's file tree: a project loaded, its window opened, actions run on the tree
// and the tree printed; and the main window's menus with a project window open.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WProject.h"
#include "bEscapedText.h"
#include "commands.h"
#include "files/bFile.h"
#include "files/bcFileNames.h"
#include "framepEnableEngine.h"
#include "vdtFileSet.h"
#include "vdtpEnableModelClasses.h"
#include "windowrun.h"

namespace guiprobe {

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
    // The window takes the project over; the frame deletes the window when it goes.
    auto* window = new WProject(&main, std::string(file.basename().view()).c_str(), project);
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
    if ((action != "select" && action != "expand" && action != "collapse") ||
        at + 1 >= words.size()) {
        return false;
    }
    const std::string path = words[++at];
    FileTreeItem* item = itemAt(tree, path);
    if (item == nullptr) {
        std::fprintf(stderr, "guiprobe: no item %s\n", path.c_str());
        return false;
    }
    if (action == "select") {
        tree.select(item);
    } else if (action == "expand") {
        item->expand();
    } else {
        item->collapse();
    }
    return true;
}

}  // namespace

int fTree(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options) || options.rest.empty()) {
        return kUsage;
    }
    WindowRun run(options);
    // A rescan runs the engine's scan, enabled as the program's start-up enables it.
    framepEnableEngine();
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
