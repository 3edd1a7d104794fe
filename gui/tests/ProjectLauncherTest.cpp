// The project launcher on the offscreen platform: the templates found under the template
// folder, their descriptions by language, the recent projects (missing ones dropped from the
// list and the stored option), the choice the caller reads, and Browse through the modal
// handler.
#include "DProjectLauncher.h"
#include "MainWindowFixture.h"
#include "zEditLine.h"
#include "zListBox.h"

namespace {

// Gives a test its own scratch folder and puts LANG back afterwards. The launcher takes its input
// from the store, so a test first writes files and stores options, then builds a WMain, and the
// launcher last.
class ProjectLauncherTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        folder_ = (std::filesystem::temp_directory_path() / "launcher.XXXXXX").string();
        // mkdtemp overwrites the six X's in the string itself, so folder_ holds the real folder
        // name only after this call.
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        const char* lang = std::getenv("LANG");
        // An unset LANG and an empty one are kept apart, because TearDown has to unset the
        // variable in the first case and set it in the second. The value is copied, since a later
        // setenv may invalidate the pointer from getenv.
        hadLang_ = lang != nullptr;
        savedLang_ = hadLang_ ? lang : "";
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed removal cannot keep LANG
        // from being restored below.
        std::filesystem::remove_all(folder_, ignored);
        if (hadLang_) {
            setenv("LANG", savedLang_.c_str(), 1);
        } else {
            unsetenv("LANG");
        }
        MainWindowTest::TearDown();
    }

    // Writes `bytes` into the file at `relative` below the test folder, making its folders.
    std::string fWrite(const std::string& relative, const std::string& bytes = "t") const {
        const std::filesystem::path path = std::filesystem::path(folder_) / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the path is returned. Binary mode keeps bytes such as "\r\n" as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string fPath(const std::string& relative) const { return folder_ + "/" + relative; }
    static bFile fFile(const std::string& path) {
        return bFile(bPathType::eNative, bString(path.c_str()), bString());
    }
    // Stores the template folder (below the test folder), the template name and the language.
    void fStoreTemplates(const std::string& dir, const char* templateDef = "Sample",
                         const char* language = "system") const {
        // fStore is given the addresses of these three values, so they are named locals that live
        // until it returns.
        const bFile templateDir = fFile(fPath(dir));
        const bString def(templateDef);
        const bString lang(language);
        fStore({{"templatedir", &templateDir}, {"templatedef", &def}, {"langpref", &lang}});
    }

    std::string folder_;

  private:
    bool hadLang_ = false;
    std::string savedLang_;
};

// The rows of a combo box or list as file text, the selected one marked with "*".
std::vector<std::string> rows(const zListControl& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) {
        // With no row selected no text gets a star, so one comparison checks both the rows and the
        // selection.
        texts.push_back((list.selection() == i ? "*" : "") +
                        std::string(list.fileTextAt(i).view()));
    }
    return texts;
}

// A user's choice of row `row`: the kit selects it, then notifies.
void choose(zListControl* list, int row) {
    list->selection(row);
    list->notify(zNotifyEvt::selChange);
}

std::string description(const DProjectLauncher& launcher) {
    return std::string(launcher.aDescriptionBox()->text().view());
}

bSlistbFile storedRecent() {
    bSlistbFile recent;
    bAppInfo().fGetOption("recentlyset", recent);
    return recent;
}

}  // namespace

// Web.bak.vdt is left out but Old.BAK.vdt is listed: the backup ending is matched with its case.
// The folder d.vdt gives no row of its own, only the templates inside it.
TEST_F(ProjectLauncherTest, OffersEveryTemplateBelowTheFolderButBackupsAndFolders) {
    fWrite("T/a/Web.vdt");
    fWrite("T/a/Web.bak.vdt");
    fWrite("T/b/readme.txt");
    fWrite("T/c/Zeta.vdt");
    // A folder named like a template is walked into, and the backup rule holds at any depth.
    fWrite("T/d.vdt/e/Alpha.vdt");
    fWrite("T/d.vdt/e/Old.BAK.vdt");
    fStoreTemplates("T", "Zeta");
    WMain main;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));

    EXPECT_EQ(launcher.text(), "Project Launcher");
    EXPECT_TRUE(launcher.isVisible());
    // The vector's order is the byte order of the paths, whatever order the walk found them.
    EXPECT_EQ(rows(*launcher.aTemplateCombo()),
              (std::vector<std::string>{"Web", "*Zeta", "Alpha", "Old.BAK"}));
    ASSERT_EQ(launcher.aTemplates().entries(), 4u);
    EXPECT_EQ(rows(*launcher.aRecentList()), (std::vector<std::string>{"Browse for File..."}))
        << "no row selected";
    EXPECT_EQ(launcher.aCheckedRadio(), DProjectLauncher::newProjectRadio);
    EXPECT_EQ(launcher.fTemplateOrFilename().aAbsPath(), fPath("T/c/Zeta.vdt").c_str());
    EXPECT_FALSE(launcher.fBrowseForFile());
    bString def;
    main.fGetOption("templatedef", def);
    EXPECT_EQ(def, "Zeta");
}

TEST_F(ProjectLauncherTest, AnUnknownTemplateNameSelectsTheFirstRowAndStoresItsName) {
    fWrite("T/Web.vdt");
    fWrite("T/Book.vdt");
    fStoreTemplates("T", "Gone");
    WMain main;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    // Neither row is called Gone, so row 0 is taken. Book is that row although it was written
    // second, because the rows are sorted.
    EXPECT_EQ(rows(*launcher.aTemplateCombo()), (std::vector<std::string>{"*Book", "Web"}));
    bString def;
    main.fGetOption("templatedef", def);
    EXPECT_EQ(def, "Book") << "the selection is stored in memory";
    choose(launcher.aTemplateCombo(), 1);
    main.fGetOption("templatedef", def);
    EXPECT_EQ(def, "Web");
}

TEST_F(ProjectLauncherTest, AMissingOrEmptyTemplateFolderOffersNothing) {
    // "none" is not created at all, while "empty" exists without a template in it; both have to
    // give the same result.
    for (const char* dir : {"none", "empty"}) {
        std::filesystem::create_directories(fPath("empty"));
        fStoreTemplates(dir);
        WMain main;
        DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
        EXPECT_EQ(launcher.aTemplateCombo()->count(), 0) << dir;
        EXPECT_EQ(description(launcher), "") << dir;
        EXPECT_EQ(launcher.aCheckedRadio(), DProjectLauncher::newProjectRadio) << dir;
        // The new-project choice stays checked although there is no template, so a caller can get
        // a null file together with no request to browse.
        EXPECT_TRUE(launcher.fTemplateOrFilename().aAbsPath().isNull()) << dir;
        EXPECT_FALSE(launcher.fBrowseForFile()) << dir;
    }
}

TEST_F(ProjectLauncherTest, TheDescriptionComesInTheInterfaceLanguageOrElseNeutral) {
    // LANG counts only where langpref is "system"; the other rows set it to "C". FRENCH is cut to
    // two letters with its case ignored and finds readme.fr.txt. The last row shows that a
    // description in some other language is not used as a fallback.
    const struct {
        const char* langpref;
        const char* lang;
        std::vector<const char*> files;
        const char* shown;
    } cases[] = {
        // "German" is cut to "ge", which is no installed language: English, then neutral.
        {"German", "C", {"readme.txt", "readme.de.txt"}, "readme.txt"},
        {"German", "C", {"readme.txt", "readme.en.txt"}, "readme.en.txt"},
        {"system", "ja_JP.eucJP", {"readme.txt", "readme.ja.txt"}, "readme.ja.txt"},
        {"FRENCH", "C", {"readme.txt", "readme.fr.txt"}, "readme.fr.txt"},
        {"system", "fr_FR", {"readme.txt"}, "readme.txt"},
        {"de", "C", {"readme.fr.txt"}, ""},
    };
    for (const auto& c : cases) {
        // Files of the round before must go: the readme.fr.txt of the FRENCH round would otherwise
        // be found in the fr_FR round, which expects the neutral text.
        std::filesystem::remove_all(fPath("T"));
        fWrite("T/Web/Web.vdt");
        for (const char* file : c.files) {
            // Each file holds its own name, so the text in the box tells which file was chosen.
            fWrite(std::string("T/Web/Support/") + file, file);
        }
        fStoreTemplates("T", "Web", c.langpref);
        setenv("LANG", c.lang, 1);
        WMain main;
        DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
        EXPECT_EQ(description(launcher), c.shown) << c.langpref << " " << c.lang;
    }
}

TEST_F(ProjectLauncherTest, TheDescriptionIsCutAndItsLineEndingsNormalised) {
    fWrite("T/A/A.vdt");
    fWrite("T/A/Support/readme.txt", "one\r\ntwo\rthree\n\xE4");
    std::string long_(20000, 'x');
    // Marks the last byte that is kept. Indexes 0 to 16191 make 16192 bytes, so a cut one byte
    // earlier or later would end in 'x'.
    long_[16191] = 'y';
    fWrite("T/B/B.vdt");
    fWrite("T/B/Support/readme.txt", long_);
    fWrite("T/C/C.vdt");
    // A folder under the description's name: the path exists but cannot be read as a file.
    std::filesystem::create_directories(fPath("T/C/Support/readme.txt"));
    fStoreTemplates("T", "A");
    WMain main;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    // "\r\n" becomes one "\n" and a lone "\r" becomes one too, while the byte E4 passes through
    // unchanged.
    EXPECT_EQ(description(launcher), "one\ntwo\nthree\n\xE4") << "display text, as it is stored";

    choose(launcher.aTemplateCombo(), 1);
    const std::string shown = description(launcher);
    EXPECT_EQ(shown.size(), 16192u);
    EXPECT_EQ(shown.back(), 'y');

    // A description that cannot be read leaves the box empty.
    choose(launcher.aTemplateCombo(), 2);
    // Project B's long text was in the box just before, so this also shows that old text is
    // cleared and not left standing.
    EXPECT_EQ(description(launcher), "");
}

TEST_F(ProjectLauncherTest, MissingRecentProjectsLeaveTheListTheMembersAndTheStore) {
    const std::string x = fWrite("P/x.vdt");
    const std::string z = fWrite("P/z.vdt");
    bSlistbFile recent;
    // y.vdt is named but not written, and it lies between two files that exist, so dropping it
    // moves z up by one.
    for (const std::string& path : {x, fPath("P/y.vdt"), z}) {
        recent.fInsert(fFile(path));
    }
    fStore({{"recentlyset", &recent}});
    WMain main;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));

    // Row 0 is the browse entry, so the project at index i is shown in row i + 1.
    EXPECT_EQ(rows(*launcher.aRecentList()),
              (std::vector<std::string>{"Browse for File...", x, z}));
    EXPECT_EQ(launcher.aRecentProjects().entries(), 2u);
    EXPECT_EQ(storedRecent().entries(), 2u);
    // storedRecent asks the running application; fNextRun shows what has reached the store while
    // that application still runs.
    EXPECT_EQ(fNextRun()->fGetOption("recentlyset", recent), true);
    ASSERT_EQ(recent.entries(), 2u) << "the store was written at once";
    EXPECT_EQ(recent.fFileAt(1).aAbsPath(), z.c_str());

    // Row 2 is the project it shows.
    choose(launcher.aRecentList(), 2);
    EXPECT_EQ(launcher.aCheckedRadio(), DProjectLauncher::existingProjectRadio);
    EXPECT_FALSE(launcher.fBrowseForFile());
    // Row 2 stands for index 1, which is z only because y also left the member list. Had it stayed
    // there, the row would give y.
    EXPECT_EQ(launcher.fTemplateOrFilename().aAbsPath(), z.c_str());
    choose(launcher.aRecentList(), 0);
    EXPECT_TRUE(launcher.fBrowseForFile());
    // The browse row does not clear the earlier file, so a caller has to ask fBrowseForFile before
    // it uses this path.
    EXPECT_EQ(launcher.fTemplateOrFilename().aAbsPath(), z.c_str()) << "the file chosen before";
}

TEST_F(ProjectLauncherTest, ALongRecentPathShowsShortened) {
    const std::string deep = fWrite("projects/manuals/2026/release/guide.vdt");
    bSlistbFile recent;
    recent.fInsert(fFile(deep));
    fStore({{"recentlyset", &recent}});
    WMain main;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    const std::string shown(launcher.aRecentList()->fileTextAt(1).view());
    // The scratch folder's name changes from run to run, so the test checks that the text is
    // shorter and keeps the file name, not the exact wording.
    EXPECT_LT(shown.size(), deep.size());
    EXPECT_NE(shown.find(".../guide.vdt"), std::string::npos) << shown;
}

TEST_F(ProjectLauncherTest, DoubleClickAcceptsAnySelectedRowAndTheLastChoiceWins) {
    fWrite("T/Web.vdt");
    fStoreTemplates("T", "Web");
    WMain main;
    {
        DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
        launcher.aRecentList()->notify(zNotifyEvt::doubleClick);
        EXPECT_FALSE(launcher.completed()) << "no row selected";
        launcher.aRecentList()->selection(0);
        // The row was selected without a selChange, so the double click itself has to take over
        // the row as the choice before it closes the dialog.
        launcher.aRecentList()->notify(zNotifyEvt::doubleClick);
        EXPECT_TRUE(launcher.completed());
        EXPECT_FALSE(launcher.isVisible());
        EXPECT_EQ(launcher.aRadioSelection(), DProjectLauncher::existingProjectRadio);
        EXPECT_TRUE(launcher.fBrowseForFile());
    }
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    choose(launcher.aRecentList(), 0);
    // Web is the only template and was already selected. Choosing it again still moves the choice
    // back from the recent list.
    choose(launcher.aTemplateCombo(), 0);
    EXPECT_EQ(launcher.aCheckedRadio(), DProjectLauncher::newProjectRadio) << "the template wins";
    EXPECT_FALSE(launcher.fBrowseForFile());
}

TEST_F(ProjectLauncherTest, BrowseSelectsAListedTemplateOrInsertsAnotherInItsSortedPlace) {
    fWrite("T/a/Alpha.vdt");
    fWrite("T/z/Zulu.vdt");
    fWrite("T/z/Support/readme.txt", "Zulu's");
    const std::string other = fWrite("T/c/New.vdt");
    fWrite("T/c/Support/readme.txt", "New's");
    fWrite("T/c/New.bak.vdt");
    // Only a/ and z/ are the template folder's: c/ is found by browsing.
    fStoreTemplates("T/a");
    WMain main;
    FileDialogAnswers dialogs;
    std::vector<zModalRun>& runs = dialogs.runs;
    std::string& answer = dialogs.answer;
    DProjectLauncher launcher(&main, zResId(DProjectLauncher::dialogId));
    EXPECT_EQ(rows(*launcher.aTemplateCombo()), (std::vector<std::string>{"*Alpha"}));

    // Cancelled: nothing changes, but the new-project choice is checked.
    choose(launcher.aRecentList(), 0);
    launcher.clickedBrowse(nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, zModalRun::Kind::fileOpen);
    EXPECT_EQ(runs[0].caption, "Select a Project or Template");
    EXPECT_EQ(runs[0].folder, fPath("T/a"));
    EXPECT_EQ(runs[0].pattern, "*.vdt");
    EXPECT_EQ(launcher.aCheckedRadio(), DProjectLauncher::newProjectRadio);
    EXPECT_EQ(rows(*launcher.aTemplateCombo()), (std::vector<std::string>{"*Alpha"}));

    const std::string zulu = fPath("T/z/Zulu.vdt");
    // Each row holds the answer given to the dialog, the selected row expected for it and its
    // description. A browsed template shows its full path without ".vdt", whereas one from the
    // template folder shows only its name.
    const std::string inserted[][3] = {
        {zulu, "*" + fPath("T/z/Zulu"), "Zulu's"},
        {other, "*" + fPath("T/c/New"), "New's"},
    };
    answer = zulu;
    launcher.clickedBrowse(nullptr);
    EXPECT_EQ(rows(*launcher.aTemplateCombo()),
              (std::vector<std::string>{"Alpha", inserted[0][1]}));
    EXPECT_EQ(description(launcher), inserted[0][2]);
    answer = other;
    launcher.clickedBrowse(nullptr);
    // New goes between the two because T/c/New.vdt sorts between T/a/Alpha.vdt and T/z/Zulu.vdt.
    // Zulu moves from row 1 to row 2 and the selection goes to the new row. New.bak.vdt beside it
    // is not picked up.
    EXPECT_EQ(rows(*launcher.aTemplateCombo()),
              (std::vector<std::string>{"Alpha", inserted[1][1], fPath("T/z/Zulu")}));
    EXPECT_EQ(description(launcher), inserted[1][2]);
    EXPECT_EQ(launcher.fTemplateOrFilename().aAbsPath(), other.c_str());

    // A listed one, found by another spelling of its path, is selected and not added again.
    answer = fPath("T/z/../a/Alpha.vdt");
    // The ".." step leads out of z and into a, so the answer names T/a/Alpha.vdt, which is row 0
    // already.
    launcher.clickedBrowse(nullptr);
    EXPECT_EQ(rows(*launcher.aTemplateCombo()),
              (std::vector<std::string>{"*Alpha", fPath("T/c/New"), fPath("T/z/Zulu")}));
    EXPECT_EQ(launcher.aTemplates().entries(), 3u);
    bString def;
    main.fGetOption("templatedef", def);
    EXPECT_EQ(def, "Alpha");
}
