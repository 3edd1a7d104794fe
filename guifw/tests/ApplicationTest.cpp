// The GUI application object on the offscreen platform: the geometry check and the progress
// dialog's place, progress runs, the status line and its fallback to the log, the message
// buffer, and editing and browsing files with fake programs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakePrograms.h"
#include "bzApp.h"
#include "bzProgressIndicator.h"
#include "bzpProgressPane.h"
#include "files/bFile.h"
#include "resourceIds.h"
#include "zApp.h"
#include "zKitTest.h"
#include "zStatusLineEZ.h"

namespace {

// The application object with the log it writes kept.
class LoggingApp : public bzApp {
  public:
    // The cast gives the null pointer a type, which picks the constructor that takes a bpOption
    // pointer.
    LoggingApp()
        : bzApp("Velmora", "Pagesmith", "7.0.4", "", static_cast<const bpOption*>(nullptr), true,
                false) {}
    // The base method is not called, so messages end up in `logged` alone, in the order they came,
    // with the text copied out of `msg`.
    void fLogMsg(const bString& msg, const bInt& level) override {
        logged.emplace_back(msg.data(), level.aValue());
    }
    std::vector<std::pair<std::string, int>> logged;
};

// The result of fGetOption is ignored: if it leaves the value alone, -999 comes back, which equals
// none of the expected numbers.
int option(const bApp& app, const char* name) {
    bInt value(-999);
    app.fGetOption(name, value);
    return value.aValue();
}

// QWidget::cursor() gives the parent's cursor when the widget has none of its own, so WA_SetCursor
// is tested first: only a cursor set on this very window counts.
bool hasWatch(const zWindow* window) {
    const QWidget* widget = zKitTest::widget(window);
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::WaitCursor;
}

}  // namespace

TEST(bzApp, ChecksTheStoredGeometryAgainstTheScreen) {
    // The rows sit on both sides of each limit. With 1280 by 1024, x 1249 and y 993 stay, while x
    // 1250 or y 994 sends both coordinates to 50. Width 49 becomes 600 and 50 stays; height 50
    // becomes 768, three quarters of 1024, and 51 stays. Small negative positions such as -20 are
    // kept.
    struct Case {
        int x, y, w, h;
        int cx, cy, cw, ch;
    };
    // A 1280 by 1024 screen.
    const Case cases[] = {
        {0, 1250, 49, 50, 50, 50, 600, 768},
        {1249, -20, 50, 51, 1249, -20, 50, 51},
        {1250, 0, 600, 400, 50, 50, 600, 400},
        {1280 - 31, 1024 - 31, 600, 400, 1249, 993, 600, 400},
        {1280 - 30, 1024 - 30, 600, 400, 50, 50, 600, 400},
        {-20, -1, -5, -5, -20, -1, 600, 768},
    };
    for (const Case& c : cases) {
        // sfCheckGeometry writes its corrections through its arguments, so it works on copies and
        // the failure text can still print the row's own input.
        int x = c.x, y = c.y, w = c.w, h = c.h;
        bzApp::sfCheckGeometry(zDimension{1280, 1024}, x, y, w, h);
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.cx, c.cy, c.cw, c.ch}))
            << c.x << " " << c.y << " " << c.w << " " << c.h;
    }

    // All four are written back at construction, changed or not.
    LoggingApp built;
    const zDimension screen = app->screenSize();
    // These are the same replacement values as in the table, worked out for the real screen; the
    // height is cut to a whole number as the cast here does.
    EXPECT_EQ(option(built, "x"), 50);
    EXPECT_EQ(option(built, "y"), 50);
    EXPECT_EQ(option(built, "w"), 600);
    EXPECT_EQ(option(built, "h"), static_cast<int>(screen.height * 0.75));
    bFile folder;
    EXPECT_TRUE(built.fGetOption("savedir", folder));
    EXPECT_TRUE(built.fGetOption("opendir", folder));
}

TEST(bzApp, PlacesTheProgressDialogOverTheMainWindow) {
    // The dialog is centred on the main window, then held back by lower bounds. In the first row
    // the centre is (400, 300), so a 200 by 500 dialog would go to (300, 50), but its top is put
    // at 110, 10 below the window's own. In the fourth row centring gives (-250, -175), and both
    // become 5.
    struct Case {
        zRect main;
        zDimension dialog;
        zPoint at;
    };
    const Case cases[] = {
        {{100, 100, 700, 500}, {200, 500}, {300, 110}},
        {{100, 100, 700, 500}, {200, 100}, {300, 250}},
        {{0, 0, 100, 80}, {300, 60}, {5, 10}},
        {{-400, -300, 0, 0}, {100, 50}, {5, 5}},
        {{0, 0, 101, 101}, {51, 51}, {25, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bzApp::sfProgressPlace(c.main, c.dialog), c.at)
            << c.main.left << " " << c.main.top << " " << c.dialog.width << "x" << c.dialog.height;
    }
}

TEST(bzApp, NestedRunsShowAndPlaceTheDialogOnce) {
    LoggingApp gui;
    zWindow main(nullptr);
    main.move(zRect{100, 100, 700, 500});
    // The main window is made the root because the dialog is placed over it and the wait cursor is
    // expected on it as well.
    app->setRootWindow(&main);
    main.show();
    bzProgressIndicator* progress = gui.fGetProgressIndicator();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());

    // Taken before the run starts, because the place expected below is worked out from the size
    // the dialog has while still hidden.
    const zRect hidden = progress->exterior();
    gui.fStartProgress(2);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(hasWatch(&main));
    EXPECT_TRUE(hasWatch(progress));
    EXPECT_EQ(progress->aBar()->value(), 0);
    const zRect placed = progress->exterior();
    EXPECT_EQ((zPoint{placed.left, placed.top}),
              bzApp::sfProgressPlace(main.exterior(), zDimension{hidden.width(), hidden.height()}));

    // Moved by hand to a spot that centring would not give, so a second placement by the inner run
    // would show.
    progress->move(1, 1);
    gui.fStartProgress(4);
    EXPECT_EQ(progress->exterior().left, 1) << "an inner run does not move the dialog";
    gui.fSetProgress(250);
    EXPECT_EQ(progress->aBar()->value(), 250) << "handed over unchanged";
    // This ends only the inner run: the dialog stays up and the bar goes from the 250 set above to
    // the application's own percentage.
    gui.fEndProgress();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->aBar()->value(), gui.aPercent());
    // The outermost end is the one that hides the dialog, leaves the bar at 100 and takes the wait
    // cursor off both windows.
    gui.fEndProgress();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->aBar()->value(), 100);
    EXPECT_FALSE(hasWatch(&main));
    EXPECT_FALSE(hasWatch(progress));

    // An end with no run open closes all the same.
    progress->showBlocking();
    main.setCursor(nullptr);
    // This matched pair leaves no run open. The dialog is then shown by hand, so that the next
    // fEndProgress is the surplus one.
    gui.fStartProgress(1);
    gui.fEndProgress();
    progress->show();
    gui.fEndProgress();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(hasWatch(&main));
    EXPECT_FALSE(hasWatch(progress));
    // `main` is destroyed when the test returns, so the application must not keep it as its root
    // window.
    app->setRootWindow(nullptr);
}

TEST(bzApp, ShowsStatusTextsOnTheStatusLineOrLogsThem) {
    LoggingApp gui;
    gui.fStartStatus("Scanning");
    gui.fEndStatus();
    EXPECT_EQ(gui.logged, (std::vector<std::pair<std::string, int>>{{"Scanning", 0}}))
        << "logged once, at level 0; the end logs nothing";

    zWindow frame(nullptr);
    zStatusLineEZ line(&frame);
    gui.fSetStatusLine(&line);
    // Texts nest: each start covers the one before, and each end brings the previous text back,
    // until the last end leaves the field empty.
    gui.fStartStatus("Scanning");
    EXPECT_EQ(line.fieldText(0), "Scanning");
    gui.fStartStatus("Converting");
    EXPECT_EQ(line.fieldText(0), "Converting");
    gui.fEndStatus();
    EXPECT_EQ(line.fieldText(0), "Scanning");
    gui.fEndStatus();
    EXPECT_EQ(line.fieldText(0), "");
    // The one entry is from before the line was set; with a status line in place nothing more is
    // logged.
    EXPECT_EQ(gui.logged.size(), 1u);
    // `line` is destroyed before `gui`, so the pointer is taken back while both still exist.
    gui.fSetStatusLine(nullptr);
}

TEST(bzApp, LoadsStringsIntoTheSharedMessageBuffer) {
    LoggingApp gui;
    // `text` refers to the shared buffer and is no copy. The later calls change what it reads, so
    // a caller who needs a text for longer has to copy it.
    const bString& text = gui.fLoadString(resid::kStrCancel);
    EXPECT_EQ(text, "Cancel");
    gui.fGenMessage(resid::kMsgFileNotFound, "x");
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test;
    // whatever follows in the message is left open.
    EXPECT_EQ(
        std::string(text.data()).rfind("The application was unable to locate the file\nx.\n", 0),
        0u)
        << text.data();
    gui.fLoadString(999999);
    EXPECT_EQ(text, "") << "an id the table lacks";
    EXPECT_TRUE(gui.fUpdateContinue("ignored"));
}

TEST(bzApp, AboutAndSplash) {
    LoggingApp noSplash;
    EXPECT_EQ(noSplash.aAboutDialog(), nullptr);
    // With no about dialog there is nothing to show or hide, and the test passes when both calls
    // simply return.
    noSplash.showAbout();
    noSplash.hideAbout();
}

namespace {

class bzAppPrograms : public fakeprog::FakeProgramTest {
  protected:
    void SetUp() override {
        fakeprog::FakeProgramTest::SetUp();
        // The optional tells an unset EDITOR from an empty one, so TearDown can restore either
        // state exactly.
        if (const char* editor = std::getenv("EDITOR")) {
            editor_ = editor;
        }
    }
    void TearDown() override {
        if (editor_) {
            setenv("EDITOR", editor_->c_str(), 1);
        } else {
            unsetenv("EDITOR");
        }
        fakeprog::FakeProgramTest::TearDown();
    }
    // A file whose name the shell would read as several words and references.
    std::string awkwardFile() {
        const std::string folder = path("e");
        std::filesystem::create_directory(folder);
        // The name holds a space, a dollar sign, a single quote and a double quote; it reaches the
        // program whole only if it is passed as one argument.
        const std::string file = folder + "/a b$'c\".txt";
        std::ofstream(file) << "text\n";
        return file;
    }
    std::optional<std::string> editor_;
};

}  // namespace

TEST_F(bzAppPrograms, EditsAFileWithTheUsersEditor) {
    LoggingApp gui;
    const std::string file = awkwardFile();
    const std::string log = path("editor.log");
    const std::string fake = path("fake editor");
    fakeprog::writeScript(fake, fakeprog::logRunText(log));
    bString error;

    // The editor's path has a space in it, so it is quoted inside the variable. The value must
    // split into the program and `--wait`, with the file added as the last argument.
    setenv("EDITOR", ("\"" + fake + "\" --wait").c_str(), 1);
    {
        fakeprog::PathScope scope(bin);
        EXPECT_TRUE(gui.fEditFile(bFile(bPathType::eUNIX, file.c_str(), ""), error))
            << error.data();
    }
    // The editor may still be running when fEditFile returns, so the log is waited for before it
    // is compared.
    EXPECT_EQ(fakeprog::awaitRuns(log, 1), (fakeprog::Runs{{"--wait", file}}));

    const std::string xtermLog = path("xterm.log");
    fakeprog::writeScript(bin + "/xterm", fakeprog::logRunText(xtermLog));
    // An empty EDITOR counts as no choice, and the file is opened with vi in an xterm.
    setenv("EDITOR", "", 1);
    {
        fakeprog::PathScope scope(bin);
        EXPECT_TRUE(gui.fEditFile(bFile(bPathType::eUNIX, file.c_str(), ""), error))
            << error.data();
    }
    EXPECT_EQ(fakeprog::awaitRuns(xtermLog, 1), (fakeprog::Runs{{"-e", "vi", file}}));

    // With no EDITOR and a search folder without programs, the xterm fallback cannot start either,
    // and the message names xterm.
    unsetenv("EDITOR");
    const std::string empty = path("empty");
    std::filesystem::create_directory(empty);
    {
        fakeprog::PathScope scope(empty);
        EXPECT_FALSE(gui.fEditFile(bFile(bPathType::eUNIX, file.c_str(), ""), error));
    }
    EXPECT_EQ(error, gui.fGenMessage(6000, "xterm"));

    EXPECT_FALSE(gui.fEditFile(bFile(bPathType::eUNIX, path("missing.txt").c_str(), ""), error));
    EXPECT_EQ(error, "The application was unable to locate\nthe requested file.");
}

TEST_F(bzAppPrograms, BrowsesURLsAndFilesInTheDefaultBrowser) {
    if (fakeprog::absoluteBrowserInstalled()) {
        GTEST_SKIP() << "a browser the client looks for by absolute path is installed";
    }
    LoggingApp gui;
    bString error;
    {
        fakeprog::PathScope scope(bin);
        EXPECT_FALSE(gui.fBrowseURL("http://example.com/", error));
    }
    EXPECT_EQ(error, "No web browser could be found.");

    EXPECT_FALSE(gui.fBrowseFile(bFile(bPathType::eUNIX, path("missing.html").c_str(), ""), error));
    EXPECT_EQ(error, "The application was unable to locate\nthe requested file.");

    // A browser installed while the program runs is found on the next call.
    const std::string log = path("browser.log");
    // The fake browser is expected to run three times: for the version probe, for the remote
    // control, which fails, and for a plain start with the URL.
    fakeprog::writeFakeBrowser(bin + "/netscape", log, 0, 1);
    const std::string page = path("page one.html");
    std::ofstream(page) << "<p>\n";
    {
        fakeprog::PathScope scope(bin);
        EXPECT_TRUE(gui.fBrowseFile(bFile(bPathType::eUNIX, page.c_str(), ""), error))
            << error.data();
    }
    const fakeprog::Runs runs = fakeprog::settledRuns(log, 3);
    // An assertion rather than an expectation, since the lines below index into `runs`.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"-version"}));
    ASSERT_EQ(runs[2].size(), 1u) << "started on the URL after the remote control failed";
    EXPECT_EQ(runs[2][0].rfind("file:", 0), 0u) << runs[2][0];
    EXPECT_NE(runs[2][0].find("page%20one.html"), std::string::npos) << runs[2][0];

    // A browser that answers the probe and is gone when the URL is to be shown.
    fakeprog::writeScript(bin + "/netscape",
                          "[ \"$1\" = -version ] && /bin/rm -f \"$0\"\nexit 0\n");
    {
        // The script deletes itself when asked for its version and still exits with 0. The probe
        // therefore succeeds, and the start that follows finds no program, which gives a different
        // message from having found no browser at all.
        fakeprog::PathScope scope(bin);
        EXPECT_FALSE(gui.fBrowseURL("http://example.com/", error));
    }
    EXPECT_EQ(error, "The web browser could not be started.");
}
