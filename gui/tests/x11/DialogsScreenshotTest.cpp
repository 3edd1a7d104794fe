// On the X display: the preferences dialog over stored options, the Add Files dialog with a
// chosen document, and the Rearrange Files dialog over a project of three documents, and their
// screenshots (preferences.png, add.png and arrange.png under <build dir>/screenshots).
#include <gtest/gtest.h>

#include <string>

#include "../MainWindowFixture.h"
#include "DFileAdd.h"
#include "DFileArrange.h"
#include "DPreferences.h"
#include "FileTreeCtrl.h"
#include "KitScreenshot.h"
#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "WProject.h"
#include "zListBox.h"

namespace {

class DialogsOnTheDisplay : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app->initIntPack();
    }
    // A project window on a project of three documents, the second one selected.
    WProject* fProjectWindow(WMain& main) {
        for (const char* name : {"intro.mif", "guide.mif", "index.mif"}) {
            disk.addDocument(std::string("docs/") + name);
        }
        auto* window = new WProject(&main, "guide.vdt", disk.release());
        window->fUpdateDisplay();
        FileTreeCtrl& tree = *window->aTree();
        tree.select(tree.topLevelItems().front()->children().at(1));
        return window;
    }

    ScratchFolder folder{"dialogshot"};
    ProjectOnDisk disk{folder.path()};
};

}  // namespace

TEST_F(DialogsOnTheDisplay, Preferences) {
    const bInt viewer(2);
    const bInt launcher(1);
    const bFile projects(bPathType::eNative, bString((folder / "projects").c_str()), bString());
    fStore({{"defaultviewer", &viewer}, {"autolauncher", &launcher}, {"projectdir", &projects}});
    WMain main;
    DPreferences dialog(&main, zResId(DPreferences::dialogId));
    expectScreenshot(&dialog, "preferences");
}

TEST_F(DialogsOnTheDisplay, Add) {
    disk.touch("in/chapter.mif");
    WMain main;
    fProjectWindow(main);
    const zKitTest::HandlerScope scope([&](zModalRun& run) {
        run.path = disk.path("in/chapter.mif");
        return zModalRun::confirm;
    });
    DFileAdd dialog(&main, zResId(DFileAdd::dialogId));
    dialog.clickedDocumentBrowse(nullptr);
    EXPECT_EQ(dialog.aDocumentList()->selection(), 1);
    expectScreenshot(&dialog, "add");
}

TEST_F(DialogsOnTheDisplay, Arrange) {
    WMain main;
    fProjectWindow(main);
    DFileArrange dialog(&main, zResId(DFileArrange::dialogId));
    EXPECT_EQ(dialog.aDocumentList()->count(), 3);
    expectScreenshot(&dialog, "arrange");
}
