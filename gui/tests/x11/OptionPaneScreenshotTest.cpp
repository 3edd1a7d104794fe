// On the X display: a project window inside the main window with its Options tab showing the
// option pane of a project with two character-map sets, and its screenshot (project-options.png
// under <build dir>/screenshots).
#include <gtest/gtest.h>

#include "../OptionsTabWindow.h"
#include "KitScreenshot.h"
#include "OptionPane.h"
#include "ProjectOnDisk.h"
#include "ProjectTabCtrl.h"
#include "ScratchFolder.h"
#include "WMain.h"
#include "WProject.h"
#include "bpEnableRuntimeObjects.h"
#include "bzpEnableRuntimeObjects.h"
#include "charmaps/vdtCharMapSet.h"

TEST(OptionPaneOnTheDisplay, OptionsTabOfAProject) {
    bpEnableRuntimeObjects();
    bzpEnableRuntimeObjects();
    ScratchFolder folder{"optionshot"};
    ProjectOnDisk disk(folder.path());
    disk.addDocument("docs/guide.mif");
    disk.project().TemplateID() = "Basic HTML";
    for (const char* name : {"Western", "Japanese"}) {
        auto* set = new vdtCharMapSet;
        set->fConstruct();
        set->Name() = name;
        set->Charset() = name[0] == 'W' ? "ISO-8859-1" : "EUC-JP";
        disk.project().CharMapSets().fInsertData(set);
    }

    WMain main;
    openOptionsTab(main, disk);
    expectScreenshot(&main, "project-options");
}
