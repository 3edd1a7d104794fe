// Dialog frames: modeless show, and modal runs ended by the dialog's code, by the handler's
// answer and by closing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "zApp.h"
#include "zDialogFrame.h"
#include "zKitTest.h"
#include "zOneShotTimer.h"

namespace {

// Lets a test decide how the dialog answers a request to close: kill returns keepOpen, where 0
// lets it close and anything else keeps it open.
class FrameDialog : public zDialogFrame {
  public:
    explicit FrameDialog(zWindow* owner) : zDialogFrame(owner, nullptr, 0, "Progress Indicator") {}
    int kill(zEvent*) override { return keepOpen; }
    int keepOpen = 0;
};

}  // namespace

TEST(zDialogFrame, ShowsModelessAboveItsOwner) {
    zWindow owner(nullptr);
    FrameDialog dialog(&owner);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(zKitTest::widget(&dialog)->isWindow());
    // The owner is its Qt parent although the dialog is a window of its own; that pairing keeps it
    // above the owner.
    EXPECT_EQ(zKitTest::widget(&dialog)->parentWidget(), zKitTest::widget(&owner));
    dialog.shutdown();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(zDialogFrame, ModalRunsEndWithTheirAnswer) {
    FrameDialog dialog(nullptr);
    {
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            EXPECT_EQ(run.kind, zModalRun::Kind::dialog);
            EXPECT_EQ(run.window, &dialog);
            EXPECT_EQ(run.caption, "Progress Indicator");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.isModalRunning());
            // Ending the dialog from its own code takes precedence: modal returns this 1, not the
            // handler's 99.
            dialog.endDlg(1);
            return 99;
        });
        EXPECT_EQ(dialog.modal(), 1);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.isModalRunning());
    }
    {
        // Nothing calls endDlg here, so the handler's return value becomes the answer.
        zKitTest::HandlerScope handler([](zModalRun&) { return 7; });
        EXPECT_EQ(dialog.modal(), 7);
    }
    {
        zKitTest::HandlerScope handler([](zModalRun&) { return zModalRun::closeRequest; });
        EXPECT_EQ(dialog.modal(), zDialogFrame::closed);
    }
}

TEST(zDialogFrame, WithoutAHandlerTheRunWaitsForTheDialog) {
    FrameDialog dialog(nullptr);
    // With no handler modal blocks, so the timer must be set up before the call.
    zOneShotTimer end([&dialog] { dialog.endDlg(6); }, 10);
    EXPECT_EQ(dialog.modal(), 6);

    // Closing ends the run unless kill keeps the dialog open.
    dialog.keepOpen = 1;
    // At 10 ms keepOpen is 1 and the close is refused, so the run goes on; at 30 ms it is cleared
    // and the close succeeds.
    zOneShotTimer refused([&dialog] { EXPECT_FALSE(dialog.close()); }, 10);
    zOneShotTimer closing(
        [&dialog] {
            dialog.keepOpen = 0;
            EXPECT_TRUE(dialog.close());
        },
        30);
    EXPECT_EQ(dialog.modal(), zDialogFrame::closed);
    // Without this, a timer that never fired would skip its own check unnoticed.
    EXPECT_TRUE(refused.hasFired());
}
