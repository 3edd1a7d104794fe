// The project window's option pane on the offscreen platform, over projects in folders of the
// tests' own with generated files and temporary MIF on disk: what it shows of the project, the
// folder choosers with their refusals, typed image and support folders, the check boxes and
// combos writing into the project at once, and the pane's top shown when it gets the focus.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "FileTreeCtrl.h"
#include "MainWindowFixture.h"
#include "OptionPane.h"
#include "ProjectOnDisk.h"
#include "ProjectTabCtrl.h"
#include "ScratchFolder.h"
#include "WProject.h"
#include "bEscapedText.h"
#include "charmaps/vdtCharMapSet.h"
#include "styles/vdtStyleSet.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zMessage.h"
#include "zStaticText.h"

namespace fs = std::filesystem;

namespace {

// Drives the option pane of a project window through its real Qt widgets and compares three things
// afterwards: the project's data, the texts and states of the pane's controls, and the files on
// disk. A test prepares its project through `disk`, then fOpen hands that project to a window;
// from there on the project is reached through the window. Folder choosers and message boxes go to
// an Answers object that must be alive while the click happens. Rebuilds of the file tree are
// counted by a replaced scanner, and fOpen clears that count and the modified flag, so both tell
// only of what the test did after opening.
std::string text(const bString& value) {
    return std::string(value.view());
}

// The folder choosers answered in turn (an empty answer cancels), the message boxes answered OK;
// both noted.
struct Answers {
    // The handler captures `this`, so an Answers object must stay where it was built. Inside the
    // lambda the list is reached as `this->folders`, because the plain name would mean the
    // constructor's parameter, which has been moved from.
    explicit Answers(std::vector<std::string> folders)
        : folders(std::move(folders)), scope([this](zModalRun& run) {
              // The copy is taken before an answer is filled in, so `runs` holds each request as
              // the pane made it: caption, start folder, style and text, but not the folder chosen
              // here.
              runs.push_back(run);
              if (run.kind == zModalRun::Kind::message) {
                  return static_cast<int>(zMessage::ok);
              }
              // An empty answer is not removed from the list, so once it is at the front it
              // cancels every later chooser too. A list that has run out cancels as well, and so
              // does any run that is neither a message nor a folder chooser.
              if (run.kind != zModalRun::Kind::folder || this->folders.empty() ||
                  this->folders.front().empty()) {
                  return zModalRun::closeRequest;
              }
              run.path = this->folders.front();
              // Only an answered folder chooser uses up an entry; message boxes in between take
              // none, so the list needs one folder per chooser.
              this->folders.erase(this->folders.begin());
              return zModalRun::confirm;
          }) {}
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const zModalRun& run : runs) {
            if (run.kind == zModalRun::Kind::message) {
                texts.push_back(run.text);
            }
        }
        return texts;
    }
    std::vector<std::string> folders;
    std::vector<zModalRun> runs;
    // Declared last so that both vectors exist before the handler can be called, and are destroyed
    // only after the scope has ended.
    zKitTest::HandlerScope scope;
};

// The user's click on a check box or button.
void click(int id, const OptionPane& pane) {
    // The id must belong to a button, since the cast result is used unchecked. Qt ignores click()
    // on a disabled button, so a greyed box would leave the project as it was without a failure
    // here. A missing id is reported as a failure, but the test runs on.
    for (zControl* control : pane.aControls()) {
        if (control->id() == id) {
            qobject_cast<QAbstractButton*>(zKitTest::widget(control))->click();
            return;
        }
    }
    ADD_FAILURE() << "no control " << id;
}

// Gives null both for an id that is not in the pane and for a control that is no check box.
zCheckBox* box(int id, const OptionPane& pane) {
    for (zControl* control : pane.aControls()) {
        if (control->id() == id) {
            return dynamic_cast<zCheckBox*>(control);
        }
    }
    return nullptr;
}

// The user's choice of a combo's row.
void choose(zComboBoxStatic* combo, int row) {
    auto* shown = qobject_cast<QComboBox*>(zKitTest::widget(combo));
    shown->setCurrentIndex(row);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand. It also goes out when the row was already the current one, and row
    // -1 stands for no choice.
    emit shown->activated(row);
}

std::vector<std::string> entries(const zComboBoxStatic& combo) {
    std::vector<std::string> all;
    for (int row = 0; row < combo.count(); ++row) {
        all.push_back(text(combo.textAt(row)));
    }
    return all;
}

// Builds a project with one document, one page and one graphic for each test, and swaps the tree's
// scanner for a counter. Tests change the project through `disk` before fOpen and through
// project() after it, as `window` is null until then.
class OptionPaneTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        rebuilds = 0;
        // Rebuilds with the scan step counted, without the engine.
        engineScanner_ =
            FileTreeCtrl::sfSetScanner([](vdtFileSet&, const bInt&, bool& scanned, bString&) {
                ++rebuilds;
                scanned = false;
                return true;
            });
        // A fatal failure in SetUp skips the test body but not TearDown, so TearDown must not rely
        // on `disk` having been made.
        ASSERT_FALSE(folder.path().empty());
        disk = std::make_unique<ProjectOnDisk>(folder.path());
        // One document with a page and a graphic on disk, and its temporary MIF.
        const int row = disk->addDocument("docs/d.mif", "d.mif");
        disk->addPage(row, "p1.html", true);
        disk->addGraphic(row, "fig.gif", true);
    }
    void TearDown() override {
        // The scanner is set through a static function and would otherwise stay in place for later
        // tests that expect the engine's own.
        FileTreeCtrl::sfSetScanner(engineScanner_);
        MainWindowTest::TearDown();
    }
    // Opens the window on the prepared project, which `disk` gives up here; `disk` is used
    // afterwards just for paths and for touching files. Call it once the project is complete.
    OptionPane& fOpen() {
        window = new WProject(&main, "guide.vdt", disk->release());
        window->fUpdateDisplay();
        // Opening and filling the display may themselves touch the flag and the counter, so both
        // are reset last; otherwise a later check could not tell the opening from the user's
        // action.
        window->aProject().fSetModified(false);
        rebuilds = 0;
        return *window->aOptionPane();
    }
    vdtFileSet& project() { return window->aProject(); }
    // True only when both files exist. A false result does not prove that both are gone, which is
    // why the tests for deletion check each path by itself.
    bool generatedOnDisk() const {
        return fs::exists(disk->path("Output/p1.html")) &&
               fs::exists(disk->path("Output/images/fig.gif"));
    }
    void fRemakeGenerated() const {
        disk->touch("Output/p1.html");
        disk->touch("Output/images/fig.gif");
    }

    // Static because the scanner lambda has no captures and can reach only static data; SetUp
    // therefore has to reset it for each test.
    static inline int rebuilds = 0;
    ScratchFolder folder{"optionpane"};
    std::unique_ptr<ProjectOnDisk> disk;
    // Members are destroyed in reverse order, so the main window goes before `disk` and the
    // scratch folder, while the project's files are still there.
    WMain main;
    WProject* window = nullptr;

  private:
    FileTreeCtrl::Scanner engineScanner_ = nullptr;
};

}  // namespace

TEST_F(OptionPaneTest, ShowsTheProjectsOptionsInTheOrderOfItsControls) {
    vdtFileSet& made = disk->project();
    // The two characters of the DOS ending in the wrong order, which match none of the three known
    // endings.
    made.Options().LineEndings() = "\n\r";
    // This option is the one behind check box 1512, whose label speaks of support files; the list
    // below expects it ticked.
    made.Options().fSetCopyImagesToOutput(true);
    made.Options().fSetSupportDir(disk->file("Output/help/files"));
    made.TemplateID() = "Basic HTML";
    made.InHouseTemplateID() = "";
    for (const char* name : {"A", "B"}) {
        auto* set = new vdtCharMapSet;
        set->fConstruct();
        set->Name() = name;
        set->Charset() = "ISO-8859-1";
        made.CharMapSets().fInsertData(set);
    }
    auto* block = new vdtStyle_Data;
    block->fConstruct();
    auto* name = new bString("BZElement");
    // With this block in the first style set, the structured elements box is expected greyed and
    // unticked below. The check box test, which adds no such block, can tick the same box.
    ASSERT_EQ(made.StyleSets().Data().fAt(0).BuildingBlocks().fInsertData(
                  vdtFSToken(vdtFSToken::eBuildingBlocks), name, block),
              1);
    OptionPane& pane = fOpen();

    EXPECT_EQ(text(pane.aOutputDir()->fileText()), disk->path("Output"));
    EXPECT_TRUE(pane.aOutputDir()->isReadOnly());
    EXPECT_EQ(text(pane.aGraphicsDir()->fileText()), "images");
    EXPECT_EQ(text(pane.aSupportDir()->fileText()), "help\\files") << "DOS notation";
    EXPECT_FALSE(pane.aSupportDir()->isReadOnly());
    EXPECT_EQ(text(pane.aTempDir()->fileText()), disk->path("Temp"));
    EXPECT_TRUE(pane.aTempDir()->isReadOnly());
    EXPECT_EQ(pane.aLineEndings()->selection(), -1) << "an unknown line ending selects nothing";
    EXPECT_EQ(entries(*pane.aLineEndings()),
              (std::vector<std::string>{"UNIX", "DOS", "Macintosh"}));
    EXPECT_EQ(entries(*pane.aCharEncoding()),
              (std::vector<std::string>{"A (ISO-8859-1)", "B (ISO-8859-1)"}));
    EXPECT_EQ(pane.aCharEncoding()->selection(), 0);

    // Every control in the table's order: id, text, checked state.
    std::vector<std::string> shown;
    for (const zControl* control : pane.aControls()) {
        std::string line = std::to_string(control->id()) + " " + text(control->text());
        if (const auto* check = dynamic_cast<const zCheckBox*>(control)) {
            line += check->check() != 0 ? " [x]" : " [ ]";
            line += check->isEnabled() ? "" : " greyed";
        }
        // A field's text is a folder, and some of those lie in the scratch folder, so the whole
        // line is replaced by a fixed word. The texts were already compared above.
        if (dynamic_cast<const zEditLine*>(control) != nullptr) {
            line = "field";
        }
        if (dynamic_cast<const zComboBoxStatic*>(control) != nullptr) {
            line = "combo " + std::to_string(control->id());
        }
        shown.push_back(line);
    }
    // The list pins position as well as content, and the ids are not in rising order: combo 1503
    // comes between 1505 and 1506. Controls with id -1 cannot be looked up by id, so the end of
    // this test finds one by its place in this list.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "-1 Directories",
                         "-1 &Output",
                         "field",
                         "1500 &Browse...",
                         "-1 &Images (relative to Output)",
                         "field",
                         "-1 &Support Files (relative to Output)",
                         "field",
                         "-1 &Temporary Files",
                         "field",
                         "1501 &Browse...",
                         "1502 &Keep these directories relative to the project if it moves [x]",
                         "1512 Copy files from SUPPORTDIR to OUTPUTDIR [x]",
                         "-1 File Generation",
                         "1504 &Use DOS 8.3 Filenames [ ]",
                         "-1 &Line Endings",
                         "1505 Generate &Pages [x]",
                         "combo 1503",
                         "1506 Generate &Graphics [x]",
                         "-1 Character Encoding",
                         "combo 1507",
                         "-1 Structured FrameMaker",
                         "1508 &Map to structured elements rather than formats [ ] greyed",
                         "-1 Information",
                         "-1 Last Modified with: N/A",
                         "-1 Created from template: Basic HTML",
                         "-1 Originally based on template: N/A",
                     }));

    // The Browse buttons are 100 by 30 pixels; the pane is taller than it shows, so it scrolls.
    main.show();
    window->resize(420, 380);
    window->aTabs()->selectTabAt(1);
    window->selChangeTabCtrl(nullptr);
    // Sizes and positions are checked from here on, and they can be relied on only once the window
    // is shown and laid out.
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&main)));
    for (int id : {OptionPane::browseOutputId, OptionPane::browseTemporaryId}) {
        for (const zControl* control : pane.aControls()) {
            if (control->id() == id) {
                EXPECT_EQ(control->exterior().width(), 100) << id;
                EXPECT_EQ(control->exterior().height(), 30) << id;
            }
        }
    }
    EXPECT_GT(pane.getPreferredSize().height, pane.visibleSize().height);

    // Every label shows whole: the check boxes of the file generation group take the width of
    // the widest, the line endings' label and combo begin right of it, and a window narrower
    // than the widest line scrolls sideways to it.
    const auto control = [&pane](int id) -> const zControl* {
        for (const zControl* found : pane.aControls()) {
            if (found->id() == id) {
                return found;
            }
        }
        return nullptr;
    };
    // Where a control begins and ends across the pane.
    const auto across = [&pane](const zControl* shown) {
        // Controls may sit in nested parents, each with its own origin, so the left edge is mapped
        // to the pane before edges are compared. The second value is one past the last pixel: a
        // control at 10 with width 90 gives 10 and 100.
        const QWidget* widget = zKitTest::widget(shown);
        const int left = widget->mapTo(zKitTest::widget(&pane), QPoint(0, 0)).x();
        return std::pair<int, int>(left, left + widget->width());
    };
    int column = 0;
    for (const int id :
         {OptionPane::useDOSId, OptionPane::newFilesId, OptionPane::anchoredFramesId}) {
        const zControl* check = control(id);
        ASSERT_NE(check, nullptr);
        EXPECT_GE(check->exterior().width(), check->naturalSize().width) << id;
        // Keeps the rightmost edge of the three check boxes. The line endings combo may start
        // exactly there, but not before it.
        column = std::max(column, across(check).second);
    }
    EXPECT_GE(across(control(OptionPane::lineEndingsId)).first, column);
    EXPECT_GE(pane.getPreferredSize().width,
              control(OptionPane::keepRelativeId)->naturalSize().width);
    // At 250 pixels the window should be narrower than the widest check box. The events are
    // processed so that the new layout is in place, and the box must still have its natural width
    // instead of being squeezed.
    window->resize(250, 380);
    QCoreApplication::processEvents();
    EXPECT_GE(control(OptionPane::keepRelativeId)->exterior().width(),
              control(OptionPane::keepRelativeId)->naturalSize().width);

    // Saving gives the project a creator; the project window shows it again.
    project().CreatorID() = "Velmora Publisher 7.0";
    window->fUpdateDisplay();
    // Index 24, counted from zero, is the "Last Modified with" label in the list above. A control
    // added before it shifts this number.
    EXPECT_EQ(text(pane.aControls()[24]->text()), "Last Modified with: Velmora Publisher 7.0");
}

TEST_F(OptionPaneTest, KnownLineEndingsSelectTheirEntryAndAChoiceStoresIts) {
    const struct {
        const char* stored;
        int selected;
    } kCases[] = {{"\n", 0}, {"\r\n", 1}, {"\r", 2}, {"", -1}};
    for (const auto& test : kCases) {
        // Each case gets its own folder and project, so nothing stored by one case shows in the
        // next.
        ScratchFolder own{"optionpane"};
        ProjectOnDisk other(own.path());
        other.project().Options().LineEndings() = test.stored;
        auto* shown = new WProject(&main, "other.vdt", other.release());
        EXPECT_EQ(shown->aOptionPane()->aLineEndings()->selection(), test.selected)
            << bQuotedText(test.stored);
        // Deleted while its folder still exists, and before fOpen adds the window that the rest of
        // the test works on.
        delete shown;
    }

    OptionPane& pane = fOpen();
    choose(pane.aLineEndings(), 1);
    EXPECT_EQ(text(project().Options().LineEndings()), "\r\n");
    EXPECT_TRUE(project().aModified());
    choose(pane.aLineEndings(), 2);
    EXPECT_EQ(text(project().Options().LineEndings()), "\r");
    // No entry chosen: a line feed, shown as UNIX.
    choose(pane.aLineEndings(), -1);
    EXPECT_EQ(text(project().Options().LineEndings()), "\n");
    // The pane corrects the combo as well as the project: the row was set to -1 by the choice, and
    // the stored line feed brings it back to 0.
    EXPECT_EQ(pane.aLineEndings()->selection(), 0);
}

TEST_F(OptionPaneTest, ChoosingAnEncodingMakesItTheDefaultAndListsItFirst) {
    for (const char* name : {"A", "B", "C"}) {
        auto* set = new vdtCharMapSet;
        set->fConstruct();
        set->Name() = name;
        // Only C differs in its character set, so choosing it changes the encoding and not merely
        // the name of the set.
        set->Charset() = name[0] == 'C' ? "Shift_JIS" : "ISO-8859-1";
        disk->project().CharMapSets().fInsertData(set);
    }
    OptionPane& pane = fOpen();
    // Entry 1 of the files is the fixture's document. Its flag is cleared first, so finding it set
    // at the end shows that the choice caused it.
    project().Files().Data().fAt(1).fSetNeedsConvertScan(false);
    choose(pane.aCharEncoding(), 2);
    // Row 2 moves to the front and the others keep their order: A, B, C becomes C, A, B. Swapping
    // the first and the chosen set would give C, B, A.
    EXPECT_EQ(entries(*pane.aCharEncoding()),
              (std::vector<std::string>{"C (Shift_JIS)", "A (ISO-8859-1)", "B (ISO-8859-1)"}));
    EXPECT_EQ(pane.aCharEncoding()->selection(), 0);
    EXPECT_EQ(text(project().CharMapSets().Data().fAt(0).Name()), "C");
    EXPECT_TRUE(project().aModified());
    EXPECT_TRUE(project().Files().Data().fAt(1).aNeedsConvertScan());
}

TEST_F(OptionPaneTest, BrowsingForTheOutputFolderMovesTheProjectsFoldersAlong) {
    OptionPane& pane = fOpen();
    const std::string moved = folder / "Site";
    fs::create_directory(moved);
    // The same folder, by its own name and through a link: nothing changes, nothing is
    // deleted.
    fs::create_directory_symlink(disk->path("Output"), folder / "Link");
    {
        // Three clicks: the current folder, the same folder through a link, and a cancel. Exactly
        // three runs means that none of them brought up a message box.
        Answers answers({disk->path("Output"), folder / "Link", ""});
        for (int i = 0; i < 3; ++i) {
            click(OptionPane::browseOutputId, pane);
        }
        ASSERT_EQ(answers.runs.size(), 3u);
        EXPECT_EQ(answers.runs[0].caption, "Select Output Directory");
        EXPECT_EQ(answers.runs[0].folder, disk->path("Output")) << "it starts at the output folder";
    }
    EXPECT_TRUE(generatedOnDisk());
    EXPECT_FALSE(project().aModified());
    EXPECT_EQ(rebuilds, 0);

    {
        Answers answers({moved});
        click(OptionPane::browseOutputId, pane);
        EXPECT_TRUE(answers.messages().empty());
    }
    EXPECT_FALSE(fs::exists(disk->path("Output/p1.html")));
    EXPECT_FALSE(fs::exists(disk->path("Output/images/fig.gif")));
    EXPECT_TRUE(fs::exists(disk->path("Support"))) << "only generated files go";
    EXPECT_EQ(text(project().fOutputFolder().aAbsPath()), moved);
    // The images folder keeps its path relative to the output folder, so Output/images becomes
    // Site/images.
    EXPECT_EQ(text(project().fGraphicsFolder().aAbsPath()), moved + "/images");
    // Support lay beside Output, at ../Support seen from there. Site is also beside it, so the
    // same relative path leads to the same folder and nothing moves.
    EXPECT_EQ(text(project().fSupportFolder().aAbsPath()), folder / "Support")
        << "outside the output folder, kept at the same place relative to it";
    EXPECT_EQ(text(pane.aOutputDir()->fileText()), moved);
    EXPECT_EQ(text(pane.aGraphicsDir()->fileText()), "images");
    EXPECT_EQ(text(pane.aSupportDir()->fileText()), "..\\Support");
    EXPECT_TRUE(project().aModified());
    EXPECT_EQ(rebuilds, 1) << "the tree is rebuilt with the scan step";
}

TEST_F(OptionPaneTest, AFolderTheUserMayNotWriteIsRefusedWithItsName) {
    OptionPane& pane = fOpen();
    // Not writable even for root; and, for anyone else, a folder without write permission.
    std::vector<std::string> refused = {"/proc/sys"};
    // Root may write regardless of permission bits, so this folder would be accepted in a run as
    // root and the case is left out there.
    if (geteuid() != 0) {
        fs::create_directory(folder / "ReadOnly");
        fs::permissions(folder / "ReadOnly", fs::perms::owner_read | fs::perms::owner_exec);
        refused.push_back(folder / "ReadOnly");
    }
    for (const std::string& target : refused) {
        SCOPED_TRACE(target);
        // One answer for each chooser. The runs then alternate: 0 is the output chooser, 1 its
        // message, 2 the temporary files chooser, 3 its message.
        Answers answers({target, target});
        click(OptionPane::browseOutputId, pane);
        click(OptionPane::browseTemporaryId, pane);
        ASSERT_EQ(answers.runs.size(), 4u);
        EXPECT_EQ(answers.runs[1].caption, "Velmora Publisher");
        EXPECT_EQ(answers.runs[1].style, 0x30u);
        EXPECT_EQ(answers.messages(),
                  (std::vector<std::string>{
                      "The specified output directory\n" + target + "\nis invalid or unwritable.",
                      "The specified temporary files directory\n" + target +
                          "\nis invalid or unwritable."}));
        EXPECT_EQ(answers.runs[2].caption, "Select Temporary Files Directory");
    }
    // A refusal must come before anything is deleted or stored: the files, the flag, both fields
    // and the tree are as they were.
    EXPECT_TRUE(generatedOnDisk());
    EXPECT_FALSE(project().aModified());
    EXPECT_EQ(text(pane.aOutputDir()->fileText()), disk->path("Output"));
    EXPECT_EQ(text(pane.aTempDir()->fileText()), disk->path("Temp"));
    EXPECT_EQ(rebuilds, 0);
}

TEST_F(OptionPaneTest, BrowsingForTheTemporaryFolderMovesTheTemporaryFiles) {
    OptionPane& pane = fOpen();
    const std::string moved = folder / "Work";
    fs::create_directory(moved);
    // The first click gets the current folder and must do nothing; the second moves the files. The
    // single rebuild counted at the end therefore belongs to the second.
    Answers answers({disk->path("Temp"), moved});
    click(OptionPane::browseTemporaryId, pane);
    EXPECT_FALSE(project().aModified()) << "the same folder changes nothing";
    click(OptionPane::browseTemporaryId, pane);
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(answers.runs[0].folder, disk->path("Temp"));
    EXPECT_TRUE(fs::exists(moved + "/d.mif"));
    EXPECT_FALSE(fs::exists(disk->path("Temp/d.mif")));
    // The document's own record of its temporary file has to follow the move, or it would point to
    // a file that is no longer there.
    EXPECT_EQ(text(project().Files().Data().fAt(1).TempFile().aAbsPath()), moved + "/d.mif");
    EXPECT_EQ(text(pane.aTempDir()->fileText()), moved);
    EXPECT_TRUE(generatedOnDisk());
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(OptionPaneTest, TypedFoldersAreStoredUnderTheOutputFolderWhenTheUserLeavesTheField) {
    OptionPane& pane = fOpen();
    main.show();
    window->aTabs()->selectTabAt(1);
    window->selChangeTabCtrl(nullptr);
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&main)));
    // A Qt widget has the focus only in the active window, and the checks below depend on real
    // focus changes.
    QApplication::setActiveWindow(zKitTest::widget(&main));
    auto* images = qobject_cast<QLineEdit*>(zKitTest::widget(pane.aGraphicsDir()));
    auto* support = qobject_cast<QLineEdit*>(zKitTest::widget(pane.aSupportDir()));

    // Gaining the focus stores nothing.
    pane.aGraphicsDir()->setFocus();
    ASSERT_TRUE(images->hasFocus());
    EXPECT_FALSE(project().aModified());
    images->selectAll();
    QTest::keyClicks(images, QStringLiteral("pics\\sub"));
    EXPECT_EQ(text(project().fGraphicsFolder().aAbsPath()), disk->path("Output/images"))
        << "not while typing";
    // Moving the focus to the other field is what commits the typed text. The backslashes are
    // turned into path separators and the result is placed under Output.
    pane.aSupportDir()->setFocus();
    EXPECT_EQ(text(project().fGraphicsFolder().aAbsPath()), disk->path("Output/pics/sub"));
    EXPECT_FALSE(fs::exists(disk->path("Output/pics"))) << "a missing folder is taken as it is";
    EXPECT_TRUE(project().aModified());

    // Return commits as well; the tree is not rebuilt for a typed folder.
    support->selectAll();
    QTest::keyClicks(support, QStringLiteral("..\\Help"));
    // Return commits while the field keeps the focus. Seen from Output, ..\Help is the folder Help
    // beside it.
    QTest::keyClick(support, Qt::Key_Return);
    EXPECT_EQ(text(project().fSupportFolder().aAbsPath()), disk->path("Help"));
    EXPECT_EQ(text(pane.aSupportDir()->fileText()), "..\\Help");
    EXPECT_EQ(rebuilds, 0);

    // The same folder typed another way changes nothing; an empty field is the output folder.
    project().fSetModified(false);
    pane.aGraphicsDir()->setFileText("pics\\.\\sub");
    // Setting the text from code moves no focus, so the field's callback is called directly. The
    // folder pics\.\sub resolves to the stored Output/pics/sub, which must not count as a change.
    OptionPane::focusChangedGraphicCallback(&pane);
    EXPECT_FALSE(project().aModified());
    pane.aGraphicsDir()->setFileText("");
    OptionPane::focusChangedGraphicCallback(&pane);
    EXPECT_EQ(text(project().fGraphicsFolder().aAbsPath()), disk->path("Output"));
}

TEST_F(OptionPaneTest, TheCheckBoxesWriteTheirOptionsAtOnce) {
    OptionPane& pane = fOpen();
    // 8.3 names on and off: the generated files go both times, and the tree is rebuilt.
    for (const int expected : {1, 0}) {
        ASSERT_TRUE(generatedOnDisk());
        click(OptionPane::useDOSId, pane);
        EXPECT_EQ(project().Options().UseDOSFileInfo().aValue(), expected);
        EXPECT_FALSE(fs::exists(disk->path("Output/p1.html")));
        EXPECT_FALSE(fs::exists(disk->path("Output/images/fig.gif")));
        // The click deleted both files, and the next pass needs them again to show that switching
        // the option off deletes them too.
        fRemakeGenerated();
    }
    EXPECT_EQ(rebuilds, 2);

    // The generation list loses and regains each token, once.
    const vdtList_FSToken& generated = project().Options().GenerationList();
    // Compared again after both tokens are back. A token added twice would make the list longer
    // than this, which fContainsToken alone would not show.
    const std::size_t tokens = generated.entries();
    click(OptionPane::newFilesId, pane);
    click(OptionPane::anchoredFramesId, pane);
    EXPECT_FALSE(generated.fContainsToken(vdtFSToken::eNewFiles));
    EXPECT_FALSE(generated.fContainsToken(vdtFSToken::eAnchoredFrames));
    project().fSetModified(false);
    click(OptionPane::anchoredFramesId, pane);
    EXPECT_TRUE(project().aModified());
    click(OptionPane::newFilesId, pane);
    EXPECT_TRUE(generated.fContainsToken(vdtFSToken::eNewFiles));
    EXPECT_EQ(generated.entries(), tokens);

    // Keeping folders relative stores them relative to the project folder, or absolute.
    click(OptionPane::keepRelativeId, pane);
    EXPECT_EQ(project().Options().KeepRelative().aValue(), 0);
    EXPECT_EQ(text(project().Options().OutputDir().aPath()), disk->path("Output"));
    click(OptionPane::keepRelativeId, pane);
    EXPECT_EQ(text(project().Options().OutputDir().aPath()), "Output");

    project().fSetModified(false);
    click(OptionPane::copySupportFilesId, pane);
    EXPECT_EQ(project().Options().CopyImagesToOutput().aValue(), 1);
    EXPECT_TRUE(project().aModified());

    click(OptionPane::sgmlElementsId, pane);
    EXPECT_EQ(project().Options().UsesElementsForParagraphs().aValue(), 1);
    EXPECT_TRUE(box(OptionPane::sgmlElementsId, pane)->isEnabled());
}

TEST_F(OptionPaneTest, GettingTheFocusShowsThePanesTop) {
    OptionPane& pane = fOpen();
    main.show();
    window->resize(420, 300);
    window->aTabs()->selectTabAt(1);
    window->selChangeTabCtrl(nullptr);
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&main)));
    QApplication::setActiveWindow(zKitTest::widget(&main));
    // Without something to scroll, the position would stay at 0 and the last check would pass for
    // no reason.
    ASSERT_GT(pane.getPreferredSize().height, pane.visibleSize().height);
    // The focus is put on a field inside the pane first, so that the later call really gives it to
    // the pane.
    pane.aSupportDir()->setFocus();
    // The pane may stop short of 200 if there is less to scroll, so the next line asks just for a
    // position other than the top.
    pane.setScrollPos(zPoint{0, 200});
    ASSERT_GT(pane.scrollPos().y, 0);
    pane.setFocus();
    EXPECT_EQ(pane.scrollPos().y, 0);
}
