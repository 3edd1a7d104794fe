// The project window on the offscreen platform: the file tree built from a project on disk,
// kept across rebuilds, refused on an unusable project folder, its pop-up menu; the tabs; the
// close request with its temporary files and its question; the main window's enabling by the
// tree's selection; saving with a backup; and the stop signals.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

#include "OptionPane.h"
#include "ProjectTabCtrl.h"
#include "ProjectWindowFixture.h"
#include "resourceIds.h"
#include "tbMainMainTools.h"
#include "zMenu.h"
#include "zMessage.h"

namespace fs = std::filesystem;

TEST_F(ProjectWindowTest, TheTreeShowsDocumentsTheirFilesSupportAndAddedFiles) {
    fUsualProject();
    // A record that uses its short name shows that file.
    disk->addPage(1, "p3.html", false);
    // Document rows count from 1 but these records from 0: p1.html is 0, p2.html is 1 and the page
    // just added is 2.
    vdtExternFile_Data& shortName =
        *disk->project().Files().Data().fAt(1).ExternFiles().NewFiles().fRecordAt(2);
    // With this flag set the tree goes by DOSFileInfo. The page therefore shows as P3.HTM and
    // counts as present, although p3.html was added as missing.
    shortName.UseDOSFileInfo().aValue() = 1;
    shortName.DOSFileInfo() = disk->file("Output/P3.HTM");
    disk->touch("Output/P3.HTM");
    const int second = disk->addDocument("docs/e.mif");
    disk->addGraphic(second, "fig.GIF", true);
    disk->addGraphic(second, "photo.jpeg", false);
    disk->touch("Support/pics/logo.png");
    disk->addAddedFile("Output/extra/a.chm", "Help/Compiled", true);
    disk->addAddedFile("Output/loose.hhp", "", false);
    WMain main;
    WProject* window = fOpen(main);
    const FileTreeCtrl& tree = *window->aTree();

    // The added files follow the roots, in the order their table gives.
    std::vector<int> top = types(tree.topLevelItems());
    ASSERT_EQ(top.size(), 4u);
    // The first two items are the fixed roots. The other two come in the order of their table,
    // which this test does not pin, so they are sorted before the comparison.
    std::sort(top.begin() + 2, top.end());
    EXPECT_EQ(top, (std::vector<int>{0, 6, 8, 9}));
    FileTreeItem* root = item(tree.topLevelItems()[0]);
    EXPECT_EQ(root->text(), "FrameMaker and Generated Files");
    // The pair is the normal image, then the one for the selected state. This root has two
    // different ones, while the documents and files below use one image for both.
    EXPECT_EQ(images(root), std::make_pair(1, 0));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->isSelected()) << "with nothing selected before, the first item";

    FileTreeItem* d = find(tree, {"FrameMaker and Generated Files", "d.mif"});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(images(d), std::make_pair(2, 2));
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(types(d->children()), std::vector<int>{2}) << "pages only: no Graphics group";
    FileTreeItem* pages = item(d->children()[0]);
    EXPECT_TRUE(pages->isExpanded());
    // The group carries the file of its document. A rebuild that looks for an item by file can
    // therefore not tell the two apart, which the next test relies on.
    EXPECT_EQ(pages->aFile(), d->aFile());
    ASSERT_EQ(pages->children().size(), 3u);
    EXPECT_EQ(images(pages->children()[0]), std::make_pair(14, 14));
    EXPECT_EQ(images(pages->children()[1]), std::make_pair(15, 15)) << "p2.html is missing";
    EXPECT_EQ(pages->children()[1]->fileText(), "p2.html");
    EXPECT_EQ(pages->children()[2]->fileText(), "P3.HTM");
    EXPECT_EQ(images(pages->children()[2]), std::make_pair(14, 14));

    FileTreeItem* graphics = find(tree, {"FrameMaker and Generated Files", "e.mif", "Graphics"});
    ASSERT_NE(graphics, nullptr);
    // fig.GIF exists and gets the picture image in spite of its capitals; photo.jpeg was added as
    // missing and gets image 7.
    EXPECT_EQ(images(graphics->children()[0]), std::make_pair(4, 4)) << "case ignored";
    EXPECT_EQ(images(graphics->children()[1]), std::make_pair(7, 7));

    FileTreeItem* support = item(tree.topLevelItems()[1]);
    EXPECT_EQ(support->text(), "Support Files");
    EXPECT_TRUE(support->isExpanded());
    FileTreeItem* index = find(tree, {"Support Files", "index.HTML"});
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->aType(), eSupportFile);
    EXPECT_EQ(images(index), std::make_pair(14, 14));
    FileTreeItem* logo = find(tree, {"Support Files", "pics", "logo.png"});
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(item(logo->parent())->aType(), eSupportFolder);
    EXPECT_EQ(images(logo), std::make_pair(8, 8));

    FileTreeItem* compiled = find(tree, {"Help", "Compiled"});
    // The folder text "Help/Compiled" is split at the slash into two nested items, with a.chm
    // inside the inner one. loose.hhp below is a top-level item itself.
    ASSERT_NE(compiled, nullptr);
    EXPECT_EQ(compiled->aType(), eAddedFolder);
    EXPECT_TRUE(compiled->isExpanded());
    ASSERT_EQ(compiled->children().size(), 1u);
    EXPECT_EQ(images(compiled->children()[0]), std::make_pair(16, 16));
    FileTreeItem* loose = find(tree, {"loose.hhp"});
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->aType(), eAddedFile);
    EXPECT_EQ(images(loose), std::make_pair(19, 19));
}

TEST_F(ProjectWindowTest, ARebuildKeepsExpansionAndSelectionByFile) {
    fUsualProject();
    const int empty = disk->addDocument("docs/empty.mif");
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    // Looks the document up again at each use, because a pointer to an item should not be carried
    // across a rebuild.
    const auto d = [&] { return find(tree, {"FrameMaker and Generated Files", "d.mif"}); };
    // Both states are turned round from what opening gives, where the document is closed and its
    // Pages group open. A rebuild that only applied the defaults would fail here.
    d()->expand();
    find(tree, {"FrameMaker and Generated Files", "d.mif", "Pages"})->collapse();
    ASSERT_TRUE(tree.fUpdateTree(false));
    EXPECT_TRUE(d()->isExpanded());
    EXPECT_FALSE(item(d()->children()[0])->isExpanded());

    // A group's file is its document's: the document is the first item with it.
    tree.select(find(tree, {"FrameMaker and Generated Files", "d.mif", "Pages"}));
    ASSERT_TRUE(tree.fUpdateTree(false));
    // Pages was selected, but the search by file meets the document first, so the selection moves
    // up one level.
    EXPECT_EQ(tree.aSelectedItem(), d());
    tree.select(find(tree, {"Support Files", "index.HTML"}));
    ASSERT_TRUE(tree.fUpdateTree(false));
    EXPECT_EQ(tree.aSelectedItem(), find(tree, {"Support Files", "index.HTML"}));

    // Pages generated since are shown with their group open; a moved document shows image 3.
    window->aProject().Files().Data().fAt(empty).FileInfo() = disk->file("docs/gone.mif");
    // Two ways for a document to be missing: d.mif is deleted from the disk, while the other
    // record now points to gone.mif, which was not created. Both show image 3, and d.mif keeps its
    // expansion, since its record still names the same file.
    fs::remove(disk->path("docs/d.mif"));
    ASSERT_TRUE(tree.fUpdateTree(false));
    EXPECT_EQ(images(d()), std::make_pair(3, 3));
    EXPECT_TRUE(d()->isExpanded());
    EXPECT_EQ(images(find(tree, {"FrameMaker and Generated Files", "gone.mif"})),
              std::make_pair(3, 3));
}

TEST_F(ProjectWindowTest, AnUnusableProjectFolderLeavesTheTreeAsItWas) {
    fUsualProject();
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    // Keeps the item pointers, so the comparison after the refusal shows that the very same items
    // are still there, not equal ones built anew.
    const std::vector<zTreeItem*> before = tree.topLevelItems();
    const std::string moved = folder.path() + ".moved";
    fs::rename(folder.path(), moved);
    {
        Messages messages;
        // One refusal gives one message and a false result. The message has to name the folder,
        // which is checked below.
        EXPECT_FALSE(tree.fUpdateTree(true));
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("requires that a valid project\ndirectory be specified"),
                  std::string::npos);
        EXPECT_NE(messages.texts[0].find(folder.path() + "\n"), std::string::npos);
    }
    EXPECT_EQ(tree.topLevelItems(), before);
    fs::rename(moved, folder.path());
    // The same tree accepts the folder once it is back, so the refusal leaves no lasting state
    // behind.
    EXPECT_TRUE(tree.fCheckDestDir());
}

TEST_F(ProjectWindowTest, TheScanStepRunsPerDocumentOnlyWithTheScanFlag) {
    fUsualProject();
    disk->addDocument("docs/e.mif");
    // Static, so that the scanner below can reach it without a capture. It is cleared first
    // because it outlives a single run of the test.
    static std::vector<int> scannedRows;
    scannedRows.clear();
    // The scanner has to be in place before the window is opened, since fOpen already runs the
    // scan step. The fixture's scanner is kept and put back at the end.
    const FileTreeCtrl::Scanner before = FileTreeCtrl::sfSetScanner(
        [](vdtFileSet& project, const bInt& row, bool& scanned, bString&) {
            scannedRows.push_back(row.aValue());
            // What a scan that found a new page leaves in the project.
            if (row.aValue() == 2 &&
                project.Files().Data().fAt(2).ExternFiles().NewFiles().aRows() == 0) {
                // The new record is built only for row 2 and only while that document has no
                // pages, so a second scan would not add another.
                auto* record = new vdtExternFile_Data;
                record->fConstruct();
                const vdtFSToken pages(vdtFSToken::eNewFiles);
                vdtFile& document = project.Files().Data().fAt(2);
                if (document.ExternFiles().fEntry(pages)->fInsertData(new bString("0"), record,
                                                                      pages, document) == 0) {
                    // A result of 0 means that the project did not take the record over, so it
                    // still belongs to this function and is freed here.
                    delete record;
                }
            }
            scanned = true;
            return true;
        });
    WMain main;
    WProject* window = fOpen(main);
    EXPECT_EQ(scannedRows, (std::vector<int>{1, 2})) << "opening refreshes with the scan step";
    // e.mif had no pages when the project was made. The group shows after a single refresh, so the
    // tree is built from what the scan left in the project.
    EXPECT_NE(find(*window->aTree(), {"FrameMaker and Generated Files", "e.mif", "Pages"}),
              nullptr);
    scannedRows.clear();
    window->aTree()->fUpdateTree(false);
    EXPECT_TRUE(scannedRows.empty());
    EXPECT_FALSE(main.fHasProgress()) << "the progress level is closed";
    FileTreeCtrl::sfSetScanner(before);
}

TEST_F(ProjectWindowTest, TheWindowShowsItsTabsAndListsItsProject) {
    fUsualProject();
    WMain main;
    EXPECT_EQ(WProject::fFileSets().entries(), 0u);
    WProject* window = fOpen(main);
    ProjectOnDisk other(folder.path() + "/other");
    auto* second = new WProject(&main, "other.vdt", other.release());
    EXPECT_EQ(WProject::fFileSets().entries(), 2u);
    EXPECT_TRUE(WProject::fFileSets().fContainsReference(&window->aProject()));
    // fOpen calls fUpdateDisplay, which replaces the caption "guide.vdt" by the project's name.
    // The second window is only constructed and so still shows the caption it was given.
    EXPECT_EQ(window->fileText(), "guide") << "the caption is the project's name";
    EXPECT_EQ(second->fileText(), "other.vdt");

    ProjectTabCtrl& tabs = *window->aTabs();
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.selectedLabel(), "Files");
    EXPECT_TRUE(shown(window->aTree()));
    EXPECT_FALSE(shown(window->aOptionPane()));
    // At either end the move returns false and leaves the selection where it is, without wrapping
    // round to the other end.
    EXPECT_FALSE(tabs.selectPrev()) << "tab 1 has none before it";
    EXPECT_EQ(tabs.selectedLabel(), "Files");
    EXPECT_TRUE(tabs.selectNext());
    EXPECT_FALSE(tabs.selectNext()) << "tab 2 is the last";
    EXPECT_EQ(tabs.selectedLabel(), "Options");
    // Called by hand after the tab has moved, as this is the method that swaps the two panes.
    window->selChangeTabCtrl(nullptr);
    EXPECT_FALSE(shown(window->aTree()));
    EXPECT_TRUE(shown(window->aOptionPane()));
    EXPECT_TRUE(shown(second->aTree())) << "the other window's panes are its own";
    EXPECT_FALSE(shown(second->aOptionPane()));
    EXPECT_TRUE(tabs.selectPrev());
    window->selChangeTabCtrl(nullptr);
    EXPECT_TRUE(shown(window->aTree()));

    delete second;
    // The list follows the windows: deleting one takes its project off, with no call by the test.
    EXPECT_EQ(WProject::fFileSets().entries(), 1u);
}

TEST_F(ProjectWindowTest, TheSelectionGreysWhatCannotActOnIt) {
    fUsualProject();
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    const int projectCommands[] = {resid::kCmdProjectGenerateAll,
                                   resid::kCmdProjectGenerateSelected,
                                   resid::kCmdProjectDeleteGenerated,
                                   resid::kCmdProjectGenerationLog,
                                   resid::kCmdProjectProperties,
                                   resid::kCmdProjectViewFile,
                                   resid::kCmdProjectAddFiles,
                                   resid::kCmdProjectDeleteFiles,
                                   resid::kCmdProjectRearrangeFiles,
                                   resid::kCmdFileSave,
                                   resid::kCmdFileSaveAs};
    // Lists only the commands that must be grey for each selection; the others in projectCommands
    // must be enabled. For the support file View stays enabled, for its root it does not. The
    // missing p2.html greys nothing.
    const struct {
        std::vector<const char*> path;
        std::vector<int> greyed;
    } cases[] = {
        {{"FrameMaker and Generated Files"}, {}},
        {{"FrameMaker and Generated Files", "d.mif", "Pages", "p2.html"}, {}},
        {{"Support Files"},
         {resid::kCmdProjectGenerateSelected, resid::kCmdProjectProperties,
          resid::kCmdProjectViewFile}},
        {{"Support Files", "index.HTML"},
         {resid::kCmdProjectGenerateSelected, resid::kCmdProjectProperties}},
    };
    for (const auto& each : cases) {
        FileTreeItem* chosen = find(tree, each.path);
        ASSERT_NE(chosen, nullptr);
        tree.select(chosen);
        // Called with no event after each selection, so that the menu is brought up to date before
        // it is read.
        main.command(nullptr);
        for (int id : projectCommands) {
            const bool greyed =
                std::find(each.greyed.begin(), each.greyed.end(), id) != each.greyed.end();
            EXPECT_EQ(main.menu()->isItemEnabled(id), !greyed) << each.path.back() << " " << id;
        }
        for (int id : {resid::kCmdFileSave, resid::kCmdProjectGenerateAll,
                       resid::kCmdProjectGenerateSelected, resid::kCmdProjectDeleteGenerated,
                       resid::kCmdProjectGenerationLog}) {
            // The buttons do not follow the selection: with Support Files selected, Generate
            // Selected is grey in the menu but its button stays enabled.
            EXPECT_TRUE(main.aToolbar()->isButtonEnabled(id)) << id;
        }
    }
}

TEST_F(ProjectWindowTest, TheRightButtonShowsThePopUpMenuGreyedByNodeType) {
    fUsualProject();
    WMain main;
    main.fAppStartup();
    WProject* window = fOpen(main);
    window->resize(400, 400);
    FileTreeCtrl& tree = *window->aTree();
    // The clicks below are real mouse events at row positions, so the tree needs a size and has to
    // be shown first.
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&tree)));
    // A Qt scroll area receives the mouse on its viewport, so events sent to the tree widget
    // itself would miss the rows.
    QWidget* rows = qobject_cast<QAbstractScrollArea*>(zKitTest::widget(&tree))->viewport();

    std::vector<std::vector<int>> enabled;
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        if (run.kind != zModalRun::Kind::popupMenu) {
            return zModalRun::closeRequest;
        }
        std::vector<int> on;
        // Walks the ids from Properties to Rearrange as one unbroken range and notes the entries
        // that are present and enabled.
        for (int id = resid::kCmdTreeProperties; id <= resid::kCmdTreeRearrange; ++id) {
            QAction* entry = zKitTest::menuItem(zKitTest::widget(run), id);
            if (entry != nullptr && entry->isEnabled()) {
                on.push_back(id);
            }
        }
        enabled.push_back(on);
        // Stands for the user picking Add, which is enabled in all three menus.
        return resid::kCmdTreeAdd;
    });
    for (FileTreeItem* chosen :
         {find(tree, {"Support Files", "index.HTML"}), find(tree, {"Support Files"}),
          find(tree, {"FrameMaker and Generated Files", "d.mif"})}) {
        ASSERT_NE(chosen, nullptr);
        const zRect row = tree.itemRect(chosen);
        QTest::mouseClick(rows, Qt::RightButton, {},
                          QPoint(row.left + 40, (row.top + row.bottom) / 2));
        EXPECT_EQ(tree.aSelectedItem(), chosen) << "the press selects first";
    }
    // In the order of the clicks: a file under Support Files has no Properties or Generate, the
    // Support Files root has no View either, and a document has all six entries.
    EXPECT_EQ(enabled, (std::vector<std::vector<int>>{
                           {resid::kCmdTreeView, resid::kCmdTreeAdd, resid::kCmdTreeDelete,
                            resid::kCmdTreeRearrange},
                           {resid::kCmdTreeAdd, resid::kCmdTreeDelete, resid::kCmdTreeRearrange},
                           {resid::kCmdTreeProperties, resid::kCmdTreeView, resid::kCmdTreeGenerate,
                            resid::kCmdTreeAdd, resid::kCmdTreeDelete, resid::kCmdTreeRearrange}}));
    zCommandEvt other(resid::kCmdProjectGenerateAll);
    // A result of 0 means the tree did not handle the command, and 1 that it did.
    EXPECT_EQ(tree.command(&other), 0) << "not a command of the tree";
    zCommandEvt add(resid::kCmdTreeAdd);
    EXPECT_EQ(tree.command(&add), 1);
}

TEST_F(ProjectWindowTest, ClosingRemovesTemporaryFilesBeforeAskingToSave) {
    const bInt removeTemps(1);
    fStore({{"removetemps", &removeTemps}});
    fUsualProject();
    ASSERT_TRUE(disk->save());
    WMain main;
    WProject* window = fOpen(main);
    // Set after opening and just before the close, so that nothing done on the way can bring up
    // the question.
    window->aProject().fSetModified(false);
    {
        Messages messages;
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(messages.texts.empty()) << "an unmodified project is not asked about";
    }
    EXPECT_FALSE(fs::exists(disk->path("Temp/d.mif")));
    // Lets pending events run, so that the closed window is gone before the main window's children
    // are counted.
    QApplication::processEvents();
    EXPECT_TRUE(main.mdiChildren().empty());
    EXPECT_EQ(WProject::fFileSets().entries(), 0u);
    EXPECT_FALSE(main.menu()->isItemEnabled(resid::kCmdProjectGenerateAll))
        << "the enabling followed the close";

    // A second project in its own folder, deliberately not saved. A guide.vdt found there at the
    // end could only come from the close that was answered No.
    ProjectOnDisk again(folder.path() + "/again");
    again.addDocument("d.mif", "d.mif");
    window = new WProject(&main, "guide.vdt", again.release());
    window->aProject().fSetModified(true);
    {
        Messages messages(zMessage::cancel);
        EXPECT_FALSE(window->close());
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], "Do you want to save the changes you made to\nguide.vdt?");
    }
    // The temporary files go before the question is put, so Cancel keeps the window and the
    // changes but does not bring the files back.
    EXPECT_FALSE(fs::exists(again.path("Temp/d.mif"))) << "removed though the close was cancelled";
    EXPECT_TRUE(window->aProject().aModified());
    EXPECT_EQ(main.fActiveProject(), window);
    {
        Messages messages(zMessage::no);
        EXPECT_TRUE(window->close());
    }
    QApplication::processEvents();
    EXPECT_TRUE(main.mdiChildren().empty());
    EXPECT_FALSE(fs::exists(again.path("guide.vdt"))) << "No saves nothing";
}

TEST_F(ProjectWindowTest, ExitAsksAboutAModifiedProjectAndCancelKeepsItOpen) {
    fUsualProject();
    WMain main;
    WProject* window = fOpen(main);
    window->aProject().fSetModified(true);
    {
        Messages messages(zMessage::cancel);
        EXPECT_EQ(main.sendCommand(resid::kCmdFileExit), 0);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("save the changes"), std::string::npos);
    }
    QApplication::processEvents();
    EXPECT_EQ(main.mdiChildren().size(), 1u);
    EXPECT_TRUE(window->aProject().aModified());
    // The store file appears when the program ends, as the stop signal test also checks. Its
    // absence shows that Cancel stopped the exit before that step.
    EXPECT_FALSE(std::filesystem::exists(fStoreDir() + "/bpagerc")) << "the program goes on";

    // Yes saves the project to its file and lets the window close.
    {
        Messages messages(zMessage::yes);
        EXPECT_TRUE(window->close());
    }
    // This test did not save the project beforehand, so the file can only have been written by the
    // answer Yes.
    EXPECT_TRUE(fs::exists(disk->path("guide.vdt")));
    QApplication::processEvents();
    EXPECT_TRUE(main.mdiChildren().empty());
}

// Ctrl+C or SIGTERM with no generation running ends the program as Exit does, the question about
// an unsaved project included; during a generation the signal only cancels it. Where no one can
// answer (the offscreen platform without a modal handler), the project stays unsaved and is
// named on standard error.
TEST_F(ProjectWindowTest, AStopSignalEndsTheProgramAsExitDoesOutsideAGeneration) {
    fUsualProject();
    ASSERT_TRUE(disk->save());
    const std::string saved = fileContents(disk->path("guide.vdt"));
    WMain main;
    WProject* window = fOpen(main);
    window->aProject().fSetModified(true);

    // An open progress level is what makes the program treat a generation as running; no real one
    // is needed.
    main.fStartProgress(1);
    {
        Messages messages(zMessage::no);
        raise(SIGINT);
        // raise returns once the signal handler has run, but the program acts on the signal when
        // events are processed.
        QApplication::processEvents();
        EXPECT_TRUE(main.fUpdateAbort()) << "the generation is cancelled";
        main.fEndProgress();
        // Runs events again with the progress closed, to show that the signal was used up by the
        // cancel and does not end the program afterwards.
        QApplication::processEvents();
        EXPECT_TRUE(messages.texts.empty());
    }
    EXPECT_EQ(main.mdiChildren().size(), 1u);

    // No one to answer: the program ends with the project as saved last, and says so.
    testing::internal::CaptureStderr();
    // No Messages object is in scope here, so a question would have no one to answer it.
    raise(SIGTERM);
    QApplication::processEvents();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "pagesmith: the changes to the project " + disk->path("guide.vdt") + " were not saved\n");
    EXPECT_FALSE(main.aAbort());
    EXPECT_EQ(fileContents(disk->path("guide.vdt")), saved);
    EXPECT_TRUE(std::filesystem::exists(fStoreDir() + "/bpagerc")) << "ended as Exit ends";
    // Removes the store file written by this ending, so that the one checked in each round below
    // was written by that round's signal.
    fRemoveStore();

    // A question can be answered: it is asked, and No closes the window unsaved.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // The signal before has closed the window, so the project is loaded again from its file
        // and marked as modified. A window left open by a failed round is used as it is.
        if (main.mdiChildren().empty()) {
            vdtFileSet* again = main.fLoadFileSet(
                bFile(bPathType::eNative, bString(disk->path("guide.vdt")), bString()));
            ASSERT_NE(again, nullptr);
            again->fSetModified(true);
            new WProject(&main, "guide.vdt", again);
        }
        Messages messages(zMessage::no);
        raise(signal);
        QApplication::processEvents();
        EXPECT_EQ(messages.texts.size(), 1u);
        QApplication::processEvents();
        EXPECT_TRUE(main.mdiChildren().empty());
        EXPECT_TRUE(std::filesystem::exists(fStoreDir() + "/bpagerc"));
        fRemoveStore();
    }
    // Checked after all the endings: neither the unanswered question nor the two answers of No
    // wrote to the project file.
    EXPECT_EQ(fileContents(disk->path("guide.vdt")), saved);
}

TEST_F(ProjectWindowTest, SavingOverTheFileKeepsABackupAndAFailedSaveKeepsTheFile) {
    fUsualProject();
    ASSERT_TRUE(disk->save());
    const std::string first = fileContents(disk->path("guide.vdt"));
    // Owner-only access usually differs from what a newly created file gets, so the check on the
    // backup shows that the mode was copied.
    fs::permissions(disk->path("guide.vdt"), fs::perms::owner_read | fs::perms::owner_write);
    WMain main;
    // No window is opened here, so the project still belongs to disk and is saved directly through
    // the main window.
    vdtFileSet& project = disk->project();
    project.fSetModified(true);
    ASSERT_TRUE(main.fSaveFileSet(disk->file("guide.vdt"), project));
    EXPECT_EQ(fileContents(disk->path("guide.bak.vdt")), first);
    EXPECT_EQ(fs::status(disk->path("guide.bak.vdt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "the backup keeps the mode";
    EXPECT_FALSE(project.aModified());

    ASSERT_TRUE(main.fSaveFileSet(disk->file("copy.vdt"), project));
    EXPECT_FALSE(fs::exists(disk->path("copy.bak.vdt"))) << "a new name makes no backup";
    // Saving under another name also renames the project, so the save back to guide.vdt makes it
    // "guide" again. The failed save further down must leave that name alone.
    EXPECT_EQ(project.aName(), "copy");

    // The save back over guide.vdt is larger than the limit allows; its backup is not.
    ASSERT_TRUE(main.fSaveFileSet(disk->file("guide.vdt"), project));
    // Read after the last good save: this is what the failed save must leave in place.
    const std::string kept = fileContents(disk->path("guide.vdt"));
    for (int i = 0; i < 40; ++i) {
        // Forty more documents make the next save larger than the old file by more than the 512
        // bytes of room allowed below.
        disk->addDocument("docs/more" + std::to_string(i) + ".mif");
    }
    project.fSetModified(true);
    struct rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit limited = before;
    // If the file held 3000 bytes, the limit would be 3512: the backup of 3000 fits and the larger
    // new project does not. Only the soft limit is lowered, so the process may raise it again.
    limited.rlim_cur = kept.size() + 512;
    // By default this signal ends the process when a write goes past the limit. Ignored, it lets
    // the write fail with an error that the save can report.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    {
        Messages messages;
        setrlimit(RLIMIT_FSIZE, &limited);
        const bool saved = main.fSaveFileSet(disk->file("guide.vdt"), project);
        // The limit holds for every file the process writes, so it is lifted straight after the
        // save and before any check can print.
        setrlimit(RLIMIT_FSIZE, &before);
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("unable to save the project file\n" +
                                         disk->path("guide.vdt") + "."),
                  std::string::npos);
    }
    signal(SIGXFSZ, previous);
    EXPECT_EQ(fileContents(disk->path("guide.vdt")), kept);
    // The project still counts as modified, so the changes are not taken for saved and can be
    // saved again.
    EXPECT_TRUE(project.aModified());
    EXPECT_EQ(project.aName(), "guide");
}

// The process runs as the user nobody for the length of a scope when it runs as root, whom
// permissions do not stop; its real user stays, which takes the effective one back.
class AsNobodyWhenRoot {
  public:
    // seteuid is tried only when the process runs as root. For another user, or if the switch
    // fails, switched_ is false and the destructor does nothing.
    AsNobodyWhenRoot() : switched_(geteuid() == 0 && seteuid(65534) == 0) {}
    ~AsNobodyWhenRoot() {
        if (switched_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    // A copy would give root back when the first of the two is destroyed, while the other scope
    // still counts on being nobody.
    AsNobodyWhenRoot(const AsNobodyWhenRoot&) = delete;
    AsNobodyWhenRoot& operator=(const AsNobodyWhenRoot&) = delete;

  private:
    bool switched_;
};

// A folder that lets the user write the project file but create none beside it refuses the
// backup, or the save's own new file when there is no backup to make: 2030 says the save
// failed, the model's reason beneath it says why.
TEST_F(ProjectWindowTest, ASaveTheFolderRefusesShowsWhyBeneathTheFailure) {
    fUsualProject();
    ASSERT_TRUE(disk->save());
    // Exists with its own content before the save, so this too is a save over a file, and the last
    // checks can tell that it was left alone.
    disk->touch("copy.vdt", "copy");
    const std::string kept = fileContents(disk->path("guide.vdt"));
    // Files anyone may write, in a folder where no one may create one.
    for (const char* name : {"guide.vdt", "copy.vdt"}) {
        fs::permissions(disk->path(name), static_cast<fs::perms>(0666));
    }
    WMain main;
    vdtFileSet& project = disk->project();
    const std::string root = disk->root();
    const std::string reason = "The folder " + root +
                               " does not let the application create a file, which saving "
                               "needs; ";
    // Reading and entering stay allowed and only creating is refused. This comes after the set-up,
    // which still has to create files here.
    fs::permissions(root, static_cast<fs::perms>(0555));
    std::vector<std::string> texts;
    // Both results start as true, so the checks for false pass only if the saves really ran and
    // were refused.
    bool savedOver = true;
    bool savedCopy = true;
    {
        Messages messages;
        // Declared after messages and so destroyed first. The results are copied out and checked
        // after the block, when the process has its own user back.
        const AsNobodyWhenRoot nobody;
        savedOver = main.fSaveFileSet(disk->file("guide.vdt"), project);
        savedCopy = main.fSaveFileSet(disk->file("copy.vdt"), project);
        texts = messages.texts;
    }
    // Access is given back before the first ASSERT, which could leave the test early with a folder
    // that cannot be cleaned up.
    fs::permissions(root, fs::perms::owner_all);
    EXPECT_FALSE(savedOver);
    EXPECT_FALSE(savedCopy);
    ASSERT_EQ(texts.size(), 2u);
    // The first 52 characters are this whole sentence with its line break; the path of the file
    // follows them.
    EXPECT_EQ(texts[0].substr(0, 52), "The application was unable to save the project file\n");
    // An empty line parts the general failure from the reason, which names the folder and then the
    // file that was kept.
    EXPECT_TRUE(texts[0].ends_with("operation.\n\n" + reason + disk->path("guide.vdt") +
                                   " was not changed."))
        << texts[0];
    EXPECT_TRUE(texts[1].ends_with("operation.\n\n" + reason + disk->path("copy.vdt") +
                                   " was not changed."))
        << texts[1];
    EXPECT_EQ(fileContents(disk->path("guide.vdt")), kept);
    EXPECT_EQ(fileContents(disk->path("copy.vdt")), "copy");
    // The refused save leaves no backup behind, not even an empty one.
    EXPECT_FALSE(fs::exists(disk->path("guide.bak.vdt")));
}
