// The line buffer and the generation log window: what it shows, its Save As, Print and Close,
// through the modal handler, and its return in front of the others.
#include <sys/stat.h>

#include <QApplication>
#include <QTest>

#include "DConvertLog.h"
#include "MainWindowFixture.h"
#include "bzLogPane.h"
#include "resourceIds.h"
#include "tbConvertLogToolbar.h"
#include "zApp.h"
#include "zMenu.h"

namespace {

// The shown lines as "level:text" words.
std::string shown(const WMain& main) {
    std::string words;
    // The log window is used without a check, so the command that opens it must have been sent
    // before this is called; until then aLogWindow() is null.
    const bzSlistbzLogItem& items = main.aLogWindow()->aLogPane()->aShownItems();
    for (std::size_t i = 0; i < items.entries(); ++i) {
        const auto* item = static_cast<const bzLogItem*>(items.at(i));
        // The space goes in front of each word but the first, so a cleared log gives "" and two
        // lines give "0:one 2:two" with nothing trailing.
        words += (words.empty() ? "" : " ") + std::to_string(item->aLevel().aValue()) + ":" +
                 std::string(item->aText().view());
    }
    return words;
}

// Adds a scratch folder for saved and printed logs to the option store and environment handling
// inherited from MainWindowTest.
class LogWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        folder_ = (std::filesystem::temp_directory_path() / "logwindow.XXXXXX").string();
        // mkdtemp writes the generated letters over the six X's in the string's own buffer. The
        // length stays the same, so folder_ names the real folder afterwards.
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so the base
        // TearDown below still runs and puts the environment back.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        MainWindowTest::TearDown();
    }
    std::string folder_;
};

}  // namespace

// Follows lines from the main window's buffer into the log window. The levels 2 and 1 given before
// the window exists are not kept: both lines come out as 0, while "third", logged with the window
// there, keeps its 2.
TEST_F(LogWindowTest, LinesLoggedBeforeTheWindowShowAsInformationInOrder) {
    WMain main;
    bAppInfo().fLogMsg("first", bInt(2));
    bAppInfo().fLogMsg("second", bInt(1));
    EXPECT_EQ(main.aLineBuffer().entries(), 2u);
    EXPECT_EQ(main.aLogWindow(), nullptr);

    EXPECT_EQ(main.sendCommand(resid::kCmdProjectGenerationLog), 0);
    DConvertLog* window = main.aLogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(window->text(), "Generation Log");
    // Opening the window takes the lines out of the buffer as well as showing them, so opening it
    // again has no old lines to add a second time.
    EXPECT_EQ(main.aLineBuffer().entries(), 0u);
    bAppInfo().fLogMsg("third", bInt(2));
    EXPECT_EQ(shown(main), "0:first 0:second 2:third");

    // Closing hides it; what is logged meanwhile shows when it comes back.
    EXPECT_EQ(window->sendCommand(resid::kCmdFileClose), 0);
    EXPECT_FALSE(window->isVisible());
    // A line break inside one message makes two shown items, each with the level of the whole:
    // "1:fourth 1:fifth".
    bAppInfo().fLogMsg("fourth\nfifth", bInt(1));
    EXPECT_EQ(main.sendCommand(resid::kCmdProjectGenerationLog), 0);
    EXPECT_EQ(main.aLogWindow(), window) << "the same window";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shown(main), "0:first 0:second 2:third 1:fourth 1:fifth");
    // Closing the window directly must hide it just as the Close command does. The object stays
    // alive, which is why the pointer is still used afterwards.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());

    // Clearing reaches the pane even though the window is hidden at this point.
    main.fClearLogMsg();
    EXPECT_EQ(shown(main), "");
}

// The command brings back a log window the user minimised, or left behind another window, in
// front and active.
TEST_F(LogWindowTest, TheCommandBringsAMinimisedWindowBackActive) {
    WMain main;
    // The frame has to be on screen before it can take the activation away from the log further
    // down.
    main.fAppStartup();
    main.sendCommand(resid::kCmdProjectGenerationLog);
    QWidget* log = zKitTest::widget(main.aLogWindow());
    ASSERT_TRUE(zKitTest::waitShown(log));
    log->showMinimized();
    QWidget* frame = zKitTest::widget(&main);
    // The activation is moved to the frame and waited for, so the last checks pass only if the
    // command itself gave it back to the log.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_TRUE(log->isMinimized());

    EXPECT_EQ(main.sendCommand(resid::kCmdProjectGenerationLog), 0);
    EXPECT_TRUE(log->isVisible());
    // Qt counts a minimised widget as visible, so the check above would pass without any
    // restoring; this one proves it.
    EXPECT_FALSE(log->isMinimized());
    // Activation arrives through the event loop, so it is waited for before the active window is
    // compared.
    EXPECT_TRUE(QTest::qWaitForWindowActive(log));
    EXPECT_EQ(QApplication::activeWindow(), log);
}

// Here the clearing has only the line buffer to work on, since no pane exists yet. The 2 given
// with "kept" becomes 0 on the way through the buffer.
TEST_F(LogWindowTest, ClearEmptiesTheBufferBeforeTheWindowExists) {
    WMain main;
    bAppInfo().fLogMsg("gone", bInt(0));
    main.fClearLogMsg();
    bAppInfo().fLogMsg("kept", bInt(2));
    main.sendCommand(resid::kCmdProjectGenerationLog);
    EXPECT_EQ(shown(main), "0:kept");
}

TEST_F(LogWindowTest, IsLaidOutWithItsToolbarMenuAndPane) {
    WMain main;
    main.sendCommand(resid::kCmdProjectGenerationLog);
    DConvertLog* window = main.aLogWindow();
    window->resize(600, 400);
    const zRect inside = window->interior();
    const zRect bar = window->aToolbar()->exterior();
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.height(), DConvertLog::toolbarBand);
    // The rectangle holds edges, not sizes: 5 is left free at both sides and 7 above and below the
    // pane. With an interior 600 wide the right edge lies at 595.
    EXPECT_EQ(window->aLogPane()->exterior(),
              (zRect{5, DConvertLog::toolbarBand + 7, inside.right - 5, inside.bottom - 7}));
    ASSERT_NE(window->menu(), nullptr);
    for (const int command : {resid::kCmdFileSaveAs, resid::kCmdLogPrint, resid::kCmdFileClose}) {
        EXPECT_TRUE(window->menu()->hasItem(command)) << command;
    }
    EXPECT_TRUE(window->aToolbar()->isButtonEnabled(tbConvertLogToolbar::saveAsCommand));
    EXPECT_TRUE(window->aToolbar()->isButtonEnabled(tbConvertLogToolbar::printCommand));
}

TEST_F(LogWindowTest, SaveAsWritesTheShownLinesAndCancelWritesNothing) {
    WMain main;
    bAppInfo().fLogMsg("one", bInt(0));
    main.sendCommand(resid::kCmdProjectGenerationLog);
    bAppInfo().fLogMsg("two", bInt(2));
    const std::string target = folder_ + "/log.txt";

    std::vector<zModalRun> runs;
    {
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            runs.push_back(run);
            return zModalRun::closeRequest;
        });
        // The command returns 0 whether the save is cancelled, done or failed, so these tests
        // judge the outcome by the file and by the dialogs that ran.
        EXPECT_EQ(main.aLogWindow()->sendCommand(resid::kCmdFileSaveAs), 0);
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, zModalRun::Kind::fileSave);
    EXPECT_EQ(runs[0].caption, "Save Log File As");
    EXPECT_EQ(runs[0].name, "");
    EXPECT_FALSE(std::filesystem::exists(target));

    runs.clear();
    {
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            runs.push_back(run);
            run.path = target;
            return zModalRun::confirm;
        });
        EXPECT_EQ(main.aLogWindow()->sendCommand(resid::kCmdFileSaveAs), 0);
    }
    // A message box would count as a second run, so one run means that the save reported nothing.
    ASSERT_EQ(runs.size(), 1u) << "no message";
    // Only the texts are written, each ended by a line break; the levels 0 and 2 stay out of the
    // file.
    EXPECT_EQ(fileContents(target), "one\ntwo\n");
    EXPECT_EQ(shown(main), "0:one 2:two");
}

TEST_F(LogWindowTest, AFailedSaveShowsWhereAndLeavesTheLog) {
    WMain main;
    main.sendCommand(resid::kCmdProjectGenerationLog);
    bAppInfo().fLogMsg("kept", bInt(1));
    // A folder that does not exist, and one that nobody may write into (not even root).
    for (const std::string& target : {folder_ + "/missing/log.txt", std::string("/proc/log.txt")}) {
        std::vector<zModalRun> runs;
        {
            zKitTest::HandlerScope handler([&](zModalRun& run) {
                runs.push_back(run);
                // The path is typed into the dialog so that it passes through the dialog's own
                // accept. The kind is tested first because typeIntoSaveDialog casts the window to
                // a QFileDialog, which a message box is not.
                return run.kind == zModalRun::Kind::fileSave ? typeIntoSaveDialog(run, target) : 1;
            });
            EXPECT_EQ(main.aLogWindow()->sendCommand(resid::kCmdFileSaveAs), 0);
        }
        // First the save dialog, then the message. Stopping here on a wrong count also protects
        // the runs[1] accesses below.
        ASSERT_EQ(runs.size(), 2u) << target;
        EXPECT_EQ(runs[1].kind, zModalRun::Kind::message);
        EXPECT_EQ(runs[1].caption, "Velmora Publisher");
        EXPECT_EQ(runs[1].style, 0x30u);
        EXPECT_EQ(runs[1].text, "The application was unable to save the log file\n" + target +
                                    ".\n\nPlease verify that you have write permission\nfor this "
                                    "location.");
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(shown(main), "1:kept");
    }
}

TEST_F(LogWindowTest, PrintRunsThePrinterSetUpAndPrintsIntoTheChosenFile) {
    WMain main;
    main.sendCommand(resid::kCmdProjectGenerationLog);
    bAppInfo().fLogMsg("printed", bInt(0));
    const std::string target = folder_ + "/log.pdf";
    std::vector<zModalRun::Kind> kinds;
    {
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            kinds.push_back(run.kind);
            if (run.kind == zModalRun::Kind::printSetup) {
                run.path = target;
                return zModalRun::confirm;
            }
            // Other dialogs are answered too, so an unexpected message ends up in kinds and fails
            // the comparison instead of waiting for a user.
            return 1;
        });
        EXPECT_EQ(main.aLogWindow()->sendCommand(resid::kCmdLogPrint), 0);
    }
    EXPECT_EQ(kinds, std::vector<zModalRun::Kind>{zModalRun::Kind::printSetup});
    EXPECT_EQ(zKitTest::pdfPages(fileContents(target)), 1);
}
