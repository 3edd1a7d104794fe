// The MDI application frame and what the abort poll delivers while a long operation runs, on the
// offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include "bzAboutDialog.h"
#include "bzMDIApp.h"
#include "bzProgressIndicator.h"
#include "bzpBmpPane.h"
#include "resourceIds.h"
#include "zApp.h"
#include "zButton.h"
#include "zFormDialog.h"
#include "zKitTest.h"
#include "zMenu.h"

namespace {

// Builds an application frame in every test and drives it from construction through startup to
// closing, then through operations that poll for an abort. Construction leaves the splash up and
// the frame hidden; fAppStartup swaps the two, so tests that need the frame on screen call it
// first instead of waiting for the timer. The polling tests send input ahead of a poll and read
// counters and flags after it. fStartProgress and fEndProgress bracket a run, and successive runs
// reuse one progress dialog and one abort flag.
class Frame : public bzMDIApp {
  public:
    Frame()
        : bzMDIApp("Velmora", "Rezivizer Ivadadoz Uziziza", "7.0.4", resid::kMenuMain, "",
                   static_cast<const bpOption*>(nullptr), true) {}
};

// Starts from -999, which no test here expects, so an option that fGetOption leaves untouched
// cannot pass for a stored one.
int appOption(const bApp& app, const char* name) {
    bInt value(-999);
    app.fGetOption(name, value);
    return value.aValue();
}

// Queues a press and its release without handling either, so both are still waiting when a poll
// starts. Qt's event queue owns posted events and deletes them, which is why they are made with
// new and never freed here.
void postKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers) {
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

}  // namespace

TEST(bzMDIApp, CaptionsItselfAndShowsAfterTheSplash) {
    Frame frame;
    EXPECT_EQ(frame.text(), "Velmora Rezivizer Ivadadoz Uziziza");
    EXPECT_EQ(app->rootWindow(), &frame);
    EXPECT_EQ(frame.firstChildId(), 1000);
    EXPECT_EQ(zKitTest::widget(&frame)->objectName().toStdString(), "bzMDIApp");
    ASSERT_NE(frame.menu(), nullptr);
    EXPECT_TRUE(frame.menu()->hasItem(resid::kCmdFileOpen));
    ASSERT_NE(frame.aAboutDialog(), nullptr);
    EXPECT_TRUE(frame.aAboutDialog()->isVisible()) << "the splash is up at first";
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(frame.aStartupPending());

    // Runs the event loop until the startup timer has fired; the extra 3000 ms is slack for a slow
    // machine.
    QTRY_VERIFY_WITH_TIMEOUT(!frame.aStartupPending(), bzMDIApp::startupMilliseconds + 3000);
    EXPECT_FALSE(frame.aAboutDialog()->isVisible());
    EXPECT_TRUE(frame.isVisible());
    // Hiding the splash a second time must be harmless, since a click and the timer can both ask
    // for it.
    frame.hideAbout();
    EXPECT_FALSE(frame.aAboutDialog()->isVisible());
}

TEST(bzMDIApp, StoresItsGeometryWhenItCloses) {
    Frame frame;
    frame.fAppStartup();
    frame.setPlacement(zRect{40, 60, 640, 460});
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    // Read before closing, because the options stored on close are compared with it below.
    const zRect shown = frame.placement();
    EXPECT_EQ(shown, (zRect{40, 60, 640, 460}));
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(appOption(frame, "x"), shown.left);
    EXPECT_EQ(appOption(frame, "y"), shown.top);
    EXPECT_EQ(appOption(frame, "w"), shown.width());
    EXPECT_EQ(appOption(frame, "h"), shown.height());

    // A left edge of -70000 does not fit in 16 bits. The cast in the expectation wraps it by
    // 65536, so a frame that kept this position stores -4464.
    frame.setPlacement(zRect{-70000, 5, -70000 + 70000, 10});
    // Calls the close handler directly, with no event, on a frame that is already hidden; it must
    // store the geometry again.
    EXPECT_EQ(frame.kill(nullptr), 0);
    EXPECT_EQ(appOption(frame, "x"), static_cast<std::int16_t>(frame.placement().left))
        << "a signed 16-bit position";
}

TEST(bzMDIApp, AClickOnTheSplashHidesItBeforeTheTimer) {
    Frame frame;
    bzAboutDialog* splash = frame.aAboutDialog();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(splash)));
    QTest::mouseClick(zKitTest::widget(splash->aPicture()), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(splash->isVisible());
    frame.fAppStartup();
    EXPECT_FALSE(splash->isVisible()) << "the timer's hideAbout changes nothing";
    EXPECT_TRUE(frame.isVisible());
}

// Input queued for other windows while an operation polls is dropped; the Cancel button, keys
// on the progress dialog and paints get through.
TEST(bzMDIApp, ThePollDeliversOnlyWhatTheProgressDialogTakes) {
    Frame frame;
    frame.fAppStartup();
    frame.move(zRect{20, 20, 620, 420});
    QWidget* frameWidget = zKitTest::widget(&frame);
    ASSERT_TRUE(zKitTest::waitShown(frameWidget));
    // With the table loaded, a delivered Ctrl+A would run the command bound below, so a count that
    // stays at 0 shows the key was dropped.
    app->loadAccelerator(zResId(resid::kAccelMain));
    int commands = 0;
    // Ctrl+A in the accelerator table.
    frame.bindCommand(resid::kCmdProjectGenerateAll, [&](zEvent*) { return ++commands, 1; });
    zKitTest::PaintCounter painted;
    frameWidget->installEventFilter(&painted);
    QWindow* frameWindow = frameWidget->windowHandle();
    QMenuBar* bar = zKitTest::menuBar(&frame);
    ASSERT_NE(bar, nullptr);
    const QPoint onMenu =
        bar->mapTo(frameWidget, bar->actionGeometry(bar->actions().front()).center());

    bzProgressIndicator* progress = frame.fGetProgressIndicator();
    // Four rounds: each poll function without a run and within one. The frame and its counters
    // carry over, so every round must leave them as it found them.
    for (const bool run : {false, true}) {
        for (const bool withFlag : {true, false}) {
            SCOPED_TRACE(std::string(run ? "in a run, " : "no run, ") +
                         (withFlag ? "fUpdateAbort" : "fUpdateNoAbort"));
            if (run) {
                frame.fStartProgress(1);
                ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(progress)));
            }
            // Handles whatever earlier steps left queued, so that the paints counted from here on
            // belong to the poll.
            QApplication::processEvents();
            painted.paints = 0;
            frame.invalidate();
            postKey(frameWindow, Qt::Key_A, Qt::ControlModifier);
            zKitTest::postPress(frameWindow, onMenu);
            // Were this delivered, the frame would close and the visibility check after the poll
            // would fail.
            QCoreApplication::postEvent(frameWindow, new QCloseEvent);
            if (run) {
                // The press is posted to the dialog's window, so the button's centre has to be
                // mapped from button to window coordinates.
                QWidget* cancel = zKitTest::widget(progress->aCancel());
                QWindow* dialogWindow = zKitTest::widget(progress)->windowHandle();
                zKitTest::postPress(dialogWindow,
                                    cancel->mapTo(cancel->window(), cancel->rect().center()));
            }
            if (withFlag) {
                // The result is the abort flag: true in a run, where the press on Cancel was
                // queued, and false without one.
                EXPECT_EQ(frame.fUpdateAbort(), run);
            } else {
                frame.fUpdateNoAbort();
            }
            EXPECT_EQ(commands, 0);
            EXPECT_TRUE(frame.isVisible());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu did not open";
            EXPECT_GT(painted.paints, 0);
            if (run) {
                EXPECT_TRUE(frame.aAbort()) << "the press on Cancel got through";
                EXPECT_FALSE(progress->aCancel()->isEnabled());
                // Ending the run enables Cancel again; without this the press in the next run
                // would land on a greyed button.
                frame.fEndProgress();
                EXPECT_TRUE(progress->aCancel()->isEnabled());
            }
        }
    }

    // Return on the dialog presses Cancel, its default button.
    frame.fStartProgress(1);
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(progress)));
    EXPECT_FALSE(frame.aAbort()) << "a new run clears the flag";
    // The dialog has to be the active window for Return to reach its default button.
    QApplication::setActiveWindow(zKitTest::widget(progress));
    postKey(zKitTest::widget(progress)->windowHandle(), Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(frame.fUpdateAbort());
    frame.fEndProgress();

    // Outside a poll the same key reaches the accelerator.
    QApplication::setActiveWindow(frameWidget);
    postKey(frameWindow, Qt::Key_A, Qt::ControlModifier);
    QTRY_COMPARE(commands, 1);
    frameWidget->removeEventFilter(&painted);
}

TEST(bzMDIApp, ARunInsideAModalDialogTakesItsCancelClick) {
    Frame frame;
    frame.fAppStartup();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    zFormDialog modal(&frame, "Wizard", zRect{0, 0, 120, 60}, WS_POPUP | WS_CAPTION);
    zPushButton next(&modal, modal.pixels(zRect{10, 10, 70, 24}), WS_VISIBLE, 50, "Next");
    int clicks = 0;
    // The comma expression counts the click and then returns 1 as the handler's result.
    next.setNotify(zNotifyEvt::clicked, [&](zNotifyEvt*) { return ++clicks, 1; });
    bzProgressIndicator* progress = frame.fGetProgressIndicator();

    // The handler does not run here but inside modal.modal() at the end of the test, while the
    // modal dialog is up.
    zKitTest::HandlerScope handler([&](zModalRun&) {
        EXPECT_TRUE(zKitTest::waitShown(zKitTest::widget(&modal)));
        frame.fStartProgress(1);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_TRUE(zKitTest::waitShown(zKitTest::widget(progress)));
        // Sent before the click on Cancel, so the poll meets both: this one must not count, the
        // next must set the flag.
        zKitTest::clickThroughWindowSystem(zKitTest::widget(&next));
        zKitTest::clickThroughWindowSystem(zKitTest::widget(progress->aCancel()));
        EXPECT_TRUE(frame.fUpdateAbort());
        EXPECT_EQ(clicks, 0) << "the modal dialog waits for the run";
        frame.fEndProgress();
        // The same click counts once the run has ended, which shows that the run held it back and
        // not a fault in the button's position.
        zKitTest::clickThroughWindowSystem(zKitTest::widget(&next));
        EXPECT_EQ(clicks, 1);
        // Ends the modal loop, so that modal() returns.
        return zFormDialog::cancelled;
    });
    modal.modal();
}
