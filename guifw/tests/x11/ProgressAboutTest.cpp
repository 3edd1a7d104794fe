// On the X display: the progress dialog with its bar at 42 and the about box with its texts,
// and their screenshots (progress.png, about.png under <build dir>/screenshots).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <string>

#include "../GuiTestApp.h"
#include "bzAboutDialog.h"
#include "bzProgressIndicator.h"
#include "bzpProgressPane.h"
#include "zKitTest.h"

namespace {

void expectScreenshot(zWindow* window, const char* name) {
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
    QWidget* shown = zKitTest::widget(window);
    ASSERT_TRUE(zKitTest::waitShown(shown)) << name;
    const std::string shot = zKitTest::screenshot(shown, name);
    ASSERT_FALSE(shot.empty()) << name;
    EXPECT_GT(std::filesystem::file_size(shot), 2000u) << name;
}

}  // namespace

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
