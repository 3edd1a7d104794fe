// On the X display: a project window inside the main window with its Files tab showing a
// document with its pages, a graphic, support files and an added file, and its screenshot
// (project-files.png under <build dir>/screenshots).
#include <gtest/gtest.h>

#include "FileTreeCtrl.h"
#include "KitScreenshot.h"
#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "WMain.h"
#include "WProject.h"
#include "bpEnableRuntimeObjects.h"
#include "bzpEnableRuntimeObjects.h"

TEST(ProjectWindowOnTheDisplay, FilesTabWithDocumentsSupportAndAddedFiles) {
    bpEnableRuntimeObjects();
    bzpEnableRuntimeObjects();
    ScratchFolder folder{"projectshot"};
    ProjectOnDisk disk(folder.path());
    const int row = disk.addDocument("docs/guide.mif");
    disk.addPage(row, "guide.html", true);
    disk.addPage(row, "guide1.html", false);
    disk.addGraphic(row, "figure1.gif", true);
    disk.addDocument("docs/moved.mif");
    std::filesystem::remove(disk.path("docs/moved.mif"));
    disk.touch("Support/index.htm");
    disk.touch("Support/images/logo.png");
    disk.addAddedFile("Output/help/guide.chm", "Help", true);

    WMain main;
    main.fAppStartup();
    main.move(zRect{40, 40, 720, 560});
    auto* window = new WProject(&main, "guide.vdt", disk.release());
    window->fUpdateDisplay();
    window->resize(420, 380);
    // The document open on its pages and graphic.
    window->aTree()->topLevelItems().front()->children().front()->expand();
    expectScreenshot(&main, "project-files");
}
