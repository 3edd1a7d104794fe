// What the project window's tests share: a project on disk in a scratch folder, a window opened
// on it as opening builds it, the scan replaced by one that finds the project as it is, message
// boxes answered and kept, and the tree's items found by their shown texts.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FileTreeCtrl.h"
#include "MainWindowFixture.h"
#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "WProject.h"
#include "zMessage.h"

// Answers every message box with `answer`, keeping the texts.
struct Messages {
    explicit Messages(int answer = zMessage::ok)
        : scope([this, answer](zModalRun& run) {
              if (run.kind != zModalRun::Kind::message) {
                  return zModalRun::closeRequest;
              }
              texts.push_back(run.text);
              return answer;
          }) {}
    std::vector<std::string> texts;
    zKitTest::HandlerScope scope;
};

inline FileTreeItem* item(zTreeItem* tree) {
    return dynamic_cast<FileTreeItem*>(tree);
}

// The item whose shown texts from the top level are `path`; null when there is none.
inline FileTreeItem* find(const FileTreeCtrl& tree, const std::vector<const char*>& path) {
    std::vector<zTreeItem*> level = tree.topLevelItems();
    FileTreeItem* found = nullptr;
    for (const char* name : path) {
        found = nullptr;
        for (zTreeItem* candidate : level) {
            if (candidate->text() == name || candidate->fileText() == name) {
                found = item(candidate);
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        level = found->children();
    }
    return found;
}

inline std::vector<int> types(const std::vector<zTreeItem*>& items) {
    std::vector<int> found;
    for (zTreeItem* each : items) {
        found.push_back(item(each)->aType());
    }
    return found;
}

// Shown by its window, whether or not the window itself shows.
inline bool shown(const zWindow* pane) {
    return !zKitTest::widget(pane)->isHidden();
}

inline std::pair<int, int> images(const zTreeItem* shown) {
    return {shown->image(), shown->selectedImage()};
}

class ProjectWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The window's own behaviour, without the engine: a scan that finds the project as it is.
        engineScanner_ =
            FileTreeCtrl::sfSetScanner([](vdtFileSet&, const bInt&, bool& scanned, bString&) {
                scanned = false;
                return true;
            });
        ASSERT_FALSE(folder.path().empty());
        disk = std::make_unique<ProjectOnDisk>(folder.path());
    }
    void TearDown() override {
        FileTreeCtrl::sfSetScanner(engineScanner_);
        MainWindowTest::TearDown();
    }
    // The usual project: d.mif with p1.html (present) and p2.html (missing), support file
    // index.HTML.
    void fUsualProject() {
        const int row = disk->addDocument("docs/d.mif", "d.mif");
        disk->addPage(row, "p1.html", true);
        disk->addPage(row, "p2.html", false);
        disk->touch("Support/index.HTML");
    }
    // A project window on the project, its tree built as opening builds it.
    WProject* fOpen(WMain& main) {
        auto* window = new WProject(&main, "guide.vdt", disk->release());
        window->fUpdateDisplay();
        return window;
    }

    ScratchFolder folder{"projectwindow"};
    std::unique_ptr<ProjectOnDisk> disk;

  private:
    FileTreeCtrl::Scanner engineScanner_ = nullptr;
};
