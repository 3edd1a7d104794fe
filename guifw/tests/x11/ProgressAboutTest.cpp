// On the X display: the progress dialog with its bar at 42 and the about box with its texts,
// and their screenshots (progress.png, about.png under <build dir>/screenshots).
#include <gtest/gtest.h>

#include <QImage>

#include "../GuiTestApp.h"
#include "KitScreenshot.h"
#include "bzAboutDialog.h"
#include "bzProgressIndicator.h"
#include "bzpProgressPane.h"
#include "zKitTest.h"

TEST(ProgressAbout, ProgressDialogOnTheDisplay) {
    CountingApp counting;
    bzProgressIndicator dialog;
    dialog.showBlocking();
    dialog.UpdatePane(42);
    expectScreenshot(&dialog, "progress");

    const QImage bar = zKitTest::widget(dialog.aBar())->grab().toImage();
    const int inner = bar.width() - 2;
    const int row = bar.height() / 2;
    EXPECT_EQ(bar.pixel(inner * 42 / 100, row), qRgb(255, 0, 0));
    EXPECT_EQ(bar.pixel(inner * 42 / 100 + 2, row), qRgb(255, 255, 255));
    dialog.shutdown();
}

TEST(ProgressAbout, AboutBoxOnTheDisplay) {
    CountingApp counting("7.0.4");
    bzAboutDialog about(true);
    about.show();
    expectScreenshot(&about, "about");
    EXPECT_EQ(about.interior(), (zRect{0, 0, 529, 352}));
}
