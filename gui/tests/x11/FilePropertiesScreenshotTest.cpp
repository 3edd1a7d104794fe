// On the X display: the file properties dialog of a document given as MIF, its Mappings page
// with the document's paragraph formats, its Output page with the document's generated page, its
// XREFs page with two cross-reference formats, its Macros page with a template macro, and its
// General page, and their screenshots (properties-mappings.png, properties-output.png,
// properties-xrefs.png, properties-macros.png and properties-general.png under
// <build dir>/screenshots).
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

TEST(FilePropertiesOnTheDisplay, EveryPage) {
    bpEnableRuntimeObjects();
    bzpEnableRuntimeObjects();
    framepEnableEngine();
    app->initIntPack();
    ScratchFolder folder{"propertiesshot"};
    StyledProjectOnDisk disk(folder.path(),
                             "style page Default\n"
                             "prop raz:extension html\n"
                             "user Banner Velmora Publisher\n");
    disk.addMif("docs/guide.mif", {"Body", "Heading", "Note", "Caption"}, "Courier");
    vdtOrderedHash& formats = disk.project().Files().Data().fAt(1).aXRefFormats();
    formats.fInsert("Heading & Page", "See <$paratext> on page <$pagenum>");
    formats.fInsert("Page", "page <$pagenum>");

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
            const char* const pages[] = {"properties-output", "properties-xrefs",
                                         "properties-macros"};
            for (int page = 1; page <= 3; ++page) {
                dialog->selectPage(page);
                expectScreenshot(dialog, pages[page - 1]);
            }
            dialog->selectPage(4);
            expectScreenshot(dialog, "properties-general");
            return zModalRun::closeRequest;
        });
        tree.cmdProperties(nullptr);
    }
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_TRUE(shown);
}
