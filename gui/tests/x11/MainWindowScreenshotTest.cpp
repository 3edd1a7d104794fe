// On the X display: the main window with no project (menu bar, toolbar, status line) and the
// generation log window with three lines, and their screenshots (main-window.png,
// log-window.png under <build dir>/screenshots).
#include <gtest/gtest.h>

#include <filesystem>

#include "DConvertLog.h"
#include "KitScreenshot.h"
#include "WMain.h"
#include "WMainOptions.h"
#include "app/bAppInfo.h"
#include "bpEnableRuntimeObjects.h"
#include "bzLogPane.h"
#include "bzpEnableRuntimeObjects.h"
#include "resourceIds.h"

namespace {

class MainWindowOnTheDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        bpEnableRuntimeObjects();
        bzpEnableRuntimeObjects();
    }
};

}  // namespace

TEST_F(MainWindowOnTheDisplay, MainWindowWithoutAProject) {
    WMain main;
    main.fAppStartup();
    main.move(zRect{50, 50, 690, 530});
    main.fStartStatus("Ready");
    expectScreenshot(&main, "main-window");
}

TEST_F(MainWindowOnTheDisplay, LogWindowWithThreeLines) {
    WMain main;
    bAppInfo().fLogMsg("Converting chapter1.mif", bInt(0));
    main.sendCommand(resid::kCmdProjectGenerationLog);
    bAppInfo().fLogMsg("The style Heading9 has no mapping; the default is used.", bInt(1));
    bAppInfo().fLogMsg("The file chapter2.mif could not be read.", bInt(2));
    DConvertLog* window = main.aLogWindow();
    ASSERT_NE(window, nullptr);
    window->resize(560, 300);
    EXPECT_EQ(window->aLogPane()->aShownItems().entries(), 3u);
    expectScreenshot(window, "log-window");
}
