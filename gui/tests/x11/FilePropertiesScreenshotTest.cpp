// On the X display: the file properties dialog of a document given as MIF, its Mappings page
// with the document's paragraph formats and its General page, and their screenshots
// (properties-mappings.png and properties-general.png under <build dir>/screenshots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DFileProperties.h"
#include "FileTreeCtrl.h"
#include "KitScreenshot.h"
#include "ScratchFolder.h"
#include "StyledProjectOnDisk.h"
#include "WMain.h"
#include "WProject.h"
#include "bpEnableRuntimeObjects.h"
#include "bzpEnableRuntimeObjects.h"
#include "frameApp.h"
#include "framepEnableEngine.h"
#include "zApp.h"

TEST(FilePropertiesOnTheDisplay, MappingsAndGeneralPages) {
    bpEnableRuntimeObjects();
    bzpEnableRuntimeObjects();
    framepEnableEngine();
    app->initIntPack();
    ScratchFolder folder{"propertiesshot"};
    StyledProjectOnDisk disk(folder.path());
    disk.addMif("docs/guide.mif", {"Body", "Heading", "Note", "Caption"}, "Courier");

    WMain main;
    main.fAppStartup();
    const frameApp engine(vdtApp::eMainProgram);
    auto* window = new WProject(&main, "guide.vdt", disk.release());
    window->fUpdateDisplay();
    FileTreeCtrl& tree = *window->aTree();
    tree.select(tree.topLevelItems().front()->children().front());

    // The scan reads the MIF itself while FrameMaker cannot be reached; the window system
    // connection is already made.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    bool shown = false;
    {
        const zKitTest::HandlerScope scope([&](zModalRun& run) {
            auto* dialog = dynamic_cast<DFileProperties*>(run.window);
            if (dialog == nullptr) {
                return zModalRun::closeRequest;
            }
            shown = true;
            dialog->show();
            expectScreenshot(dialog, "properties-mappings");
            dialog->selectPage(4);
            expectScreenshot(dialog, "properties-general");
            return zModalRun::closeRequest;
        });
        tree.cmdProperties(nullptr);
    }
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_TRUE(shown);
}
