// The kit's application object: the command line, system information, the control-class
// registry, the start without a display, and the pass over pending events during abort polling.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "zApp.h"
#include "zControlClasses.h"
#include "zDialogFrame.h"
#include "zKitTest.h"
#include "zOneShotTimer.h"
#include "zWindow.h"

// Tests the application object both inside this process and through small probe programs started
// without a display. Runs of the probes go through runWithoutDisplay, which returns exit status
// and output together. The event tests post presses, keys and close requests to real windows, call
// dispatchPending once, and read from counting windows and an event filter what got through. POSIX
// leaves the declaration of environ to the program, and runWithoutDisplay copies the environment
// from it.
extern char** environ;

namespace {

// Copies by length, so the result does not depend on an end mark.
std::string text(const bString& value) {
    return std::string(value.data(), value.length());
}

// The status stays -1 when the pipe or the start fails or the child does not exit normally, so it
// cannot be mistaken for an exit code.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs a program with DISPLAY and QT_QPA_PLATFORM taken out of the environment.
Outcome runWithoutDisplay(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        // rfind with position 0 tests for a prefix. The equals sign keeps longer names:
        // "DISPLAY=:0" is dropped, "DISPLAYS=x" stays.
        if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("QT_QPA_PLATFORM=", 0) != 0) {
            environment.push_back(variable);
        }
    }
    // The pointers are taken only once the strings are complete, since a growing vector may move
    // its strings and leave earlier pointers dangling.
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    Outcome outcome;
    if (pipe(pipeEnds) != 0) {
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share one pipe, so the output holds messages from either.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read loop below would never see the end of the
    // output.
    close(pipeEnds[1]);
    char buffer[512];
    // Reads to the end before waiting: a child that fills the pipe would block, and waiting for it
    // first would hang both.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        outcome.output.append(buffer, got);
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    return outcome;
}

// Only its address matters: the registry test checks that the lookup returns this same function.
zWindow* makeDummy(zWindow*, const ziSdialogItem&) {
    return nullptr;
}

// A window that counts presses and close requests.
class Target : public zWindow {
  public:
    using zWindow::zWindow;
    int mouseButtonDown(zMouseClickEvt*) override {
        ++presses;
        return 0;
    }
    // Counts the request without calling the base class.
    int kill(zEvent*) override {
        ++kills;
        return 0;
    }
    int draw(zDrawEvt*) override {
        ++draws;
        return 1;
    }
    int presses = 0, kills = 0, draws = 0;
};

// A dialog frame that counts close requests in place of the base class's handling.
class Dialog : public zDialogFrame {
  public:
    Dialog() : zDialogFrame(nullptr, nullptr, 0, "D") {}
    int kill(zEvent*) override {
        ++kills;
        return 0;
    }
    int kills = 0;
};

// Counts the key presses that reach a widget.
class KeyCounter : public QObject {
  public:
    // Returning false lets the event go on to the widget, so counting changes nothing.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            ++keys;
        }
        return false;
    }
    int keys = 0;
};

// The event is queued, not delivered, and Qt's queue owns and deletes it.
void postKey(QWindow* window) {
    QCoreApplication::postEvent(window,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
}

}  // namespace

TEST(zApp, CommandLineJoinsTheArgumentsAfterTheProgramName) {
    // The empty argument still gets its separator, which is why two spaces follow "-install"; the
    // argument with a space gets no quotes.
    char program[] = "pagesmith", a[] = "-install", b[] = "", c[] = "two words";
    char* argv[] = {program, a, b, c, nullptr};
    // Constructing a zApp makes it the global app, so the running one is kept and put back for the
    // tests that follow.
    zApp* kit = app;
    {
        zApp other(4, argv);
        EXPECT_EQ(text(other.cmdLine()), "-install  two words");
        EXPECT_EQ(app, &other);
    }
    app = kit;
    char* alone[] = {program, nullptr};
    zApp bare(1, alone);
    EXPECT_EQ(text(bare.cmdLine()), "");
    app = kit;
}

TEST(zApp, ScreenSizeAndControlClasses) {
    const zDimension screen = app->screenSize();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);

    app->initIntPack();
    // A second call must do no harm.
    app->initIntPack();
    EXPECT_EQ(ziFindControlClass("zNoSuchControl"), nullptr);
    EXPECT_EQ(ziFindControlClass(nullptr), nullptr);
    ziRegisterControlClass("zTestControl", &makeDummy);
    EXPECT_EQ(ziFindControlClass("zTestControl"), &makeDummy);
}

// The first probe makes no window and just prints its arguments; the second fails with status 1
// when it needs the display. Only the start of its message is compared, so the rest may vary.
TEST(zApp, RunsWithoutADisplayUntilTheFirstWindow) {
    const Outcome quiet =
        runWithoutDisplay(PAGESMITH_BINARY_DIR "/bin/kit_probe_cmdline", {"a", "b"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output, "a b\n");

    const Outcome window = runWithoutDisplay(PAGESMITH_BINARY_DIR "/bin/kit_probe_window", {});
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(window.output.rfind("pagesmith: cannot open the X display", 0), 0u) << window.output;
}

// Posts one of each kind of event to an unrelated window and to the dialog that holds the exempt
// button, then runs a single pass. Expected through: repaints, the press on the button and the
// dialog's key. Expected to be held off: the other window's press, key and close request, the
// dialog press beside the button, and the timer.
TEST(zApp, DispatchPendingDeliversOnlyWhatAnAbortPollMayReach) {
    Dialog dialog;
    dialog.resize(300, 200);
    Target button(&dialog);
    button.move(zRect{20, 20, 120, 50});
    button.show();
    Target other(nullptr);
    other.resize(200, 100);
    dialog.show();
    other.show();
    QWidget* dialogWidget = zKitTest::widget(&dialog);
    QWidget* otherWidget = zKitTest::widget(&other);
    ASSERT_TRUE(zKitTest::waitShown(dialogWidget));
    ASSERT_TRUE(zKitTest::waitShown(otherWidget));
    KeyCounter dialogKeys, otherKeys;
    dialogWidget->installEventFilter(&dialogKeys);
    otherWidget->installEventFilter(&otherKeys);

    bool fired = false;
    // The 1 ms timer is long due after the 20 ms sleep, but sleeping handles no events, so it has
    // not fired when the pass starts.
    zOneShotTimer timer([&fired] { fired = true; }, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int drawsBefore = other.draws;

    QWindow* dialogWindow = dialogWidget->windowHandle();
    QWindow* otherWindow = otherWidget->windowHandle();
    zKitTest::postPress(otherWindow, QPoint(10, 10));
    postKey(otherWindow);
    QCoreApplication::postEvent(otherWindow, new QCloseEvent);
    other.invalidate();
    // The button covers x 20 to 120 and y 20 to 50 of the dialog, so (30, 30) hits it and (250,
    // 150) misses it.
    zKitTest::postPress(dialogWindow, QPoint(30, 30));
    zKitTest::postPress(dialogWindow, QPoint(250, 150));
    postKey(dialogWindow);

    app->dispatchPending(&button);

    EXPECT_EQ(other.presses, 0);
    EXPECT_EQ(otherKeys.keys, 0);
    EXPECT_EQ(other.kills, 0);
    EXPECT_TRUE(other.isVisible());
    EXPECT_GT(other.draws, drawsBefore);
    EXPECT_EQ(button.presses, 1);
    EXPECT_EQ(dialogKeys.keys, 1);
    EXPECT_FALSE(fired);

    // Outside the pass the timer fires and events reach every window.
    QTRY_VERIFY(fired);
    // The press posted before the pass was dropped, not postponed, so this new one brings the
    // count to 1.
    zKitTest::postPress(otherWindow, QPoint(10, 10));
    QTRY_COMPARE(other.presses, 1);
}

// With a null exempt window even a press in the only window shown is discarded, and the close
// request leaves it visible.
TEST(zApp, DispatchPendingWithoutAnExemptWindowDropsEveryPress) {
    Target window(nullptr);
    window.resize(100, 100);
    window.show();
    QWidget* widget = zKitTest::widget(&window);
    ASSERT_TRUE(zKitTest::waitShown(widget));
    zKitTest::postPress(widget->windowHandle(), QPoint(5, 5));
    QCoreApplication::postEvent(widget->windowHandle(), new QCloseEvent);
    app->dispatchPending(nullptr);
    EXPECT_EQ(window.presses, 0);
    EXPECT_TRUE(window.isVisible());
}
