// The preferences dialog on the offscreen platform: the radio buttons and check boxes the
// options check, the folders it shows and reads back, Browse through the modal handler, and
// the Preferences command storing an accepted dialog in memory and nothing after Cancel.
#include <clocale>

#include "DPreferences.h"
#include "MainWindowFixture.h"
#include "ScratchFolder.h"
#include "files/bFile.h"
#include "resourceIds.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zRadioController.h"

namespace {

// Checks the preferences dialog in both directions: stored options set its controls, and its
// controls become options again. The tests put options in the store before they create WMain, then
// either build the dialog directly and read its results, or send the Preferences command and work
// the dialog from a modal handler while the command is running. A direct dialog shows how values
// are read and normalised; the command shows what reaches the application's options.
bFile folderValue(const std::string& path) {
    return bFile(bPathType::eNative, bString(path.c_str()), bString());
}

std::string folderOption(const bApp& app, const char* name) {
    bFile folder;
    app.fGetOption(name, folder);
    return std::string(folder.aAbsPath().view());
}

// The id must be that of a check box, as the cast result is used unchecked.
int checkOf(const DPreferences& dialog, int id) {
    return dynamic_cast<const zCheckBox*>(dialog.aControl(id))->check();
}

class PreferencesTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app->initIntPack();
    }
    // Stores the four numeric options and the two folders below the scratch folder.
    void fStoreOptions(int viewer, int click, int launcher, int removeTemps) const {
        // fStore is given addresses of these locals, which are valid only until this function
        // returns.
        const bInt values[] = {bInt(viewer), bInt(click), bInt(launcher), bInt(removeTemps)};
        const bFile projects = folderValue(folder / "projects");
        const bFile templates = folderValue(folder / "templates");
        fStore({{"defaultviewer", &values[0]},
                {"ondoubleclick", &values[1]},
                {"autolauncher", &values[2]},
                {"removetemps", &values[3]},
                {"projectdir", &projects},
                {"templatedir", &templates}});
    }

    ScratchFolder folder{"preferences"};
};

}  // namespace

TEST_F(PreferencesTest, TheOptionsCheckTheirButtonsAndAnyOtherValueTheFirst) {
    // The viewer radios start at 192 and the click radios at 195, and an option is the offset from
    // the first: viewer 2 gives 192 + 2 = 194. Values outside the group, such as 5, 7 or -1, fall
    // back to 192 and 195.
    const struct {
        int viewer;
        int click;
        int viewerRadio;
        int clickRadio;
    } kCases[] = {
        {0, 0, 192, 195}, {1, 1, 193, 196}, {2, 0, 194, 195}, {5, 7, 192, 195}, {-1, -1, 192, 195},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.viewer);
        fStoreOptions(row.viewer, row.click, 0, 3);
        // A new main window for each row, made after the options are stored, so that it starts
        // with that row's values.
        WMain main;
        DPreferences dialog(&main, zResId(DPreferences::dialogId));
        EXPECT_EQ(dialog.aViewRadio().checked(), row.viewerRadio);
        EXPECT_EQ(dialog.aClickRadio().checked(), row.clickRadio);
        // This radio is disabled even in the rows where it is the checked one.
        EXPECT_FALSE(dialog.aControl(DPreferences::windowsViewerRadio)->isEnabled());
        EXPECT_EQ(checkOf(dialog, DPreferences::launcherCheck), 0);
        EXPECT_EQ(checkOf(dialog, DPreferences::removeTempsCheck), 1) << "any non-zero value";
        EXPECT_EQ(dialog.aControl(DPreferences::projectDirEdit)->fileText(),
                  bString((folder / "projects").c_str()));
        EXPECT_EQ(dialog.aControl(DPreferences::templateDirEdit)->fileText(),
                  bString((folder / "templates").c_str()));
        dialog.endOk();
        // The results are read after endOk. An option out of range comes back normalised: viewer 5
        // checked radio 192, so the setting is now 0. In the same way the stored 3 for removing
        // temporary files comes back as 1.
        EXPECT_EQ(dialog.fViewSetting(), row.viewerRadio - DPreferences::windowsViewerRadio);
        EXPECT_EQ(dialog.fClickSetting(), row.clickRadio - DPreferences::viewOnClickRadio);
        EXPECT_EQ(dialog.aRemoveTemps(), 1);
    }
}

TEST_F(PreferencesTest, OkStoresTheSixValuesInMemoryAndCancelNothing) {
    // Viewer 5 is out of range on purpose: the dialog shows it as the first radio, so a cancel
    // that stored anything would turn the 5 into 0.
    fStoreOptions(5, 0, 1, 0);
    WMain main;
    // Cancel goes first, because both passes share one main window and accepting changes its
    // options.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            auto* dialog = dynamic_cast<DPreferences*>(run.window);
            if (dialog == nullptr) {
                return zModalRun::closeRequest;
            }
            dynamic_cast<zRadioButton*>(dialog->aControl(DPreferences::netscapeViewerRadio))
                ->check(true);
            dynamic_cast<zRadioButton*>(dialog->aControl(DPreferences::propertiesOnClickRadio))
                ->check(true);
            dynamic_cast<zCheckBox*>(dialog->aControl(DPreferences::launcherCheck))->check(false);
            dynamic_cast<zCheckBox*>(dialog->aControl(DPreferences::removeTempsCheck))->check(true);
            // A folder typed by hand is taken as it stands, whether or not it exists.
            dialog->aControl(DPreferences::projectDirEdit)->setFileText("/no/such/dir");
            dialog->aControl(DPreferences::templateDirEdit)->setFileText("/srv/templates");
            if (accept) {
                dialog->endOk();
            } else {
                dialog->endCancel();
            }
            // Both passes return the same 0, so it is endOk or endCancel that decides the outcome.
            return 0;
        });
        main.sendCommand(resid::kCmdFilePreferences);
        const auto expect = [&](const char* name, int cancelled, int accepted) {
            EXPECT_EQ(fIntOption(main, name), accept ? accepted : cancelled) << name;
        };
        expect("defaultviewer", 5, 2);
        expect("ondoubleclick", 0, 1);
        expect("autolauncher", 1, 0);
        expect("removetemps", 0, 1);
        EXPECT_EQ(folderOption(main, "projectdir"), accept ? "/no/such/dir" : folder / "projects");
        EXPECT_EQ(folderOption(main, "templatedir"),
                  accept ? "/srv/templates" : folder / "templates");
    }
    // Only in memory: the store is written at exit.
    EXPECT_EQ(fIntOption(*fNextRun(), "defaultviewer"), 5);
}

TEST_F(PreferencesTest, BrowseStartsAtTheTypedFolderAndOnlyAChosenFolderReplacesIt) {
    fStoreOptions(0, 0, 0, 0);
    std::filesystem::create_directories(folder / "chosen");
    std::filesystem::create_directories(folder / "typed");
    std::filesystem::create_directories(folder / "templates");
    WMain main;
    FileDialogAnswers dialogs;
    std::vector<zModalRun>& runs = dialogs.runs;
    std::string& answer = dialogs.answer;
    DPreferences dialog(&main, zResId(DPreferences::dialogId));
    zControl* projects = dialog.aControl(DPreferences::projectDirEdit);
    zControl* templates = dialog.aControl(DPreferences::templateDirEdit);
    // Differs from the stored project folder, so the chooser's start folder shows that the field
    // is used and not the option.
    projects->setFileText(bString((folder / "typed").c_str()));
    dialog.clickedBrowseProjectDir(nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, zModalRun::Kind::folder);
    EXPECT_EQ(runs[0].caption, "Select Project Directory");
    EXPECT_EQ(runs[0].folder, folder / "typed");
    EXPECT_EQ(projects->fileText(), bString((folder / "typed").c_str())) << "cancelled";

    answer = folder / "chosen";
    dialog.clickedBrowseTemplateDir(nullptr);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].caption, "Select Template Directory");
    EXPECT_EQ(runs[1].folder, folder / "templates");
    // A search limited to position 0 is a test for a prefix, so the field may hold something after
    // the folder's name, such as a closing separator.
    EXPECT_EQ(std::string(templates->fileText().view()).rfind(folder / "chosen", 0), 0u);
    dialog.endCancel();
    // The chosen folder was only in the dialog's field; ending with Cancel leaves the option
    // alone.
    EXPECT_EQ(folderOption(main, "templatedir"), folder / "templates");
}

TEST_F(PreferencesTest, FoldersKeepTheirBytesUnderAUtf8Locale) {
    // The text is copied because later setlocale calls may overwrite the buffer returned here.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "en_US.UTF-8") == nullptr) {
        GTEST_SKIP() << "the locale en_US.UTF-8 is not installed";
    }
    // The literal is split after \x9C because a hex escape takes in every hex digit that follows,
    // and the next letters, b and e, are such digits.
    const std::string named = folder /
                              "\xC3\x9C"
                              "bersicht \xE8\xB3\x87\xE6\x96\x99";
    const bFile projects = folderValue(named);
    fStore({{"projectdir", &projects}});
    {
        // The inner block ends the main window while the UTF-8 locale is still set; the old one is
        // restored after that.
        WMain main;
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            auto* dialog = dynamic_cast<DPreferences*>(run.window);
            auto* edit =
                qobject_cast<QLineEdit*>(zKitTest::control(dialog, DPreferences::projectDirEdit));
            EXPECT_EQ(edit->text().toStdString(), named) << "shown as the locale names it";
            dialog->endOk();
            return 0;
        });
        main.sendCommand(resid::kCmdFilePreferences);
        // The name has gone from the store to the widget and, through endOk, back to the option,
        // and must be the same byte for byte.
        EXPECT_EQ(folderOption(main, "projectdir"), named);
    }
    std::setlocale(LC_ALL, saved.c_str());
}
