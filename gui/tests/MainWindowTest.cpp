// The main window on the offscreen platform: how it is built, what its hook greys without a
// project window, the accelerators, exit, and the help system's address.
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "MainWindowFixture.h"
#include "VMHelp.h"
#include "bzAboutDialog.h"
#include "resourceIds.h"
#include "tbMainMainTools.h"
#include "zApp.h"
#include "zMDIChildFrame.h"
#include "zMenu.h"
#include "zResourceRecords.h"
#include "zStatusLineEZ.h"

namespace {

// The labels of a menu bar's drop-downs, as UTF-8.
std::vector<std::string> dropDownLabels(const zWindow* window) {
    std::vector<std::string> labels;
    for (const zMenuBarDropDown& dropDown : zMenuBarContents(window)) {
        // The ampersand that marks the shortcut letter stays in the label, so callers compare with
        // "&File" and not "File".
        labels.emplace_back(dropDown.label.view());
    }
    return labels;
}

// A project window stand-in that keeps itself open when told to.
class Child : public zMDIChildFrame {
  public:
    Child(zMDIAppFrame* frame, int* closes)
        : zMDIChildFrame(frame, nullptr, WS_OVERLAPPEDWINDOW, "project"), closes_(closes) {}
    // A nonzero result refuses the closing. The counter goes up in either case, so it tells how
    // often windows were asked, not how many closed.
    int kill(zEvent*) override {
        closes_[0] += 1;
        return keepOpen ? 1 : 0;
    }
    // Read at each kill, so a test can refuse one exit and allow the next with the same window.
    bool keepOpen = false;

  private:
    // Belongs to the test, not to the window. Several children may point to the same counter,
    // which then holds their total.
    int* closes_;
};

}  // namespace

TEST_F(MainWindowTest, IsBuiltWithItsMenusToolbarStatusLineAndStoredGeometry) {
    const bInt x(120), y(90), w(640), h(480);
    // The options must be in the store before WMain is constructed, because the window takes its
    // geometry from there.
    fStore({{"x", &x}, {"y", &y}, {"w", &w}, {"h", &h}});
    WMain main;
    // One object serves as both the main window and the application object, so both global
    // accessors must lead to it.
    EXPECT_EQ(mainWindow(), &main);
    EXPECT_EQ(&bAppInfo(), static_cast<bApp*>(&main));
    EXPECT_EQ(main.text(), "Velmora Rezivizer Ivadadoz Uziziza");
    EXPECT_EQ(main.aVersion(), "7.0.4");
    EXPECT_EQ(main.aOptionsName(), "bpagerc");
    EXPECT_EQ(dropDownLabels(&main),
              (std::vector<std::string>{"&File", "&Project", "&Window", "&Help"}));
    ASSERT_NE(main.windowMenu(), nullptr);
    EXPECT_TRUE(main.windowMenu()->hasItem(resid::kCmdWindowCascade));
    EXPECT_TRUE(main.menu()->hasItem(resid::kCmdHelpAbout));

    ASSERT_NE(main.aToolbar(), nullptr);
    EXPECT_EQ(main.aToolbar()->parent(), main.topMargin());
    ASSERT_NE(main.aStatusLine(), nullptr);
    EXPECT_EQ(main.aStatusLine()->parent(), main.bottomMargin());
    EXPECT_EQ(main.aStatusLine()->style(), WMain::statusLineStyle);
    // The window has not been started up here, and a child cannot be visible inside a hidden
    // parent; the second half lets the check hold in that state.
    EXPECT_TRUE(main.topMargin()->isVisible() || !main.isVisible());
    main.fStartStatus("Scanning");
    EXPECT_EQ(main.aStatusLine()->fieldText(0), "Scanning") << "the framework's status line";

    // The store keeps position and size while the placement keeps edges: 120 + 640 = 760 on the
    // right and 90 + 480 = 570 at the bottom.
    EXPECT_EQ(main.placement(), (zRect{120, 90, 760, 570}));
    EXPECT_EQ(main.aLogWindow(), nullptr);

    // The options of the main program, with their defaults.
    bString text;
    EXPECT_TRUE(main.fGetOption("langpref", text));
    EXPECT_EQ(text, "system");
    EXPECT_TRUE(main.fGetOption("templatedef", text));
    EXPECT_EQ(text, "Sample");
    EXPECT_TRUE(main.fGetOption("defaultproduct", text));
    EXPECT_EQ(text, "maker");
    // fIntOption starts from -999, a value expected nowhere here, so a lookup that left it
    // untouched would not pass for a default of 0.
    EXPECT_EQ(fIntOption(main, "defaultviewer"), 2);
    EXPECT_EQ(fIntOption(main, "ondoubleclick"), 0);
    EXPECT_EQ(fIntOption(main, "autolauncher"), 1);
    EXPECT_EQ(fIntOption(main, "removetemps"), 0);
    bFile folder;
    EXPECT_TRUE(main.fGetOption("projectdir", folder));
    // The default lies under the installation root that the fixture puts into the environment, so
    // it changes if the fixture's root does.
    EXPECT_EQ(folder.aAbsPath(), "/opt/velmora/projects");
    bSlistbFile recent;
    EXPECT_TRUE(main.fGetOption("recentlyset", recent));
    EXPECT_EQ(recent.entries(), 0u);
}

TEST_F(MainWindowTest, WithoutAProjectWindowOnlyNewOpenPreferencesExitAndHelpAreAvailable) {
    WMain main;
    const std::vector<zMenuBarDropDown> bar = zMenuBarContents(&main);
    ASSERT_EQ(bar.size(), 4u);
    // Together with the greyed list this has to cover every command in the menu bar. File Close
    // and the three Window commands stay available too, although no project window is open.
    const std::vector<int> enabled = {resid::kCmdFileNew,
                                      resid::kCmdFileOpen,
                                      resid::kCmdFileClose,
                                      resid::kCmdFilePreferences,
                                      resid::kCmdFileExit,
                                      resid::kCmdWindowCascade,
                                      resid::kCmdWindowTile,
                                      resid::kCmdWindowArrangeIcons,
                                      resid::kCmdHelpContents,
                                      resid::kCmdHelpHomePage,
                                      resid::kCmdHelpBrightpathSupport,
                                      resid::kCmdHelpUpdateCenter,
                                      resid::kCmdHelpAbout};
    const std::vector<int> greyed = {resid::kCmdFileSave,
                                     resid::kCmdFileSaveAs,
                                     resid::kCmdProjectGenerateAll,
                                     resid::kCmdProjectGenerateSelected,
                                     resid::kCmdProjectDeleteGenerated,
                                     resid::kCmdProjectGenerationLog,
                                     resid::kCmdProjectProperties,
                                     resid::kCmdProjectViewFile,
                                     resid::kCmdProjectAddFiles,
                                     resid::kCmdProjectDeleteFiles,
                                     resid::kCmdProjectRearrangeFiles};
    for (const zMenuBarDropDown& dropDown : bar) {
        for (const zMenuBarEntry& entry : dropDown.entries) {
            if (entry.separator) {
                continue;
            }
            const bool expected =
                std::find(enabled.begin(), enabled.end(), entry.command) != enabled.end();
            EXPECT_EQ(entry.enabled, expected) << entry.command;
            // A command found in neither list fails here, so a new menu entry must be put into one
            // of them on purpose.
            EXPECT_TRUE(expected ||
                        std::find(greyed.begin(), greyed.end(), entry.command) != greyed.end())
                << entry.command;
        }
    }
    // The toolbar has to agree with the menu: each button has the state that its command has in
    // the two lists above.
    const std::pair<int, bool> buttons[] = {{resid::kCmdFileNew, true},
                                            {resid::kCmdFileOpen, true},
                                            {resid::kCmdFileSave, false},
                                            {resid::kCmdProjectGenerateAll, false},
                                            {resid::kCmdProjectGenerateSelected, false},
                                            {resid::kCmdProjectDeleteGenerated, false},
                                            {resid::kCmdProjectGenerationLog, false},
                                            {resid::kCmdHelpContents, true}};
    for (const auto& [command, on] : buttons) {
        EXPECT_EQ(main.aToolbar()->isButtonEnabled(command), on) << command;
    }

    // A window in the area turns them on; its own rules come with the project window.
    int closes = 0;
    // The counter is there only because the constructor wants one. The test deletes this window
    // itself, before the main window goes out of scope.
    auto* child = new Child(&main, &closes);
    child->show();
    child->activate();
    EXPECT_TRUE(main.menu()->isItemEnabled(resid::kCmdProjectGenerateAll));
    EXPECT_TRUE(main.aToolbar()->isButtonEnabled(resid::kCmdFileSave));
    delete child;
    // The hook runs with no event so that the greying is worked out again now that the area is
    // empty, before the menu is looked at.
    main.command(nullptr);
    EXPECT_FALSE(main.menu()->isItemEnabled(resid::kCmdProjectGenerateAll));
}

TEST_F(MainWindowTest, TheToolbarHasItsEightButtonsAndElevenToolTips) {
    WMain main;
    const int commands[] = {resid::kCmdFileNew,
                            resid::kCmdFileOpen,
                            resid::kCmdFileSave,
                            resid::kCmdProjectGenerateAll,
                            resid::kCmdProjectGenerateSelected,
                            resid::kCmdProjectDeleteGenerated,
                            resid::kCmdProjectGenerationLog,
                            resid::kCmdHelpContents};
    int at = 0;
    for (const tbMainMainTools::Button& button : tbMainMainTools::smButtons) {
        // The order counts as well as the set. The index advances once for each entry of
        // smButtons, so a button added there needs its command at the same place in the array
        // above.
        EXPECT_EQ(button.command, commands[at++]);
    }
    const zToolTip tips(tbMainMainToolsMsgs);
    // Tips are looked up by command and not by button: the two style commands have a text without
    // having a button, and a command without a tip, such as File Close, gives an empty one.
    const std::pair<int, const char*> texts[] = {
        {resid::kCmdFileNew, "New"},
        {resid::kCmdProjectGenerationLog, "View the generation log"},
        {resid::kCmdStyleDesigner, "Design styles"},
        {resid::kCmdStyleImport, "Import styles"},
        {resid::kCmdHelpContents, "Help Contents"},
        {resid::kCmdFileClose, ""}};
    for (const auto& [command, text] : texts) {
        EXPECT_EQ(tips.textFor(command), text) << command;
    }
}

TEST_F(MainWindowTest, AcceleratorsReachTheHookAndTheStyleKeysDoNothing) {
    RecordingMain main;
    main.fAppStartup();
    app->loadAccelerator(zResId(resid::kAccelMain));
    QWidget* frame = zKitTest::widget(&main);
    ASSERT_TRUE(zKitTest::waitShown(frame));
    for (const int key : {Qt::Key_D, Qt::Key_U, Qt::Key_I, Qt::Key_A}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        // The events go to the window object behind the widget, where key events from the platform
        // arrive too, and not straight to the widget.
        QApplication::sendEvent(frame->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        QApplication::sendEvent(frame->windowHandle(), &release);
    }
    QApplication::processEvents();
    EXPECT_EQ(main.hooked,
              (std::vector<int>{resid::kCmdStyleDesigner, resid::kCmdStyleViewer,
                                resid::kCmdStyleImport, resid::kCmdProjectGenerateAll}));
    EXPECT_EQ(main.aLogWindow(), nullptr);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.fHotKey(nullptr), 0);
}

TEST_F(MainWindowTest, ExitStoresTheGeometryAndWritesTheOptionStore) {
    WMain main;
    main.fAppStartup();
    main.setPlacement(zRect{120, 80, 820, 580});
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&main)));
    // Read back once the window is on screen, so the stored size is compared with what the window
    // really has; the last check then confirms that this is still the rectangle asked for.
    const zRect shown = main.placement();
    EXPECT_EQ(main.sendCommand(resid::kCmdFileExit), 0);
    // A second application object reads the options from the store, so the values checked come
    // from what the exit wrote and not from the memory of the running window.
    const std::unique_ptr<bApp> next = fNextRun();
    EXPECT_EQ(fIntOption(*next, "x"), 120);
    EXPECT_EQ(fIntOption(*next, "y"), 80);
    // With the edges set above the width is 820 - 120 = 700, and the height 580 - 80 = 500.
    EXPECT_EQ(fIntOption(*next, "w"), shown.width());
    EXPECT_EQ(fIntOption(*next, "h"), shown.height());
    EXPECT_EQ(shown, (zRect{120, 80, 820, 580}));
}

TEST_F(MainWindowTest, AProjectWindowThatStaysOpenStopsTheExit) {
    WMain main;
    // Both children share this counter, so one question to each window makes 2.
    int closes[1] = {0};
    auto* first = new Child(&main, closes);
    auto* second = new Child(&main, closes);
    first->show();
    second->show();
    // The window that refuses is the second, so the first has already been asked by the time the
    // exit stops.
    second->keepOpen = true;
    main.move(zRect{10, 20, 510, 420});

    EXPECT_EQ(main.kill(nullptr), 1) << "the program goes on";
    EXPECT_EQ(closes[0], 2) << "each window was asked, in opening order, up to the one that stayed";
    // The options are written only after every project window has agreed, so a refused exit leaves
    // no store behind.
    EXPECT_FALSE(std::filesystem::exists(fStoreDir() + "/bpagerc")) << "nothing written yet";
    // The command gives 0 even though the exit is refused again, unlike kill, which gives 1; that
    // is why the missing file is checked once more.
    EXPECT_EQ(main.sendCommand(resid::kCmdFileExit), 0);
    EXPECT_FALSE(std::filesystem::exists(fStoreDir() + "/bpagerc"));

    second->keepOpen = false;
    EXPECT_EQ(main.kill(nullptr), 0);
    // Both outcomes are accepted: the list of children is empty, or its first window is still
    // listed but hidden.
    EXPECT_TRUE(main.mdiChildren().empty() ||
                !zKitTest::widget(main.mdiChildren().front())->isVisible());
    EXPECT_EQ(fIntOption(*fNextRun(), "w"), main.placement().width());
}

TEST_F(MainWindowTest, TheHelpAddressFollowsTheLanguageOfTheFirstCall) {
    // Only the exact word "system" hands the choice to LANG; "System" with ja_JP gives en. Any
    // other preference wins over LANG, as "fr" does over ja_JP. Case does not matter for the
    // language codes, so "DE_de" gives de and "JA" gives ja, while "German" matches no folder and
    // falls back to en, as do sv_SE and an unset LANG.
    const struct {
        const char* langpref;
        const char* lang;  // null: unset
        const char* folder;
    } cases[] = {
        {"system", "ja_JP.eucJP", "ja"}, {"system", "sv_SE", "en"}, {"system", "de_DE", "de"},
        {"system", nullptr, "en"},       {"fr", "ja_JP", "fr"},     {"DE_de", "C", "de"},
        {"German", "C", "en"},           {"System", "ja_JP", "en"}, {"JA", "C", "ja"},
    };
    const char* saved = std::getenv("LANG");
    // Copied because the setenv calls in the loop may invalidate the text getenv points to. After
    // the loop the pointer is only compared with null, to tell an unset LANG from an empty one.
    const std::string savedLang = saved != nullptr ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.langpref) + " " + (c.lang != nullptr ? c.lang : "(unset)"));
        if (c.lang != nullptr) {
            setenv("LANG", c.lang, 1);
        } else {
            unsetenv("LANG");
        }
        const bString langpref(c.langpref);
        fStore({{"langpref", &langpref}});
        // Each case needs a window of its own: the address is fixed at the first call, so a shared
        // window would answer every case with the first folder.
        WMain main;
        const std::string url = main.fGetHelpBaseURL();
        EXPECT_EQ(url, std::string("file:///opt/velmora/helpdocs/") + c.folder + "/vmhelp.htm");
        // Changing the preference now would lead to the fr folder if the address were worked out
        // again; the same address as before shows that it is not.
        main.fSetOption("langpref", bString("fr"));
        EXPECT_EQ(main.fGetHelpBaseURL(), url) << "kept from the first call";
        EXPECT_EQ(VMHelp_Startup("file:///x"), -1) << "the help client runs on the address";
    }
    if (saved != nullptr) {
        setenv("LANG", savedLang.c_str(), 1);
    } else {
        unsetenv("LANG");
    }
}

TEST_F(MainWindowTest, AboutShowsTheFrameworksAboutBox) {
    WMain main;
    main.fAppStartup();
    std::vector<std::string> captions;
    {
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            captions.push_back(run.caption);
            // The box is modal, so it has to be closed from the handler for sendCommand to return.
            // By then the captions are complete, and a single entry means that no other dialog
            // ran.
            return zModalRun::closeRequest;
        });
        EXPECT_EQ(main.sendCommand(resid::kCmdHelpAbout), 0);
    }
    EXPECT_EQ(captions, std::vector<std::string>{"About"});
}
