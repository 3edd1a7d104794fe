// The new-project wizard on the offscreen platform, over a template of our own with the road's
// steps in place of the engine's (a scan that finds three paragraph formats and one character
// format): the pages as they are built, the name checks and the project folder of page 1, the
// chosen document of page 2, the mappings of page 3 and what Next, Back, Cancel and Finish do
// to the project. The free-space arithmetic is a table.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <clocale>
#include <cstdint>
#include <limits>

#include "DProjectWizard.h"
#include "DProjectWizardPage1.h"
#include "DProjectWizardPage2.h"
#include "DProjectWizardPage3.h"
#include "DProjectWizardPage4.h"
#include "DProjectWizardRoad.h"
#include "MainWindowFixture.h"
#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "charmaps/vdtCharMapSet.h"
#include "frameApp.h"
#include "frameTemplateDescription.h"
#include "resourceIds.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zMessage.h"
#include "zRadioController.h"
#include "zStaticText.h"
#include "zTabCtrl.h"

namespace {

using T = vdtFSToken;

// What the stand-in road's scan finds in every document, unmapped.
const std::vector<std::string> kParagraphFormats = {"Body", "Heading", "Title"};
const std::vector<std::string> kCharacterFormats = {"Emphasis"};

struct RoadState {
    std::vector<std::string> added;
    bool failScan = false;
};
// The function-local static is one object for the whole process, so it outlives each fixture.
// SetUp assigns a fresh RoadState, or a failScan set by one test would break the scans of the
// next.
RoadState& roadState() {
    static RoadState state;
    return state;
}

// A file named bad.mif cannot be added.
void fakeAdd(vdtFileSet& project, const bInt& row, const bFile& file, bool& failed, bString&) {
    // Only the basename is compared, so the folder does not matter. The flag is written on both
    // outcomes, and a refused file leaves the project as it was.
    failed = file.basename() == "bad.mif";
    if (!failed) {
        roadState().added.emplace_back(file.aAbsPath().view());
        project.fAddNormalDocument(row, file);
    }
}

// Each name goes in with an empty style, which is how this code writes "unmapped".
void addFormats(vdtMappings& mappings, T::Tokens category, const std::vector<std::string>& names) {
    bHashbStringbString found;
    for (const std::string& name : names) {
        found.fInsert(bString(name), bString());
    }
    mappings.fUpdateEntries(vdtFSToken(category), found, true);
}

// As a scan's reconciliation does: the formats found join the defaults row and the documents.
bool fakeScan(vdtFileSet& project, bString&) {
    for (int row = 0; row < project.Files().aRows(); ++row) {
        vdtMappings& mappings = project.Files().Data().fAt(row).Mappings();
        addFormats(mappings, T::eParagraphs, kParagraphFormats);
        addFormats(mappings, T::eCharacters, kCharacterFormats);
    }
    // The verdict comes after the loop, so a scan told to fail has still put its formats into
    // every row.
    return !roadState().failScan;
}

// Reads a template description into the project of `disk`, then puts it in force.
void describe(ProjectOnDisk& disk, const std::string& text) {
    frameTemplateDescription description;
    bString error;
    // A failed ASSERT returns from this helper only: fApply is skipped, but the calling test runs
    // on with a template that was never applied.
    ASSERT_TRUE(description.fRead(text, "template", disk.project(), error)) << error.view();
    description.fApply(disk.project());
}

// The template most tests start from.
constexpr const char* kTemplate =
    "style paragraph Body\n"
    "style paragraph Heading\n"
    "style character Strong\n"
    "charmap Western ISO-8859-1\n"
    "charmap Unicode UTF-8\n";

// The rows of page 3's table as "NAME|MAPPING".
std::vector<std::string> tableRows(const DProjectWizardPage3& page) {
    std::vector<std::string> rows;
    const zTableModel& model = page.aModel();
    // The table model counts rows and columns from 1, so the last row is rows() itself.
    for (int row = 1; row <= model.rows(); ++row) {
        rows.push_back(std::string(model.cell(1, row).view()) + "|" +
                       std::string(model.cell(2, row).view()));
    }
    return rows;
}

// Texts in list order from index 0, so a position in the result is the number that selection()
// takes or returns.
std::vector<std::string> comboTexts(const zListControl& combo) {
    std::vector<std::string> texts;
    for (int i = 0; i < combo.count(); ++i) {
        texts.emplace_back(combo.textAt(i).view());
    }
    return texts;
}

// The mapped style of a format in a document's table of a category; "?" when it has no row.
std::string mappingOf(const vdtFile& document, T::Tokens category, const std::string& name) {
    const vdtMappings_Entry* table = document.Mappings().fEntry(vdtFSToken(category));
    // fValue() takes no key and reads the entry that fLookup() has just found, so the lookup has
    // to come first. A format that has a row but no style gives "", which keeps it apart from the
    // "?" of a missing one.
    if (table->fRowOf(bString(name)) < 0 || !table->Hash().fLookup(bString(name))) {
        return "?";
    }
    return std::string(table->Hash().fValue().view());
}

// SetUp lays out a scratch folder with projects, documents and a template. A test may still change
// the template, then calls fOpen, and only after that may it use the page helpers, which
// dereference the wizard. The wizard works directly on the template's project object, so project()
// shows the template at first and the new project once page 1 has been passed.
class WizardTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so nothing is created
        // relative to an empty path.
        ASSERT_FALSE(folder.path().empty());
        // The kit's table and tab control, registered as start-up registers them.
        app->initIntPack();
        // sfSetRoad hands back the road that was in force, which TearDown puts back.
        road_ = DProjectWizardRoad::sfSetRoad({fakeAdd, fakeScan});
        roadState() = RoadState();
        std::filesystem::create_directories(folder / "projects");
        std::filesystem::create_directories(folder / "docs");
        for (const char* name : {"d.mif", "e.mif", "bad.mif"}) {
            std::ofstream(folder / ("docs/" + std::string(name))) << "<MIFFile 2019>\n";
        }
        tmpl = std::make_unique<ProjectOnDisk>(folder / "template");
        describe(*tmpl, kTemplate);
        // A support file for the template, so that a test can see it arrive in the new project's
        // folder.
        tmpl->touch("Support/site.css");
    }
    void TearDown() override {
        // Taken down in the reverse of the order in which fOpen builds them: the wizard was made
        // with the main window as parent and refers to the template's project, so it goes while
        // both still exist.
        wizard.reset();
        engine.reset();
        main.reset();
        DProjectWizardRoad::sfSetRoad(road_);
        // The handler captures this fixture, so it must not stay installed after the fixture is
        // gone.
        zApp::setModalHandler(nullptr);
        MainWindowTest::TearDown();
    }

    // The main window and the engine object as the program makes them, with "projectdir" at
    // `projectDir` (the test's projects folder when empty), then the wizard over the template.
    void fOpen(const std::string& projectDir = "") {
        const bFile dir(bPathType::eNative,
                        bString(projectDir.empty() ? folder / "projects" : projectDir),
                        bFile::directory);
        // Stored before the wizard is built, because page 1 fills its location edit from this
        // setting.
        fStore({{"projectdir", &dir}});
        main = std::make_unique<WMain>();
        engine = std::make_unique<frameApp>(vdtApp::eMainProgram);
        // Installed before the wizard exists, so even a message raised while it is being built is
        // recorded and answered and does not wait for a user.
        zApp::setModalHandler([this](zModalRun& run) { return fAnswer(run); });
        wizard = std::make_unique<DProjectWizard>(main.get(), tmpl->project());
    }
    // Plays the user for modal windows. Messages are recorded and answered, choosers return
    // answerPath, and every other kind is closed as if dismissed.
    int fAnswer(zModalRun& run) {
        if (run.kind == zModalRun::Kind::message) {
            messages.push_back(run.text);
            // Only the low four bits of the style are compared with yesNo, so flags in the higher
            // bits do not disturb the test. Any other button set is answered with OK.
            if ((run.style & 0xFu) != zMessage::yesNo) {
                return zMessage::ok;
            }
            return answerNo ? zMessage::no : zMessage::yes;
        }
        if (run.kind == zModalRun::Kind::fileOpen || run.kind == zModalRun::Kind::folder) {
            // An empty answerPath stands for a user who cancels the chooser.
            if (answerPath.empty()) {
                return zModalRun::closeRequest;
            }
            run.path = answerPath;
            return zModalRun::confirm;
        }
        return zModalRun::closeRequest;
    }

    // Looked up through tmpl on each call, since some tests replace the template. A reference kept
    // across such a replacement would dangle.
    vdtFileSet& project() { return tmpl->project(); }
    DProjectWizardPage1& page1() { return *wizard->aPage1(); }
    DProjectWizardPage3& page3() { return *wizard->aPage3(); }
    // Name and location typed, Next pressed.
    void fName(const std::string& name, const std::string& location) {
        // Whether the page lets go is left to the caller to check: a refused name or location
        // leaves the wizard on page 1.
        page1().aNameEdit()->setFileText(bString(name));
        page1().aLocationEdit()->setFileText(bString(location));
        wizard->next();
    }
    // Browse on page 2 answered with the document (cancelled when empty).
    void fChoose(const std::string& document) {
        // answerPath is set first because the chooser opens and is answered inside clickedBrowse.
        // It keeps its value afterwards, so a later chooser gets the same answer.
        answerPath = document.empty() ? std::string() : folder / ("docs/" + document);
        wizard->aPage2()->clickedBrowse(nullptr);
    }
    // Page 1 passed with the name Guide, then the document chosen and Next pressed.
    void fToMappings(const std::string& document = "d.mif") {
        fName("Guide", folder / "projects");
        // This ASSERT leaves only the helper, not the test, which is why callers check the current
        // page again before they touch page 3.
        ASSERT_EQ(wizard->currentPageId(), DProjectWizardPage2::pageId);
        fChoose(document);
        wizard->next();
    }
    // Rows `first` to `last` selected and combo entry `entry` chosen.
    void fMap(int first, int last, int entry) {
        // The selection is first column, last column, first row, last row, counted from 1. It has
        // to be in place before the notice below, which applies the combo entry to the selected
        // rows.
        page3().aTable()->setSelection({1, 2, first, last});
        page3().aCombo()->selection(entry);
        // The notice is sent by hand, in place of the one a user's choice would cause.
        page3().aCombo()->notify(zNotifyEvt::selChange);
    }
    std::vector<std::string> fDocuments() {
        std::vector<std::string> files;
        // Row 0 is the defaults row and no document, so an empty result means that the project
        // holds no documents.
        for (int row = 1; row < project().Files().aRows(); ++row) {
            files.emplace_back(project().Files().Data().fAt(row).FileInfo().basename().view());
        }
        return files;
    }

    // Declared first and so destroyed last: the template and the windows are gone before their
    // folder is.
    ScratchFolder folder{"wizard"};
    std::unique_ptr<ProjectOnDisk> tmpl;
    std::unique_ptr<WMain> main;
    std::unique_ptr<frameApp> engine;
    std::unique_ptr<DProjectWizard> wizard;
    std::vector<std::string> messages;
    // Yes/no questions are answered with yes unless a test sets this.
    bool answerNo = false;
    std::string answerPath;

  private:
    // The road found at SetUp, kept only to be restored.
    DProjectWizardRoad road_{};
};

}  // namespace

TEST(ProjectWizardFreeSpace, WholeMegabytesOfAnyRoom) {
    // The largest 64-bit count, used below as block count, block size and expected result: when
    // even the quotient does not fit, the answer stops at this value and does not wrap.
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // A megabyte is 1048576 bytes and parts of one are dropped: 255 blocks of 4096 are 1044480
    // bytes and give 0, while 256 blocks are exactly one megabyte and give 1.
    const struct {
        std::uint64_t blocks;
        std::uint64_t blockSize;
        std::uint64_t megabytes;
    } cases[] = {
        {786432, 4096, 3072},
        {std::uint64_t{1} << 40, 4096, 4294967296},
        {0, 4096, 0},
        {255, 4096, 0},
        {256, 4096, 1},
        // The product exceeds 64 bits and the quotient does not.
        {std::uint64_t{1} << 60, std::uint64_t{1} << 20, std::uint64_t{1} << 60},
        {most, most, most},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DProjectWizardPage1::sfFreeMegabytes(c.blocks, c.blockSize), c.megabytes)
            << c.blocks << " blocks of " << c.blockSize;
    }
    // The real resource text is used, so the test also covers its wording and the place of its
    // line break.
    const bString note =
        DProjectWizardPage1::sfFreeSpaceNote(zResId(resid::kStrFreeSpaceNote).loadStr(), 3072);
    EXPECT_NE(std::string(note.view())
                  .find("There is currently 3072MB free\nin the location you have chosen."),
              std::string::npos);
    // Only the number's placeholder is filled and a later %s stays as text. The value is 2 to the
    // power 32, one more than 32 bits can hold.
    EXPECT_EQ(DProjectWizardPage1::sfFreeSpaceNote("%dMB, not %s", 4294967296).view(),
              "4294967296MB, not %s");
}

TEST_F(WizardTest, BuildsItsFourPagesOverTheTemplate) {
    // Comes on top of the two sets of kTemplate, so the combo should list three. It must precede
    // fOpen, which builds the pages.
    describe(*tmpl, "charmap Japanese EUC-JP");
    bString systemCharset;
    {
        // The charset depends on the machine, so the engine is asked for it and no fixed name is
        // expected. The probe is destroyed at the end of the block, before fOpen makes its own
        // engine.
        frameApp probe(vdtApp::eMainProgram);
        probe.fDetermineDefaultCharset(systemCharset);
    }
    fOpen();
    EXPECT_EQ(wizard->text(), "New Project Wizard");
    std::vector<int> pages;
    for (const zDialogPage* page : wizard->pages()) {
        pages.push_back(page->pageId());
    }
    EXPECT_EQ(pages, (std::vector<int>{resid::kDlgWizardPage1, resid::kDlgWizardPage2,
                                       resid::kDlgWizardPage3, resid::kDlgWizardPage4}));
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage1);
    EXPECT_EQ(
        comboTexts(*page1().aCharsetCombo()),
        (std::vector<std::string>{"Western (ISO-8859-1)", "Unicode (UTF-8)", "Japanese (EUC-JP)"}));
    // The first entry whose text contains the system charset is expected, and entry 0 when none
    // does. With UTF-8 that is "Unicode (UTF-8)", entry 1.
    int expected = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::string(page1().aCharsetCombo()->textAt(i).view()).find(systemCharset.view()) !=
            std::string::npos) {
            expected = i;
            break;
        }
    }
    EXPECT_EQ(page1().aCharsetCombo()->selection(), expected) << systemCharset.view();
    EXPECT_EQ(page1().aNameEdit()->fileText(), "Your Project");
    EXPECT_EQ(page1().aLocationEdit()->fileText(), (folder / "projects").c_str())
        << "the whole absolute path, no trailing slash";
    EXPECT_NE(std::string(page1().aNote()->text().view()).find("MB free"), std::string::npos);
    EXPECT_TRUE(wizard->aPage2()->aElementsCheck()->isEnabled());
    EXPECT_EQ(wizard->aPage4()->aRadio().checked(), DProjectWizardPage4::convertNowRadio);
}

TEST_F(WizardTest, TheLocationShowsAFolderNamedInTheLocalesCodeset) {
    // Restores the locale on every way out, including the skip and a failed assertion. The old
    // name is copied into a string because a later setlocale call may overwrite the buffer it
    // returned.
    struct LocaleScope {
        std::string before = std::setlocale(LC_ALL, nullptr);
        ~LocaleScope() { std::setlocale(LC_ALL, before.c_str()); }
    } scope;
    if (std::setlocale(LC_ALL, "en_US.UTF-8") == nullptr) {
        GTEST_SKIP() << "no en_US.UTF-8 locale";
    }
    // The literal is split because a hex escape takes every hex digit that follows: the "c" of
    // "cher" would otherwise become part of \xbc. The two escaped bytes are the UTF-8 form of one
    // letter.
    const std::string books = folder /
                              "B\xc3\xbc"
                              "cher";
    std::filesystem::create_directories(books);
    fOpen(books);
    EXPECT_EQ(page1().aLocationEdit()->fileText(), books.c_str());
    // The kit's edit gives back the path's bytes, while the Qt widget holds the decoded text.
    // Checking both catches a path that is kept correctly but displayed wrongly.
    auto* shown = qobject_cast<QLineEdit*>(zKitTest::control(&page1(), 218));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text().toStdString(), books) << "shown as the user reads it";
}

TEST_F(WizardTest, AnXmlTemplateKeepsTheFirstCharsetAndElementBlocksGreyTheCheckBox) {
    bString systemCharset;
    {
        frameApp probe(vdtApp::eMainProgram);
        probe.fDetermineDefaultCharset(systemCharset);
    }
    // Replaced before fOpen, since the wizard is tied to one project when it is constructed.
    tmpl = std::make_unique<ProjectOnDisk>(folder / "xml");
    // The second set carries the system charset, so the usual choice would be entry 1. Staying at
    // 0 therefore shows that the template's ID, set below, decides. The BZElement block is what
    // greys the check box.
    describe(*tmpl, "charmap First x-none\ncharmap System " + std::string(systemCharset.view()) +
                        "\nblock BZElement <e/>\n");
    tmpl->project().InHouseTemplateID() = "Meridel XML v. 1.0";
    fOpen();
    EXPECT_EQ(page1().aCharsetCombo()->selection(), 0);
    EXPECT_FALSE(wizard->aPage2()->aElementsCheck()->isEnabled());
}

TEST_F(WizardTest, TheNoteFollowsTheLocationAndStaysWhenTheRoomIsUnknown) {
    fOpen();
    // A marker text: if it survives the next change of location, the note was not rewritten.
    page1().aNote()->setText("before");
    page1().aLocationEdit()->setFileText(bString(folder / "missing"));
    EXPECT_EQ(page1().aNote()->text(), "before");
    page1().aLocationEdit()->setFileText(bString(folder.path()));
    EXPECT_NE(std::string(page1().aNote()->text().view()).find("MB free"), std::string::npos);

    // Browse: the chosen folder goes into the edit; a cancelled chooser changes nothing.
    answerPath = folder / "docs";
    page1().clickedBrowse(nullptr);
    EXPECT_EQ(page1().aLocationEdit()->fileText(), (folder / "docs").c_str());
    // With no path the chooser is cancelled, so the edit must keep the folder chosen just before.
    answerPath.clear();
    page1().clickedBrowse(nullptr);
    EXPECT_EQ(page1().aLocationEdit()->fileText(), (folder / "docs").c_str());
}

TEST_F(WizardTest, ANameThatIsNoFolderOfTheLocationIsRefusedBeforeAnythingIsMade) {
    fOpen();
    const bString file = project().FileInfo().aAbsPath();
    // None of these names a direct subfolder of the location: they are empty, the location itself,
    // its parent, a nested path, an absolute path, and a path that leads back to the location.
    for (const char* name : {"", ".", "..", "a/b", "/etc", "x/.."}) {
        // Cleared for each name, so the count of one below belongs to this name alone.
        messages.clear();
        fName(name, folder / "projects");
        EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage1) << name;
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_EQ(
            messages[0].rfind("The project name\n" + std::string(name) + "\nis not valid.", 0), 0u)
            << messages[0];
        // The refusal comes before the project is renamed, so it still has the template's file.
        EXPECT_EQ(project().FileInfo().aAbsPath(), file) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder / "projects"));
}

TEST_F(WizardTest, AFolderHoldingAProjectIsOnlyUsedWhenTheUserSaysYes) {
    std::filesystem::create_directories(folder / "projects/Guide");
    // The file's name differs from the Guide.vdt about to be made, yet the folder already counts
    // as holding a project.
    std::ofstream(folder / "projects/Guide/old.vdt") << "x";
    fOpen();
    const bString file = project().FileInfo().aAbsPath();
    answerNo = true;
    fName("Guide", folder / "projects");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The directory " + (folder / "projects/Guide") +
                               "\nalready contains a project.  Continuing this\noperation will "
                               "overwrite/delete this project.\nContinue?");
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage1);
    EXPECT_EQ(project().FileInfo().aAbsPath(), file);

    answerNo = false;
    // Entry 1 is Unicode, the template's second set. After Next it must be row 0, the project's
    // default.
    page1().aCharsetCombo()->selection(1);
    fName("Guide", folder / "projects");
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage2);
    EXPECT_EQ(project().FileInfo().aAbsPath(), (folder / "projects/Guide/Guide.vdt").c_str());
    EXPECT_EQ(project().aName(), "Guide");
    EXPECT_EQ(project().CharMapSets().Data().fAt(0).Name(), "Unicode")
        << "the chosen set is the project's default";
    EXPECT_TRUE(std::filesystem::exists(folder / "projects/Guide/Support/site.css"));
}

TEST_F(WizardTest, AFolderThatCannotBeMadeKeepsPageOne) {
    // A regular file as the location: no folder Guide can be made beneath it, whatever the user's
    // rights.
    std::ofstream(folder / "plain") << "x";
    fOpen();
    fName("Guide", folder / "plain");
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("The wizard was unable to create the project\nGuide.\n", 0), 0u)
        << messages[0];
}

TEST_F(WizardTest, BackFromPageTwoGivesTheTemplateBack) {
    fOpen();
    // Copied before Next, because page 1 changes this same project object in place.
    const bString file = project().FileInfo().aAbsPath();
    const bString name = project().aName();
    fName("Guide", folder / "projects");
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage2);
    wizard->back();
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage1);
    EXPECT_EQ(project().FileInfo().aAbsPath(), file);
    EXPECT_EQ(project().aName(), name);
    // Western is the template's first set. It must be first again even if the system charset had
    // made page 1 preselect Unicode.
    EXPECT_EQ(project().CharMapSets().Data().fAt(0).Name(), "Western");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "projects/Guide")) << "the folder stays";

    // A second name makes the project there.
    fName("Manual", folder / "projects");
    EXPECT_EQ(project().FileInfo().aAbsPath(), (folder / "projects/Manual/Manual.vdt").c_str());
}

TEST_F(WizardTest, BrowseReplacesTheChosenDocumentOnlyWhenConfirmed) {
    fOpen();
    fName("Guide", folder / "projects");
    zEditLine& shown = *wizard->aPage2()->aDocumentsEdit();
    fChoose("d.mif");
    // The edit shows the quoted file name with a space after it and without its folder.
    EXPECT_EQ(shown.fileText(), "\"d.mif\" ");
    fChoose("e.mif");
    EXPECT_EQ(shown.fileText(), "\"e.mif\" ");
    // A cancelled chooser leaves the earlier choice, which is the one Next then adds.
    fChoose("");
    EXPECT_EQ(shown.fileText(), "\"e.mif\" ");
    wizard->next();
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage3);
    EXPECT_EQ(fDocuments(), (std::vector<std::string>{"e.mif"}));
}

TEST_F(WizardTest, ADocumentThatCannotBeAddedOrScannedKeepsPageTwo) {
    fOpen();
    fToMappings("bad.mif");
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The wizard was unable to scan documents in\nGuide.");

    messages.clear();
    // Now the add succeeds and only the scan fails, so d.mif is already in the project when the
    // page refuses to go on. The earlier bad.mif never got in.
    roadState().failScan = true;
    fChoose("d.mif");
    wizard->next();
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage2);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(fDocuments(), (std::vector<std::string>{"d.mif"}))
        << "the added document stays until Back or Cancel on a later page";
}

TEST_F(WizardTest, TheElementsChoiceReachesTheProject) {
    fOpen();
    fName("Guide", folder / "projects");
    wizard->aPage2()->aElementsCheck()->check(true);
    fChoose("d.mif");
    wizard->next();
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage3);
    // Only the elements check box was changed, before Next, so a nonzero option means that page 2
    // wrote it to the project.
    EXPECT_NE(project().Options().UsesElementsForParagraphs().aValue(), 0);
}

TEST_F(WizardTest, PageThreeShowsTheFormatsAndTheStylesOfACategory) {
    fOpen();
    fToMappings();
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage3);
    EXPECT_EQ(page3().aTabs()->selectedLabel(), "Paragraph");
    // Unmapped formats show the style they get by default: their own name's, else the first.
    EXPECT_EQ(tableRows(page3()),
              (std::vector<std::string>{"Body| -> Body", "Heading| -> Heading", "Title| -> Body"}));
    // "Unmap" comes first and the styles follow in template order. These are the numbers fMap
    // takes: 0 unmaps, 1 is Body, 2 is Heading.
    EXPECT_EQ(comboTexts(*page3().aCombo()),
              (std::vector<std::string>{"Unmap", "Body", "Heading"}));
    EXPECT_TRUE(page3().aModel().isReadOnly(1, 1));
    EXPECT_TRUE(page3().aModel().isReadOnly(2, 3));
    EXPECT_EQ(page3().aTable()->labelHeight(), 24);
    EXPECT_EQ(page3().aTable()->columnWidth(1), 200);
    // The second column takes the remaining width: 216 is the first column's 200 and 16 more.
    EXPECT_EQ(page3().aTable()->columnWidth(2), page3().aTable()->exteriorWidth() - 216);

    page3().aTabs()->selectTab(DProjectWizardPage3::characterTab);
    // Selecting the tab is followed by the notice a user's click would cause, on which the page
    // refills its table and combo.
    page3().aTabs()->notify(zNotifyEvt::selChange);
    EXPECT_EQ(tableRows(page3()), (std::vector<std::string>{"Emphasis| -> Strong"}));
    EXPECT_EQ(comboTexts(*page3().aCombo()), (std::vector<std::string>{"Unmap", "Strong"}));
}

TEST_F(WizardTest, MappingsAreKeptAcrossTabsAndCommittedToEveryDocument) {
    fOpen();
    fToMappings();
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage3);
    // Entry 2 is Heading, for all three rows. A chosen style is shown by its bare name, a default
    // one after " -> ".
    fMap(1, 3, 2);
    EXPECT_EQ(tableRows(page3()),
              (std::vector<std::string>{"Body|Heading", "Heading|Heading", "Title|Heading"}));
    page3().aTabs()->selectTab(DProjectWizardPage3::characterTab);
    page3().aTabs()->notify(zNotifyEvt::selChange);
    fMap(1, 1, 1);
    page3().aTabs()->selectTab(DProjectWizardPage3::paragraphTab);
    page3().aTabs()->notify(zNotifyEvt::selChange);
    ASSERT_EQ(tableRows(page3()).size(), 3u);
    EXPECT_EQ(tableRows(page3())[2], "Title|Heading") << "the other tab's mappings stay";
    // Entry 0 takes back the mapping of row 2 alone, so its default shows again.
    fMap(2, 2, 0);
    EXPECT_EQ(tableRows(page3())[1], "Heading| -> Heading");
    // The unmapped Heading still counts. Its change is kept with an empty style, because the
    // commit has to clear that format in the documents too.
    EXPECT_EQ(page3().aChanges(vdtFSToken(T::eParagraphs)).entries(), 3u);

    // Both flags are cleared here, so finding them set at the end proves that Next set them.
    project().Files().Data().fAt(1).fSetNeedsConvertScan(false);
    project().fSetModified(false);
    wizard->next();
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage4);
    // Row 0 is the defaults row and row 1 is d.mif: the commit reaches both.
    for (int row : {0, 1}) {
        const vdtFile& document = project().Files().Data().fAt(row);
        EXPECT_EQ(mappingOf(document, T::eParagraphs, "Body"), "Heading") << row;
        EXPECT_EQ(mappingOf(document, T::eParagraphs, "Heading"), "") << row;
        EXPECT_EQ(mappingOf(document, T::eParagraphs, "Title"), "Heading") << row;
        EXPECT_EQ(mappingOf(document, T::eCharacters, "Emphasis"), "Strong") << row;
    }
    EXPECT_TRUE(project().Files().Data().fAt(1).aNeedsConvertScan());
    EXPECT_TRUE(project().aModified());
}

TEST_F(WizardTest, PageThreeShowsItsControlsAgainWithoutRepaintingForever) {
    fOpen();
    fToMappings();
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage3);
    zKitTest::PaintCounter counter;
    QWidget* page = zKitTest::widget(&page3());
    // The counter goes in before the wait for the window, so the first draws are counted too.
    page->installEventFilter(&counter);
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(wizard.get())));
    QElapsedTimer timer;
    timer.start();
    // Half a second of event handling gives a page that repaints itself time to go far beyond the
    // limit.
    while (timer.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    page->removeEventFilter(&counter);
    // Without this lower bound a page that was never drawn would pass the check below.
    EXPECT_GT(counter.paints, 0);
    EXPECT_LT(counter.paints, 10) << "each draw caused another";
    EXPECT_TRUE(page3().aTable()->isVisible());
    EXPECT_TRUE(page3().aCombo()->isVisible());
}

// Return presses Next on page 3 too, also with the focus in the table after a click on a row.
TEST_F(WizardTest, ReturnInPageThreesTablePressesNext) {
    fOpen();
    fToMappings();
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage3);
    wizard->show();
    QWidget* window = zKitTest::widget(wizard.get());
    ASSERT_TRUE(zKitTest::waitShown(window));
    window->activateWindow();
    // Only an active window has the keyboard focus that the rest of the test depends on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* table = qobject_cast<QTableView*>(zKitTest::widget(page3().aTable()));
    ASSERT_NE(table, nullptr);
    // Qt counts rows from 0 and the kit from 1, so index row 1 is the row that selection() reports
    // as 2.
    const QRect cell = table->visualRect(table->model()->index(1, 0));
    // The click goes to the window and Qt finds the widget, as with a real mouse, so the cell's
    // centre is mapped from the viewport to the window.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      table->viewport()->mapTo(window, cell.center()));
    QCoreApplication::processEvents();
    // Checked before the key is sent: with the focus elsewhere, Return could reach Next without
    // ever passing through the table.
    ASSERT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(page3().aTable()->selection().firstRow, 2);
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage4);
}

TEST_F(WizardTest, UnmappingThreeRowsShowsTheirDefaultsAndNotesEmptyStyles) {
    fOpen();
    fToMappings();
    fMap(1, 3, 2);
    wizard->back();
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage2);
    // No new Browse is needed, since page 2 still holds the chosen document and adds it again.
    wizard->next();
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage3);
    EXPECT_EQ(page3().aChanges(vdtFSToken(T::eParagraphs)).entries(), 0u)
        << "the notes of the documents scanned before are gone";
    // Nothing is mapped at this point, yet unmapping still makes a note for each row. An empty
    // style is thus a recorded decision, unlike the absence of a note.
    fMap(1, 3, 0);
    EXPECT_EQ(tableRows(page3()),
              (std::vector<std::string>{"Body| -> Body", "Heading| -> Heading", "Title| -> Body"}));
    const bHashbStringbString& notes = page3().aChanges(vdtFSToken(T::eParagraphs));
    EXPECT_EQ(notes.entries(), 3u);
    for (const std::string& name : kParagraphFormats) {
        ASSERT_TRUE(notes.fLookup(bString(name))) << name;
        EXPECT_EQ(notes.aValue(), "") << name;
    }
    wizard->next();
    for (int row : {0, 1}) {
        for (const std::string& name : kParagraphFormats) {
            // The result is "" and not "?": the formats keep their rows and merely have no style.
            EXPECT_EQ(mappingOf(project().Files().Data().fAt(row), T::eParagraphs, name), "")
                << row << " " << name;
        }
    }
}

TEST_F(WizardTest, NextWithoutMappingLeavesTheDocumentsAsTheyWere) {
    fOpen();
    fToMappings();
    // Adding and scanning may have set these flags, so both are cleared to show that Next alone
    // changes nothing when no mapping was made.
    project().Files().Data().fAt(1).fSetNeedsConvertScan(false);
    project().fSetModified(false);
    wizard->next();
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage4);
    EXPECT_FALSE(project().Files().Data().fAt(1).aNeedsConvertScan());
    EXPECT_FALSE(project().aModified());
}

TEST_F(WizardTest, BackFromPageThreeTakesTheDocumentsOutSoNextAddsThemOnce) {
    fOpen();
    fToMappings();
    ASSERT_EQ(fDocuments(), (std::vector<std::string>{"d.mif"}));
    wizard->back();
    EXPECT_EQ(wizard->currentPageId(), resid::kDlgWizardPage2);
    EXPECT_TRUE(fDocuments().empty());
    wizard->next();
    // One entry, not two: had Back left the document in the project, this second Next would have
    // added it again.
    EXPECT_EQ(fDocuments(), (std::vector<std::string>{"d.mif"}));
}

TEST_F(WizardTest, FinishAndCancelTellTheCaller) {
    // Cancel gives convertNow false although the convert-now button is still the checked one, and
    // it takes the document out, hence 0 documents.
    const struct {
        bool later;
        bool cancel;
        bool finished;
        bool convertNow;
        std::size_t documents;
    } cases[] = {
        {false, false, true, true, 1},
        {true, false, true, false, 1},
        {false, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "later " << c.later << " cancel " << c.cancel);
        // The previous round left a project in this folder, which would bring up the overwrite
        // question.
        std::filesystem::remove_all(folder / "projects/Guide");
        // The wizard refers to the project inside tmpl, so it has to go before the template is
        // replaced.
        wizard.reset();
        engine.reset();
        main.reset();
        tmpl = std::make_unique<ProjectOnDisk>(folder / "template");
        describe(*tmpl, "style paragraph Body\n");
        fOpen();
        fToMappings();
        wizard->next();
        ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage4);
        if (c.later) {
            wizard->aPage4()->aRadio().check(DProjectWizardPage4::convertLaterRadio);
        }
        // Page 4 is the last page, so Next finishes the wizard here.
        c.cancel ? wizard->cancel() : wizard->next();
        EXPECT_EQ(wizard->aFinished(), c.finished);
        EXPECT_EQ(wizard->aConvertNow(), c.convertNow);
        EXPECT_EQ(fDocuments().size(), c.documents);
    }
}

TEST_F(WizardTest, ClosingTheWindowOnPageTwoKeepsTheDocumentsForTheCallerToDiscard) {
    fOpen();
    fToMappings("bad.mif");
    fChoose("d.mif");
    // d.mif will be added and then fail its scan, which leaves the wizard on page 2 with a
    // document already in the project.
    roadState().failScan = true;
    wizard->next();
    ASSERT_EQ(wizard->currentPageId(), resid::kDlgWizardPage2);
    // Cancel on page 2 does not take documents out, as it does on page 4. aFinished() being false
    // is the caller's sign that the project is to be thrown away.
    wizard->cancel();
    EXPECT_FALSE(wizard->aFinished());
    EXPECT_EQ(fDocuments(), (std::vector<std::string>{"d.mif"}));
}
