// Under a window manager, on an X server of the test's own (openbox on Xvfb): the project
// launcher and the preferences dialog worked with real pointer clicks, which reach the controls
// inside their group boxes; and the main window's place and size kept over three start and exit
// cycles, with the window manager's frame around it. Screenshots of the whole screen after the
// clicks: wm-launcher.png and wm-preferences.png under <build dir>/screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "../MainWindowFixture.h"
#include "DPreferences.h"
#include "DProjectLauncher.h"
#include "zFormDialog.h"
#include "zKitTest.h"

// Xlib's macros (None, Bool, Status) last, after every header that has names of that spelling.
#include "WindowManagerDisplay.h"
#include "resourceIds.h"

namespace {

// How long a click may take to show, in milliseconds: it goes through the X server and the
// window manager, which a loaded machine serves late.
constexpr int kPatience = 20'000;

class UnderAWindowManager : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(WindowManagerDisplay::sfShared().aReady())
            << "no X server with a window manager (Xvfb and openbox)";
        app->initIntPack();
    }

    // Clicks the middle of `widget` (or of `area` inside it) through the X server.
    static void fClick(const QWidget* widget, QRect area = QRect(), int times = 1) {
        if (area.isNull()) {
            area = widget->rect();
        }
        const QPoint at = widget->mapToGlobal(area.center());
        WindowManagerDisplay::sfShared().fClick(at.x(), at.y(), times);
    }
    static QAbstractButton* fButton(zWindow* dialog, int id) {
        return qobject_cast<QAbstractButton*>(zKitTest::control(dialog, id));
    }
    // The whole screen with the window manager's frames, as a user sees it.
    static std::string fScreenshot(const std::string& name) {
        // What changed is painted and on the server first.
        QTest::qWait(300);
        const std::string path = PAGESMITH_BINARY_DIR "/screenshots/" + name + ".png";
        QDir().mkpath(QStringLiteral(PAGESMITH_BINARY_DIR "/screenshots"));
        return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path))
                   ? path
                   : std::string();
    }
    void fLauncher();
    void fPreferences();
    void fThreeStarts();

    // Shows a modal run's dialog in front and waits until the window manager has framed it and
    // placed it for good: a click aimed before the last move would land beside its control.
    static bool fFramed(QWidget* window) {
        // As long as the other waits: on a loaded machine the window manager, started just
        // before, may take more than the default five seconds to hand the first window focus,
        // and may pass over a request made while it was still busy with the window before, so
        // the request is made again each second until it is granted.
        const bool active = QTest::qWaitFor(
            [window] {
                window->activateWindow();
                return QTest::qWaitForWindowActive(window, 1000);
            },
            kPatience);
        if (!active ||
            !QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); },
                             10000)) {
            return false;
        }
        QRect last = window->frameGeometry();
        return QTest::qWaitFor(
            [&] {
                QTest::qWait(150);
                const QRect now = window->frameGeometry();
                const bool settled = now == last;
                last = now;
                return settled;
            },
            10000);
    }
};

}  // namespace

// The launcher's radio buttons and list sit inside group boxes: clicks reach them. Choosing
// "Browse for File..." in the list, by a double click, ends the launcher and opens the file
// dialog.
void UnderAWindowManager::fLauncher() {
    WMain main;
    main.fAppStartup();
    std::vector<std::string> runs;
    std::string shot;
    const zKitTest::HandlerScope scope([&](zModalRun& run) {
        runs.push_back(run.caption);
        auto* launcher = dynamic_cast<DProjectLauncher*>(run.window);
        if (launcher == nullptr) {
            return zModalRun::closeRequest;
        }
        QWidget* window = zKitTest::widget(run);
        EXPECT_TRUE(fFramed(window));
        fClick(fButton(launcher, DProjectLauncher::existingProjectRadio));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return launcher->aCheckedRadio() == DProjectLauncher::existingProjectRadio; },
            kPatience));
        fClick(fButton(launcher, DProjectLauncher::newProjectRadio));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return launcher->aCheckedRadio() == DProjectLauncher::newProjectRadio; },
            kPatience));
        auto* list = qobject_cast<QListWidget*>(zKitTest::control(launcher, 232));
        EXPECT_NE(list, nullptr);
        if (list == nullptr) {
            return zModalRun::closeRequest;
        }
        const QRect row = list->visualItemRect(list->item(0));
        fClick(list->viewport(), row);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return list->currentRow() == 0 &&
                       launcher->aCheckedRadio() == DProjectLauncher::existingProjectRadio;
            },
            kPatience));
        shot = fScreenshot("wm-launcher");
        fClick(list->viewport(), row, 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return launcher->completed(); }, kPatience));
        return zModalRun::closeRequest;
    });
    main.sendCommand(resid::kCmdFileNew);
    EXPECT_FALSE(shot.empty());
    // The launcher, then the project file dialog its choice opens.
    EXPECT_EQ(runs, (std::vector<std::string>{"Project Launcher",
                                              "Select a Project or Template File to Open"}));
}

// The preferences dialog's radio buttons, check boxes and Browse buttons sit inside group
// boxes: clicks change them, and OK stores what they show.
void UnderAWindowManager::fPreferences() {
    const bInt viewer(1), click(0), launcher(1), temporary(0);
    fStore({{"defaultviewer", &viewer},
            {"ondoubleclick", &click},
            {"autolauncher", &launcher},
            {"removetemps", &temporary}});
    WMain main;
    main.fAppStartup();
    std::vector<zModalRun::Kind> runs;
    std::string shot;
    const zKitTest::HandlerScope scope([&](zModalRun& run) {
        runs.push_back(run.kind);
        auto* dialog = dynamic_cast<DPreferences*>(run.window);
        if (dialog == nullptr) {
            return zModalRun::closeRequest;
        }
        EXPECT_TRUE(fFramed(zKitTest::widget(run)));
        for (const int id : {194, 196, 198, 199}) {
            QAbstractButton* button = fButton(dialog, id);
            const bool before = button->isChecked();
            fClick(button);
            EXPECT_TRUE(QTest::qWaitFor([&] { return button->isChecked() != before; }, kPatience))
                << id;
        }
        fClick(fButton(dialog, 200));
        EXPECT_TRUE(QTest::qWaitFor([&] { return runs.size() == 2; }, kPatience))
            << "the folder chooser";
        shot = fScreenshot("wm-preferences");
        fClick(fButton(dialog, zFormDialog::accepted));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->completed(); }, kPatience));
        return zModalRun::closeRequest;
    });
    main.sendCommand(resid::kCmdFilePreferences);
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ(runs,
              (std::vector<zModalRun::Kind>{zModalRun::Kind::dialog, zModalRun::Kind::folder}));
    EXPECT_EQ(fIntOption(main, "defaultviewer"), 2);
    EXPECT_EQ(fIntOption(main, "ondoubleclick"), 1);
    EXPECT_EQ(fIntOption(main, "autolauncher"), 0);
    EXPECT_EQ(fIntOption(main, "removetemps"), 1);
}

// Each start puts the main window where the last exit left it, with the window manager's frame
// around it: three start and exit cycles store the same place and size each time.
void UnderAWindowManager::fThreeStarts() {
    const bInt x(50), y(50), w(1102), h(875);
    fStore({{"x", &x}, {"y", &y}, {"w", &w}, {"h", &h}});
    std::vector<std::vector<int>> stored;
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        WMain main;
        main.fAppStartup();
        QWidget* frame = zKitTest::widget(&main);
        ASSERT_TRUE(fFramed(frame));
        EXPECT_GE(frame->frameGeometry().top(), 0) << "the title bar is on the screen";
        EXPECT_EQ(main.sendCommand(resid::kCmdFileExit), 0);
        const std::unique_ptr<bApp> next = fNextRun();
        stored.push_back({fIntOption(*next, "x"), fIntOption(*next, "y"), fIntOption(*next, "w"),
                          fIntOption(*next, "h")});
    }
    const std::vector<int> first{50, 50, 1102, 875};
    EXPECT_EQ(stored, (std::vector<std::vector<int>>{first, first, first}));
}

// One X server and window manager for the three: each start of them costs more than a case.
TEST_F(UnderAWindowManager, RealClicksAndTheMainWindowsPlace) {
    {
        SCOPED_TRACE("the project launcher");
        fLauncher();
    }
    fRemoveStore();
    {
        SCOPED_TRACE("the preferences");
        fPreferences();
    }
    fRemoveStore();
    {
        SCOPED_TRACE("three starts");
        fThreeStarts();
    }
}
