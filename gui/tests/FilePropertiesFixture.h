// The file properties dialog on the offscreen platform, over a project whose documents are MIF
// given directly and scanned by the engine without FrameMaker: the window on the project, the
// Properties command run on a tree item with the dialog worked and ended by a button, and the
// project's documents.
#pragma once

#include <QPushButton>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DFileProperties.h"
#include "DFilePropertiesMappings.h"
#include "FileTreeCtrl.h"
#include "MainWindowFixture.h"
#include "ScratchFolder.h"
#include "StyledProjectOnDisk.h"
#include "WProject.h"
#include "frameApp.h"
#include "framepEnableEngine.h"
#include "zApp.h"
#include "zListBox.h"
#include "zMessage.h"

// The entries of a combo, in order.
inline std::vector<std::string> entries(const zComboBoxStatic& combo) {
    std::vector<std::string> texts;
    for (int entry = 0; entry < combo.count(); ++entry) {
        texts.emplace_back(combo.textAt(entry).view());
    }
    return texts;
}

// The dialog's button labelled `label`; null when there is none.
inline QPushButton* button(const zModalRun& run, const char* label) {
    for (auto* found : zKitTest::widget(run)->findChildren<QPushButton*>()) {
        if (found->text() == QString::fromLatin1(label)) {
            return found;
        }
    }
    return nullptr;
}

class FilePropertiesTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // FrameMaker cannot be reached: the engine reads the MIF itself.
        if (const char* display = std::getenv("DISPLAY")) {
            display_ = display;
        }
        unsetenv("DISPLAY");
        framepEnableEngine();
        // The kit's own control classes, as start-up registers them: the pages' tables.
        app->initIntPack();
        DFilePropertiesMappings::smbDefaultApplyGlobally = false;
        ASSERT_FALSE(folder.path().empty());
        disk = std::make_unique<StyledProjectOnDisk>(folder.path());
        ASSERT_TRUE(disk->read);
    }
    void TearDown() override {
        engine_.reset();
        main_.reset();
        if (display_) {
            setenv("DISPLAY", display_->c_str(), 1);
        }
        MainWindowTest::TearDown();
    }

    // Two documents: a.mif with Body, Heading and Note in the font family Courier, b.mif with
    // Body and Heading only.
    void fTwoDocuments() {
        disk->addMif("a.mif", {"Body", "Heading", "Note"}, "Courier");
        disk->addMif("b.mif", {"Heading", "Body"});
    }

    // The window on the project, its tree built with every document scanned; the project
    // starts unmodified, as after saving.
    WProject* fOpen() {
        main_ = std::make_unique<WMain>();
        engine_ = std::make_unique<frameApp>(vdtApp::eMainProgram);
        window = new WProject(main_.get(), "guide.vdt", disk->release());
        window->aTree()->fUpdateTree(true);
        window->aProject().fSetModified(false);
        return window;
    }
    vdtFileSet& project() { return window->aProject(); }
    vdtFile& document(int row) { return project().Files().Data().fAt(row); }

    // Selects the tree item at `path` below the documents root ("" for the root itself) and
    // runs Properties; `work` acts on the dialog and gives the button that ends it. Message
    // boxes are answered OK and kept. Gives whether a dialog opened.
    bool fProperties(const std::vector<const char*>& path,
                     const std::function<const char*(DFileProperties&, zModalRun&)>& work) {
        FileTreeCtrl& tree = *window->aTree();
        zTreeItem* item = tree.topLevelItems()[0];
        for (const char* name : path) {
            zTreeItem* found = nullptr;
            for (zTreeItem* child : item->children()) {
                found = child->fileText() == name || child->text() == name ? child : found;
            }
            if (found == nullptr) {
                ADD_FAILURE() << "no item " << name;
                return false;
            }
            item = found;
        }
        tree.select(item);
        bool opened = false;
        const zKitTest::HandlerScope scope([&](zModalRun& run) {
            if (run.kind == zModalRun::Kind::message) {
                messages.push_back(run.text);
                return static_cast<int>(zMessage::ok);
            }
            auto* dialog = dynamic_cast<DFileProperties*>(run.window);
            if (dialog == nullptr) {
                return zModalRun::closeRequest;
            }
            opened = true;
            const char* end = work(*dialog, run);
            changed = false;
            if (QPushButton* pressed = button(run, end)) {
                pressed->click();
                changed = dialog->aChanged();
            } else {
                ADD_FAILURE() << "no button " << end;
            }
            return 0;
        });
        tree.cmdProperties(nullptr);
        return opened;
    }
    // Whether the tree was rebuilt since fMarkTree: a rebuild expands the support root again.
    void fMarkTree() { window->aTree()->topLevelItems()[1]->collapse(); }
    bool fTreeRebuilt() { return window->aTree()->topLevelItems()[1]->isExpanded(); }
    // Every document's work flags cleared, as after a conversion.
    void fSettle() {
        for (int row = 0; row < project().Files().aRows(); ++row) {
            document(row).fSetNeedsSync(false);
            document(row).fSetNeedsConvertScan(false);
        }
    }

    ScratchFolder folder{"fileproperties"};
    std::unique_ptr<StyledProjectOnDisk> disk;
    WProject* window = nullptr;
    std::vector<std::string> messages;
    bool changed = false;

  private:
    std::optional<std::string> display_;
    std::unique_ptr<WMain> main_;
    std::unique_ptr<frameApp> engine_;
};
