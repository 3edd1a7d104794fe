// On the X display: the main window's frame with its menu bar, the eight-button toolbar, a
// status line and two children, and its screenshot (kit-frame.png).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <filesystem>

#include "../KitFrame.h"
#include "zKitTest.h"
#include "zPicture.h"
#include "zStatusLineEZ.h"
#include "zToolbar.h"

namespace {

// Puts a toolbar and a status line into the frame's two margin windows, tiles two children between
// them, and checks the menu bar, the top margin's height and the saved picture. The first number
// of each pair here is a button's command, the same one its addButton call passes, and {0, 0} ends
// the list because the array is handed over without a count.
const zToolTipEntry kTips[] = {{568, 2118}, {569, 2119}, {571, 2120}, {577, 2131}, {578, 2132},
                               {579, 2133}, {580, 2134}, {591, 2138}, {0, 0}};

}  // namespace

TEST(KitFrame, FrameWithToolbarStatusLineAndChildrenOnTheDisplay) {
    KitFrame frame;
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
    zToolbar tools(frame.topMargin());
    tools.setBitmap(new zBitmap(zResId(kitTestStrip)));
    const struct {
        int x, command, cell;
    } kButtons[] = {{3, 568, 0},   {29, 569, 1},  {55, 571, 2},  {89, 577, 4},
                    {115, 578, 3}, {141, 579, 5}, {167, 580, 6}, {201, 591, 10}};
    // Every button is 24 wide and 23 high. The first spans x 3 to 27 and the next starts at 29, a
    // gap of 2; the third ends at 79 and the fourth starts at 89, and that gap of 10 sets off a
    // group.
    for (const auto& button : kButtons) {
        tools.addButton(button.command, zRect{button.x, 7, button.x + 24, 30}, button.cell);
    }
    tools.setToolTip(new zToolTip(kTips));
    tools.enableButton(579, false);
    zStatusLineEZ status(frame.bottomMargin(), 0x8100);
    status.setFieldText(0, "Ready");
    // The casts give the braced list one element type, which the range loop needs.
    for (zWindow* part : {static_cast<zWindow*>(&tools), static_cast<zWindow*>(&status),
                          frame.topMargin(), frame.bottomMargin()}) {
        part->show();
    }
    frame.move(zRect{40, 40, 680, 520});
    frame.show();
    (new KitChild(&frame, "Manual.vdt"))->show();
    (new KitChild(&frame, "Reference.vdt"))->show();
    frame.tile();
    // The window must be up before its menu bar and margin are measured and its picture taken.
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    EXPECT_EQ(zKitTest::menuBar(&frame)->actions().size(), 4);
    // The buttons end at y 30, so 37 leaves 7 below them, as much as above.
    EXPECT_EQ(frame.topMargin()->exterior().height(), 37);

    const std::string shot = zKitTest::screenshot(zKitTest::widget(&frame), "kit-frame");
    ASSERT_FALSE(shot.empty());
    EXPECT_GT(std::filesystem::file_size(shot), 4000u);
}
