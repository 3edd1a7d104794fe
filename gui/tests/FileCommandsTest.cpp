// The main window's file commands on the offscreen platform: loading with the message each
// failure calls for, Open and its missing file, the recent list and when the option store is
// written, documents that moved, Close and a failed save, Save As, New through the launcher and
// the wizard over a template of our own, a file handed over as a support file, and the start-up
// timer. Dialogs are answered through the modal handler; the scan finds the project as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <deque>
#include <functional>

#include "DProjectLauncher.h"
#include "DProjectWizard.h"
#include "DProjectWizardPage1.h"
#include "DProjectWizardPage4.h"
#include "ProjectWindowFixture.h"
#include "files/bSlistbFile.h"
#include "frameApp.h"
#include "frameTemplateDescription.h"
#include "resourceIds.h"
#include "zEditLine.h"
#include "zMenu.h"
#include "zOneShotTimer.h"
#include "zRadioController.h"

namespace fs = std::filesystem;

namespace {

// The test's strings are full native paths; this wraps one for the calls that take a file.
bFile fileOf(const std::string& path) {
    return bFile(bPathType::eNative, bString(path), bString());
}

// A path typed into the open dialog with OK pressed: the dialog takes a file it did not list,
// as when the file went after the folder was listed.
int typeIntoOpenDialog(zModalRun& run, const std::string& path) {
    // The edit is found by the object name Qt gives it inside its own file dialog. The call to
    // done goes through QDialog because QFileDialog makes it protected; it also passes over
    // accept, which would refuse a file that does not exist.
    auto* dialog = static_cast<QFileDialog*>(run.toolkitWindow);
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(QString::fromStdString(path));
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    return 0;
}

// The recent list as the given app object reads it, front first. Tests pass the app of fNextRun,
// so they see what was stored and not what the running window holds in memory.
std::vector<std::string> recentPaths(const bApp& app) {
    bSlistbFile recent;
    app.fGetOption("recentlyset", recent);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < recent.entries(); ++i) {
        paths.emplace_back(recent.fFileAt(i).aAbsPath().view());
    }
    return paths;
}

// Full paths of the documents in row order; row 0 is not a document and is left out.
std::vector<std::string> rowPaths(const vdtFileSet& project) {
    std::vector<std::string> paths;
    for (int row = 1; row < project.Files().aRows(); ++row) {
        paths.emplace_back(project.Files().Data().fAt(row).FileInfo().aAbsPath().view());
    }
    return paths;
}

// A main window whose dialogs are all answered by fAnswer. A test queues its answers in opens,
// savePath, answer and dialogAnswer before it sends a command, then checks what was shown in
// messages, titles and dialogs. These records grow until a test clears them.
class FileCommandsTest : public ProjectWindowTest {
  protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        // The wizard's table and tab control, registered as start-up registers them.
        app->initIntPack();
        // The folder is only named in the options and not made here, so that a test can check that
        // Open makes it. The option is stored before the window that is to use it exists.
        const bFile projects(bPathType::eNative, bString(folder / "projects"), bFile::directory);
        fStore({{"projectdir", &projects}});
        main = std::make_unique<WMain>();
        zApp::setModalHandler([this](zModalRun& run) { return fAnswer(run); });
    }
    void TearDown() override {
        // The handler holds this fixture's pointer, so it goes first. The window is then destroyed
        // before the engine, and both before the base class takes down what they were built on.
        zApp::setModalHandler(nullptr);
        main.reset();
        engine.reset();
        ProjectWindowTest::TearDown();
    }

    int fAnswer(zModalRun& run) {
        switch (run.kind) {
            case zModalRun::Kind::message:
                messages.push_back(run.text);
                // The low four bits of a message box style give its set of buttons. A box with
                // only OK is answered with OK, and one that asks a question with the test's
                // answer, which is yes unless changed.
                return (run.style & 0xFu) == zMessage::okOnly ? zMessage::ok : answer;
            case zModalRun::Kind::fileOpen: {
                titles.push_back(run.caption);
                // An empty queue cancels the dialog, and so does an empty entry, which is used up
                // in doing so. A queue of an empty string and a path thus cancels the first dialog
                // and answers the second.
                if (opens.empty() || opens.front().empty()) {
                    if (!opens.empty()) {
                        opens.pop_front();
                    }
                    return zModalRun::closeRequest;
                }
                const std::string path = opens.front();
                opens.pop_front();
                // A path to a file that is not there is typed into the real dialog and accepted,
                // so the program's own handling of a missing file is what the test sees.
                if (!fs::exists(path)) {
                    return typeIntoOpenDialog(run, path);
                }
                run.path = path;
                return zModalRun::confirm;
            }
            case zModalRun::Kind::fileSave:
                titles.push_back(run.caption);
                return typeIntoSaveDialog(run, savePath);
            case zModalRun::Kind::dialog:
                dialogs.push_back(run.caption);
                // Without a dialogAnswer the dialog is closed as if cancelled; its caption is
                // recorded either way.
                return dialogAnswer ? dialogAnswer(run) : zModalRun::closeRequest;
            default:
                return zModalRun::closeRequest;
        }
    }

    // The project on disk saved as P/guide.vdt, its document P/docs/d.mif with a temporary MIF.
    std::string fSavedProject() {
        fUsualProject();
        EXPECT_TRUE(disk->save());
        return disk->path("guide.vdt");
    }
    // The main window made again over the options stored.
    void fRestart(std::initializer_list<std::pair<const char*, const RWCollectable*>> values) {
        // The old window goes before the options are stored and the new one is made after, so the
        // new window starts from these values.
        main.reset();
        fStore(values);
        main = std::make_unique<WMain>();
    }
    // Returns the window that is active after the command, which need not be a new one: a project
    // that is open already gives its existing window.
    WProject* fOpenThroughDialog(const std::string& path) {
        opens.push_back(path);
        main->sendCommand(resid::kCmdFileOpen);
        return main->fActiveProject();
    }

    std::unique_ptr<WMain> main;
    // Empty unless a test makes one; the New test does, for its template and wizard.
    std::unique_ptr<frameApp> engine;
    std::vector<std::string> messages;
    std::vector<std::string> titles;
    std::vector<std::string> dialogs;
    // Paths for the open dialogs, taken from the front, one for each dialog shown.
    std::deque<std::string> opens;
    std::string savePath;
    int answer = zMessage::yes;
    std::function<int(zModalRun&)> dialogAnswer;
};

}  // namespace

// Three causes, three messages: a file that does not exist, a file that is no project, and a
// project cut off halfway. Each must return null and show exactly one message.
TEST_F(FileCommandsTest, AFailedLoadNamesTheFileInTheMessageForItsCause) {
    fUsualProject();
    ASSERT_TRUE(disk->save());
    const std::string whole = fileContents(disk->path("guide.vdt"));
    // Half of a real project file still begins like one, so it is reported as corrupted and not as
    // an invalid project.
    disk->touch("cut.vdt", whole.substr(0, whole.size() / 2));
    disk->touch("text.vdt", "just some text\n");
    const struct {
        const char* file;
        const char* message;
    } kCases[] = {
        {"none.vdt",
         "The application was unable to locate the file\n%s.\n\nPlease verify that "
         "this file exists and try again."},
        {"text.vdt",
         "The application was unable to open the specified project\n%s.\n\nPlease "
         "verify that this is a valid project and try again."},
        {"cut.vdt",
         "The application was unable to open the file\n%s.\nIt appears to be "
         "corrupted."},
    };
    for (const auto& entry : kCases) {
        messages.clear();
        EXPECT_EQ(main->fLoadFileSet(disk->file(entry.file)), nullptr) << entry.file;
        std::string expected = entry.message;
        expected.replace(expected.find("%s"), 2, disk->path(entry.file));
        EXPECT_EQ(messages, std::vector<std::string>{expected}) << entry.file;
    }
    // The caller owns a loaded project, hence the unique_ptr. The whole file loads, so the failure
    // above comes from the cut.
    std::unique_ptr<vdtFileSet> loaded(main->fLoadFileSet(disk->file("guide.vdt")));
    EXPECT_NE(loaded, nullptr);
}

TEST_F(FileCommandsTest, OpenMakesTheProjectFolderAndOpensAWindowPerChoice) {
    const std::string path = fSavedProject();
    WProject* window = fOpenThroughDialog(path);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(titles, std::vector<std::string>{"Select a Project or Template File to Open"});
    EXPECT_TRUE(fs::is_directory(folder / "projects")) << "the dialog's folder is made first";
    EXPECT_EQ(window->text(), "guide");
    EXPECT_TRUE(main->menu()->isItemEnabled(resid::kCmdFileSave));
    // fNextRun reads the options as the next start would, so this fails if the list waits for the
    // program to end.
    EXPECT_EQ(recentPaths(*fNextRun()), std::vector<std::string>{path}) << "stored at once";

    // The same project again, also by another path to the same file, is not loaded a second
    // time (a save in one window would overwrite the other's): its window becomes the active
    // one, with its edits.
    window->aProject().fSetModified(true);
    fs::create_symlink(fs::path(path).parent_path(), folder / "linked");
    ASSERT_TRUE(disk->save("other.vdt"));
    const std::string other = disk->path("other.vdt");
    // The second project takes over as the active window, so the first pass of the loop shows that
    // opening guide.vdt again brings its window back to the front.
    ASSERT_NE(fOpenThroughDialog(other), window);
    ASSERT_EQ(main->mdiChildren().size(), 2u);
    for (const std::string& again : {path, folder / "linked/guide.vdt"}) {
        EXPECT_EQ(fOpenThroughDialog(again), window) << again;
        EXPECT_TRUE(window->isActive());
        EXPECT_TRUE(window->aProject().aModified());
        EXPECT_EQ(main->mdiChildren().size(), 2u);
        // The recent list keeps the path as it was chosen, here the one through the link, although
        // both paths lead to the same window.
        EXPECT_EQ(recentPaths(*fNextRun()).front(), again);
    }

    // A file gone since the folder was listed is not loaded.
    messages.clear();
    fOpenThroughDialog(folder / "gone.vdt");
    EXPECT_EQ(messages, std::vector<std::string>{"The application was unable to locate the file\n" +
                                                 (folder / "gone.vdt") +
                                                 ".\n\nPlease verify that this file exists and "
                                                 "try again."});
    EXPECT_EQ(main->mdiChildren().size(), 2u);
}

TEST_F(FileCommandsTest, TheRecentListKeepsTwentyOneAndIsWrittenOnlyWhenItChanges) {
    bSlistbFile stored;
    std::vector<std::string> expected;
    // Fills the list to its limit of 21 with files that exist, since a file that is gone would be
    // dropped from the list.
    for (int i = 0; i < 21; ++i) {
        const std::string name = "old" + std::to_string(i) + ".vdt";
        const std::string path = disk->path(name);
        disk->touch(name);
        stored.fInsert(fileOf(path));
        expected.push_back(path);
    }
    fRestart({{"recentlyset", &stored}});
    const std::string path = fSavedProject();
    ASSERT_NE(fOpenThroughDialog(path), nullptr);
    // The new path goes in front and the oldest entry, old20.vdt, falls off the end, so the count
    // stays at 21.
    expected.pop_back();
    expected.insert(expected.begin(), path);
    EXPECT_EQ(recentPaths(*fNextRun()), expected);

    // Already first: nothing is written.
    const std::string store = fStoreDir() + "/bpagerc";
    const auto written = fs::last_write_time(store);
    const std::string bytes = fileContents(store);
    // A second's wait makes sure that a write would change the file's time, even where times are
    // kept in whole seconds.
    sleep(1);
    main->fUpdateRecentlySet(fileOf(path));
    EXPECT_EQ(fs::last_write_time(store), written);
    EXPECT_EQ(fileContents(store), bytes);

    // A listed file moves to the front; one whose file went leaves the list.
    fs::remove(expected[3]);
    main->fUpdateRecentlySet(fileOf(expected[5]));
    std::vector<std::string> after = expected;
    // Index 5 is erased before index 3, because erasing 3 first would shift the later entry to 4.
    // With the guide at 0, these are old4.vdt, which returns at the front, and old2.vdt, whose
    // file is gone; 20 entries remain.
    after.erase(after.begin() + 5);
    after.erase(after.begin() + 3);
    after.insert(after.begin(), expected[5]);
    EXPECT_EQ(recentPaths(*fNextRun()), after);
}

TEST_F(FileCommandsTest, DocumentsThatMovedTogetherAreAskedForOnce) {
    for (const char* name : {"a.mif", "b.mif", "c.mif"}) {
        disk->addDocument(std::string("docs/") + name);
    }
    ASSERT_TRUE(disk->save());
    vdtFileSet& project = disk->project();
    fs::rename(disk->path("docs"), folder / "NEW");
    // One answer for three missing documents: once a.mif is located, b.mif and c.mif must be found
    // in the same folder without asking.
    opens = {folder / "NEW/a.mif"};
    main->fLocateFilesIfMissing(project);
    EXPECT_EQ(titles, std::vector<std::string>{"Missing File"});
    EXPECT_EQ(rowPaths(project),
              (std::vector<std::string>{folder / "NEW/a.mif", folder / "NEW/b.mif",
                                        folder / "NEW/c.mif"}));

    // Cancelled, a document is dropped; one found beside a located one is not asked for.
    fs::rename(folder / "NEW", folder / "NEWER");
    fs::remove(folder / "NEWER/b.mif");
    titles.clear();
    // The first dialog, for a.mif, is cancelled and its row dropped. The second, for b.mif, is
    // answered with b2.mif, and c.mif is then found next to that file. That makes two dialogs and
    // two rows.
    opens = {"", folder / "NEWER/b2.mif"};
    disk->touch("NEWER/b2.mif");
    main->fLocateFilesIfMissing(project);
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_EQ(rowPaths(project),
              (std::vector<std::string>{folder / "NEWER/b2.mif", folder / "NEWER/c.mif"}));
}

// Goes through the three answers to the save question. Yes leads to a save that fails and keeps
// the window, Cancel keeps it as well, and No closes it without saving.
TEST_F(FileCommandsTest, CloseKeepsAProjectWhoseSaveFailedAndRemovesTemporaryFilesFirst) {
    const bInt removeTemps(1);
    fRestart({{"removetemps", &removeTemps}});
    const std::string path = fSavedProject();
    WProject* window = fOpenThroughDialog(path);
    ASSERT_NE(window, nullptr);
    window->aProject().fSetModified(true);
    // A folder where the backup goes fails the save, whoever runs the test.
    fs::create_directories(disk->path("guide.bak.vdt/held"));
    messages.clear();
    main->sendCommand(resid::kCmdFileClose);
    fs::remove_all(disk->path("guide.bak.vdt"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Do you want to save the changes you made to\nguide.vdt?");
    // rfind with position 0 tests only how the text begins; what follows the path in the message
    // is left open.
    EXPECT_EQ(messages[1].rfind("The application was unable to save the project file\n" + path, 0),
              0u);
    EXPECT_EQ(main->fActiveProject(), window) << "the unsaved changes stay open";
    // The temporary MIF is gone although the project stayed open, so the removal comes before the
    // save and is not undone when the save fails.
    EXPECT_FALSE(fs::exists(disk->path("Temp/d.mif")));

    answer = zMessage::cancel;
    main->sendCommand(resid::kCmdFileClose);
    EXPECT_EQ(main->mdiChildren().size(), 1u);

    answer = zMessage::no;
    main->sendCommand(resid::kCmdFileClose);
    EXPECT_TRUE(main->mdiChildren().empty());
    // The list of open projects has to let go of the project together with its window.
    EXPECT_EQ(WProject::fFileSets().entries(), 0u);
    EXPECT_FALSE(main->menu()->isItemEnabled(resid::kCmdFileSave))
        << "the enabling followed the close";
}

TEST_F(FileCommandsTest, SaveAsWritesTheChosenFileAndPutsItFirst) {
    const std::string path = fSavedProject();
    WProject* window = fOpenThroughDialog(path);
    ASSERT_NE(window, nullptr);
    savePath = folder / "projects/copy.vdt";
    main->sendCommand(resid::kCmdFileSaveAs);
    EXPECT_EQ(titles.back(), "Save Project");
    EXPECT_TRUE(fs::exists(savePath));
    EXPECT_EQ(window->text(), "copy");
    // The first file stays in the list behind the new one; Save As adds an entry and does not
    // rename the old one.
    EXPECT_EQ(recentPaths(*fNextRun()), (std::vector<std::string>{savePath, path}));

    // After Save As, a plain Save must go to copy.vdt. The backup beside that file shows it, and
    // the cleared flag shows that the save succeeded.
    window->aProject().fSetModified(true);
    main->sendCommand(resid::kCmdFileSave);
    EXPECT_TRUE(fs::exists(folder / "projects/copy.bak.vdt")) << "saved over its own file";
    EXPECT_FALSE(window->aProject().aModified());
}

// Runs New three times: through the launcher and the whole wizard, with the wizard closed, and
// with a launcher that is accepted without a template.
TEST_F(FileCommandsTest, NewMakesTheProjectTheWizardNamedAndOpensIt) {
    engine = std::make_unique<frameApp>(vdtApp::eMainProgram);
    // A separate project in folder T becomes the template: the description is applied to it and it
    // is saved as Web.vdt, which the launcher's Browse then picks.
    ProjectOnDisk made(folder / "T");
    frameTemplateDescription description;
    bString error;
    ASSERT_TRUE(description.fRead("style paragraph Body\ncharmap Western ISO-8859-1\n", "Web",
                                  made.project(), error));
    description.fApply(made.project());
    ASSERT_TRUE(made.save("Web.vdt"));
    const std::string location = folder / "L";
    fs::create_directories(location);
    bool finish = true;
    dialogAnswer = [&](zModalRun& run) {
        if (auto* launcher = dynamic_cast<DProjectLauncher*>(run.window)) {
            // clickedBrowse opens a file dialog while this handler is still running, and that
            // dialog comes back through fAnswer, so its path must be queued before the call.
            opens.push_front(made.path("Web.vdt"));
            launcher->clickedBrowse(nullptr);
            launcher->endOk();
            return zFormDialog::accepted;
        }
        auto* wizard = dynamic_cast<DProjectWizard*>(run.window);
        if (wizard == nullptr || !finish) {
            return zModalRun::closeRequest;
        }
        // Page 1 gets its name and location before the first next. Three steps lead to page 4,
        // where conversion is put off, and the fourth call finishes the wizard.
        wizard->aPage1()->aNameEdit()->setFileText("Guide");
        wizard->aPage1()->aLocationEdit()->setFileText(bString(location));
        wizard->next();
        wizard->next();
        wizard->next();
        wizard->aPage4()->aRadio().check(DProjectWizardPage4::convertLaterRadio);
        wizard->next();
        return zFormDialog::accepted;
    };
    main->sendCommand(resid::kCmdFileNew);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Project Launcher", "New Project Wizard"}));
    WProject* window = main->fActiveProject();
    ASSERT_NE(window, nullptr) << testing::PrintToString(messages);
    EXPECT_EQ(window->text(), "Guide");
    // The wizard makes a folder with the project's name in the chosen location and puts the
    // project file inside it.
    const std::string file = location + "/Guide/Guide.vdt";
    EXPECT_TRUE(fs::exists(file));
    // Saving a project over its own file leaves a backup, so none here means that the new file was
    // written only once.
    EXPECT_FALSE(fs::exists(location + "/Guide/Guide.bak.vdt"));
    EXPECT_FALSE(window->aProject().aModified());
    EXPECT_EQ(recentPaths(*fNextRun()), std::vector<std::string>{file});

    // A wizard that is not finished leaves no window.
    finish = false;
    main->sendCommand(resid::kCmdFileNew);
    EXPECT_EQ(main->mdiChildren().size(), 1u);

    // The template road reports a template it cannot load twice; Cancel ends New.
    dialogAnswer = [&](zModalRun& run) {
        auto* launcher = dynamic_cast<DProjectLauncher*>(run.window);
        // The launcher is accepted only while it has no path, which sets off the two messages.
        // Shown with a path, it is closed, and that ends New.
        if (launcher != nullptr && launcher->fTemplateOrFilename().aAbsPath().isNull()) {
            launcher->endOk();
            return zFormDialog::accepted;
        }
        return zModalRun::closeRequest;
    };
    messages.clear();
    main->sendCommand(resid::kCmdFileNew);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("The application was unable to locate the file\n.", 0), 0u);
    EXPECT_EQ(messages[1].rfind("The wizard was unable to open the template\n.", 0), 0u);
}

TEST_F(FileCommandsTest, AFileHandedOverIsOpenedAddedOrCopiedByItsKind) {
    disk->touch("D/a.mif", "<MIFFile 2019> # a document of the test\n");
    disk->touch("D/notes/read.txt", "read me");
    // The result is false here because no project is open, but it is also false further down when
    // a document is added, so the messages and rows tell the two apart.
    EXPECT_FALSE(main->fDoHandleOpen(disk->file("D/a.mif")));
    EXPECT_EQ(messages, std::vector<std::string>{"You must first open a project before "
                                                 "attempting\nto add FrameMaker and support "
                                                 "files.  Operation aborted."});

    const std::string path = fSavedProject();
    WProject* window = fOpenThroughDialog(path);
    ASSERT_NE(window, nullptr);
    messages.clear();
    EXPECT_FALSE(main->fDoHandleOpen(disk->file("D/a.mif")));
    EXPECT_EQ(rowPaths(window->aProject()),
              (std::vector<std::string>{disk->path("D/a.mif"), disk->path("docs/d.mif")}));
    // A folder is copied under its own name: D/notes/read.txt becomes Support/notes/read.txt.
    EXPECT_FALSE(main->fDoHandleOpen(disk->file("D/notes")));
    EXPECT_EQ(fileContents(disk->path("Support/notes/read.txt")), "read me");
    EXPECT_TRUE(messages.empty());

    // A folder that holds the support folder is not copied into itself.
    EXPECT_FALSE(main->fDoHandleOpen(fileOf(disk->root())));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The application was unable to copy\n" + disk->root() +
                               "\ninto the support folder\n" + disk->path("Support") + ".");

    // The project the window has open already: that window comes to the front.
    EXPECT_TRUE(main->fDoHandleOpen(disk->file("guide.vdt")));
    EXPECT_EQ(main->mdiChildren().size(), 1u);
    EXPECT_TRUE(window->isActive());
}

TEST_F(FileCommandsTest, TheStartUpTimerRunsNewOnlyWithoutAProjectWindow) {
    main->fArmAutoLaunch(0);
    // qWaitFor runs the event loop so that the timer can fire, for at most five seconds. The timer
    // pointer becomes null once the timer is done, and the launcher is closed at once because
    // dialogAnswer is not set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->aStartupTimer() == nullptr; }, 5000));
    EXPECT_EQ(dialogs, std::vector<std::string>{"Project Launcher"});

    ASSERT_NE(fOpenThroughDialog(fSavedProject()), nullptr);
    // Cleared so that an empty list afterwards shows that the second timer ran out without
    // starting New.
    dialogs.clear();
    main->fArmAutoLaunch(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->aStartupTimer() == nullptr; }, 5000));
    EXPECT_TRUE(dialogs.empty());
}
