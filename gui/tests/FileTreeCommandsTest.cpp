// The file tree's View, Generate and Delete commands by node type, and the main window's Project
// commands that reach them, on the offscreen platform. Programs the commands would start are
// kept instead of being run; generation goes through a stand-in of the engine's entries, or the
// engine's own road where its failures are shown.
#include <unistd.h>

#include <fstream>

#include "FakePrograms.h"
#include "ProjectWindowFixture.h"
#include "app/bProcess.h"
#include "framepEnableEngine.h"
#include "resourceIds.h"

namespace fs = std::filesystem;

namespace {

// Label of the top-level item that holds the documents. Items are looked up by their labels from
// the top down, so each path to a document or to something generated from it begins with this one.
const char* const kCommandsRoot = "FrameMaker and Generated Files";

using Words = std::vector<std::string>;

struct Recorded {
    // One word list per program start, the program first and its arguments after it, in the order
    // of the starts.
    std::vector<Words> starts;
    int generatedAll = 0;
    // The document row of each single conversion, in call order. Repeats are kept, so three
    // commands on the same document give 1, 1, 1.
    std::vector<int> converted;
    // When set, both converters return false, but they still count the call.
    bool fails = false;
};

Recorded& recorded() {
    static Recorded calls;
    return calls;
}

// Copies the words into plain strings, so that a test can compare a whole start with a literal
// list.
bool keepStart(const bSlistbString& words, bool) {
    Words kept;
    for (std::size_t i = 0; i < words.entries(); ++i) {
        kept.emplace_back(static_cast<const bString*>(words.at(i))->view());
    }
    recorded().starts.push_back(kept);
    return true;
}

// Sets the reason on each call, to nothing on success, so no text from an earlier failure is left
// in it.
bool convertAll(vdtFileSet&, bString& error) {
    ++recorded().generatedAll;
    error = recorded().fails ? "the engine's reason" : "";
    return !recorded().fails;
}

// Leaves the reason untouched even when it fails: the message for a single document ends after the
// project's name, and only Generate All shows a reason.
bool convertOne(vdtFileSet&, const bInt& row, bString&) {
    recorded().converted.push_back(row.aValue());
    return !recorded().fails;
}

class FileTreeCommandsTest : public ProjectWindowTest {
  protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        recorded() = Recorded();
        // Each setter hands back what was installed before. Both values are kept so that TearDown
        // can put them back for later tests in the same process.
        startsBefore_ = bProcess::sfSetStartWatcher(keepStart);
        convertersBefore_ = FileTreeCtrl::sfSetConverters({convertAll, convertOne});
        // A viewer the preferences name must be an executable program along PATH; it is kept,
        // not run. No browser window is looked for without a display.
        fs::create_directories(bin_.path());
        fakeprog::writeScript(bin_ / "netscape", "exit 0\n");
        path_.emplace(bin_.path());
        display_.emplace("DISPLAY", nullptr);
    }
    // Undoes SetUp in reverse. The two environment scopes are ended here explicitly; left to the
    // members' destructors, they would last until after the base class has been torn down.
    void TearDown() override {
        display_.reset();
        path_.reset();
        FileTreeCtrl::sfSetConverters(convertersBefore_);
        bProcess::sfSetStartWatcher(startsBefore_);
        ProjectWindowTest::TearDown();
    }

    // Selects the item at `path` and runs the command on it.
    static void fRun(FileTreeCtrl& tree, const std::vector<const char*>& path,
                     int (FileTreeCtrl::*command)(zCommandEvt*)) {
        FileTreeItem* chosen = find(tree, path);
        // ASSERT needs a function that returns void, and on failure it leaves only fRun: the
        // calling test goes on. It also keeps a null item from being selected.
        ASSERT_NE(chosen, nullptr) << path.back();
        tree.select(chosen);
        (tree.*command)(nullptr);
    }

  private:
    ScratchFolder bin_{"filetreebin"};
    // Optional, because the scope must begin in SetUp, once the folder and its script exist, and
    // not when the fixture is constructed.
    std::optional<fakeprog::PathScope> path_;
    std::optional<fakeprog::EnvScope> display_;
    bProcess::StartWatcher startsBefore_ = nullptr;
    FileTreeCtrl::Converters convertersBefore_{};
};

}  // namespace

// Runs View on one item of each kind and compares the programs started and the messages shown with
// a table. A row with neither is a folder on which View does nothing.
TEST_F(FileTreeCommandsTest, ViewShowsEachNodeTypeWithItsProgram) {
    fUsualProject();
    disk->addGraphic(1, "fig.gif", true);
    disk->addAddedFile("Output/extra/help.chm", "Help", true);
    disk->touch("Support/pics/logo.png");
    // The path is noted while the document is being set up. Its file is then removed but its
    // record stays, which gives the tree a document that View cannot locate.
    const std::string moved = disk->path("docs/gone.mif");
    const int gone = disk->addDocument("docs/gone.mif");
    fs::remove(moved);
    // The usual project's d.mif has row 1, so this document must get row 2.
    ASSERT_EQ(gone, 2);
    // The value carries an argument: it has to be split into words, with the file's path added as
    // the last one, giving myeditor, --wait, path.
    const fakeprog::EnvScope editor("EDITOR", "myeditor --wait");
    WMain main;
    main.fSetOption("defaultviewer", bInt(2));
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    // PATH holds just the scratch folder here, so its whole value can serve as the folder of the
    // viewer script.
    const std::string netscape = fs::path(getenv("PATH")).string() + "/netscape";
    const std::string output = "file://" + disk->path("Output/");

    const struct {
        std::vector<const char*> path;
        std::vector<Words> starts;
        // Beginnings of the expected messages; whatever follows the given text in the real message
        // is not compared.
        std::vector<std::string> messages;
    } cases[] = {
        // The link to FrameMaker is not there in a test: its message shows.
        {{kCommandsRoot},
         {},
         {"The application is unable to communicate with FrameMaker.\nFrameMaker could not "
          "successfully open the\nspecified document."}},
        {{kCommandsRoot, "gone.mif"},
         {},
         {"The application was unable to locate the file\n" + moved +
          ".\n\nPlease verify that this file exists and try again."}},
        {{kCommandsRoot, "d.mif", "Pages"}, {{netscape, output + "p1.html"}}, {}},
        {{kCommandsRoot, "d.mif", "Pages", "p2.html"},
         {},
         {"The application was unable to locate\nthe requested file."}},
        {{kCommandsRoot, "d.mif", "Graphics", "fig.gif"},
         {{netscape, output + "images/fig.gif"}},
         {}},
        {{"Support Files", "index.HTML"},
         {{"myeditor", "--wait", disk->path("Support/index.HTML")}},
         {}},
        {{"Help", "help.chm"}, {{netscape, output + "extra/help.chm"}}, {}},
        {{"Support Files"}, {}, {}},
        {{"Support Files", "pics"}, {}, {}},
        {{"Help"}, {}, {}},
    };
    for (const auto& each : cases) {
        // The record grows with each start, so it is emptied for each row; otherwise the netscape
        // start for Pages would show up again in the rows after it.
        recorded().starts.clear();
        Messages messages;
        fRun(tree, each.path, &FileTreeCtrl::cmdView);
        EXPECT_EQ(recorded().starts, each.starts) << each.path.back();
        // Must stop the test on a mismatch, since the loop below indexes the shown messages by the
        // expected count.
        ASSERT_EQ(messages.texts.size(), each.messages.size()) << each.path.back();
        for (std::size_t i = 0; i < each.messages.size(); ++i) {
            EXPECT_EQ(messages.texts[i].substr(0, each.messages[i].size()), each.messages[i])
                << each.path.back();
        }
    }
}

TEST_F(FileTreeCommandsTest, GenerateRunsTheEngineForTheProjectOrTheDocumentThenRebuilds) {
    fUsualProject();
    disk->addGraphic(1, "fig.gif", true);
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();

    fRun(tree, {kCommandsRoot}, &FileTreeCtrl::cmdGenerate);
    EXPECT_EQ(recorded().generatedAll, 1);
    // Three of these five paths lie at or below d.mif, row 1, hence the three ones expected; the
    // two support paths must add neither a row nor a full run.
    for (const auto& path :
         std::vector<std::vector<const char*>>{{kCommandsRoot, "d.mif"},
                                               {kCommandsRoot, "d.mif", "Pages"},
                                               {kCommandsRoot, "d.mif", "Graphics", "fig.gif"},
                                               {"Support Files"},
                                               {"Support Files", "index.HTML"}}) {
        fRun(tree, path, &FileTreeCtrl::cmdGenerate);
    }
    EXPECT_EQ(recorded().converted, (std::vector<int>{1, 1, 1}))
        << "support items generate nothing";
    EXPECT_EQ(recorded().generatedAll, 1);
    // The item is looked up again by its path, because a rebuild may replace the item objects and
    // a pointer from before it could be stale.
    EXPECT_EQ(tree.aSelectedItem(), find(tree, {"Support Files", "index.HTML"}))
        << "the rebuild keeps the selection";

    // Failures name the project file; Generate All adds the engine's reason.
    recorded().fails = true;
    {
        Messages messages;
        fRun(tree, {kCommandsRoot}, &FileTreeCtrl::cmdGenerate);
        fRun(tree, {kCommandsRoot, "d.mif"}, &FileTreeCtrl::cmdGenerate);
        EXPECT_EQ(messages.texts,
                  (std::vector<std::string>{"The application was unable to convert\nall of the "
                                            "documents in project\nguide.vdt.\n\nthe engine's "
                                            "reason",
                                            "The application was unable to convert\nthe selected "
                                            "item in project\nguide.vdt."}));
    }

    // An unusable project folder stops the command before the engine.
    recorded() = Recorded();
    // Renaming the folder under the open window makes its path unusable without losing the
    // contents. It is renamed back below, since the fixture still works with the old path.
    const std::string moved = folder.path() + ".moved";
    fs::rename(folder.path(), moved);
    {
        Messages messages;
        fRun(tree, {kCommandsRoot, "d.mif"}, &FileTreeCtrl::cmdGenerate);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("valid project\ndirectory"), std::string::npos);
    }
    fs::rename(moved, folder.path());
    EXPECT_TRUE(recorded().converted.empty());
}

TEST_F(FileTreeCommandsTest, TheEnginesFailuresAreShownWithTheProjectsName) {
    FileTreeCtrl::sfSetConverters({nullptr, nullptr});
    framepEnableEngine();
    disk->addDocument("d.mif");
    // The MIFFile statement is already closed on its own line, so the closing brackets on the next
    // line have nothing to close and the engine cannot read the document.
    disk->touch("d.mif", "<MIFFile 2019> # a stray end follows\n> >\n");
    ASSERT_TRUE(disk->save());
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    Messages messages;
    EXPECT_FALSE(tree.fGenerateAll());
    tree.fConvertItem(1);
    ASSERT_EQ(messages.texts.size(), 2u);
    const std::string all =
        "The application was unable to convert\nall of the documents in project\nguide.vdt.\n\n";
    EXPECT_EQ(messages.texts[0].substr(0, all.size()), all);
    // Checks only that some reason follows the fixed text, so the engine may change its wording
    // without breaking the test.
    EXPECT_GT(messages.texts[0].size(), all.size()) << messages.texts[0];
    EXPECT_EQ(messages.texts[1],
              "The application was unable to convert\nthe selected item in project\nguide.vdt.");
}

// Generated files can be made again, so they go without a question. Their items stay and change
// their images, and a file outside the project's folders is spared even if a record names it.
TEST_F(FileTreeCommandsTest, DeletingGeneratedFilesAsksNothingAndShowsThemMissing) {
    fUsualProject();
    disk->addGraphic(1, "fig.gif", true);
    disk->addGraphic(1, "photo.png", true);
    // A record that names a file outside the project's folders.
    const std::string outside = folder.path() + ".outside.html";
    std::ofstream(outside) << "keep";
    disk->addPage(1, "p3.html", false);
    // Pages count from 0, so p1.html and p2.html are at 0 and 1 and the page just added is at 2.
    // Its record is now pointed at the outside file.
    disk->project().Files().Data().fAt(1).ExternFiles().NewFiles().fRecordAt(2)->RegFileInfo() =
        bFile(bPathType::eNative, bString(outside.c_str()), bString());
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    Messages messages;

    fRun(tree, {kCommandsRoot, "d.mif", "Graphics", "fig.gif"}, &FileTreeCtrl::cmdDelete);
    EXPECT_FALSE(fs::exists(disk->path("Output/images/fig.gif")));
    EXPECT_TRUE(fs::exists(disk->path("Output/images/photo.png")));
    EXPECT_EQ(images(find(tree, {kCommandsRoot, "d.mif", "Graphics", "fig.gif"})),
              std::make_pair(5, 5));

    // Covers three cases in one command: p1.html is deleted, p2.html is already missing, and the
    // third record's file must be left alone. None of them may raise a message.
    fRun(tree, {kCommandsRoot, "d.mif", "Pages"}, &FileTreeCtrl::cmdDelete);
    EXPECT_FALSE(fs::exists(disk->path("Output/p1.html")));
    EXPECT_TRUE(fs::exists(outside)) << "only inside the project's folders";
    const FileTreeItem* pages = find(tree, {kCommandsRoot, "d.mif", "Pages"});
    // Also guards the indexing below, which reaches the third child.
    ASSERT_EQ(pages->children().size(), 3u) << "the items stay until the next rebuild";
    // The page whose file was deleted shows image 15, while the one whose outside file was spared
    // shows 14.
    EXPECT_EQ(images(pages->children()[0]), std::make_pair(15, 15));
    EXPECT_EQ(images(pages->children()[2]), std::make_pair(14, 14));

    // fig.gif is already gone by now, so this also shows that a folder with a missing file is
    // deleted without complaint.
    fRun(tree, {kCommandsRoot, "d.mif", "Graphics"}, &FileTreeCtrl::cmdDelete);
    EXPECT_FALSE(fs::exists(disk->path("Output/images/photo.png")));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(window->aProject().Files().Data().fAt(1).ExternFiles().NewFiles().aRows(), 3)
        << "the records stay";
    // Outside the scratch project folder, so the test removes it itself.
    fs::remove(outside);
}

TEST_F(FileTreeCommandsTest, RemovingADocumentAsksAndKeepsItsFile) {
    fUsualProject();
    disk->addDocument("docs/e.mif");
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    // Cleared so that the modified flag checked later can only come from the removal.
    window->aProject().fSetModified(false);
    const std::string question =
        "Are you sure you want to delete this document\nd.mif\nfrom project guide?";
    {
        // The answer given here goes to each question asked while this object lives.
        Messages messages(zMessage::no);
        fRun(tree, {kCommandsRoot, "d.mif"}, &FileTreeCtrl::cmdDelete);
        EXPECT_EQ(messages.texts, std::vector<std::string>{question});
    }
    // Documents start at row 1, so the row count is one more than their number: two documents give
    // 3, and one gives 2.
    EXPECT_EQ(window->aProject().Files().aRows(), 3);
    {
        Messages messages(zMessage::yes);
        fRun(tree, {kCommandsRoot, "d.mif"}, &FileTreeCtrl::cmdDelete);
        EXPECT_EQ(messages.texts, std::vector<std::string>{question});
    }
    EXPECT_EQ(window->aProject().Files().aRows(), 2);
    EXPECT_TRUE(window->aProject().aModified());
    // Only the project's record of the document goes; the source file is the user's and must
    // survive.
    EXPECT_TRUE(fs::exists(disk->path("docs/d.mif")));
    EXPECT_EQ(find(tree, {kCommandsRoot, "d.mif"}), nullptr);
    EXPECT_NE(find(tree, {kCommandsRoot, "e.mif"}), nullptr);
    // The removed item can no longer be selected, so the selection moves to its parent.
    EXPECT_EQ(tree.aSelectedItem(), find(tree, {kCommandsRoot}));
    // The root has nothing to delete.
    Messages none;
    fRun(tree, {kCommandsRoot}, &FileTreeCtrl::cmdDelete);
    EXPECT_TRUE(none.texts.empty());
    EXPECT_EQ(window->aProject().Files().aRows(), 2);
}

TEST_F(FileTreeCommandsTest, SupportFilesAndFoldersAreDeletedInsideTheSupportFolderOnly) {
    fUsualProject();
    disk->touch("Support/pics/logo.png");
    disk->touch("Support/pics/deep/more.gif");
    // A link in the support folder to a folder outside it.
    const std::string outside = folder.path() + ".outside";
    fs::create_directories(outside);
    std::ofstream(outside + "/mine.txt") << "keep";
    // A recursive delete that followed this link would empty the outside folder; mine.txt is there
    // to reveal it.
    fs::create_directory_symlink(outside, disk->path("Support/linked"));
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    const std::string support = disk->path("Support");

    {
        Messages messages(zMessage::no);
        fRun(tree, {"Support Files", "index.HTML"}, &FileTreeCtrl::cmdDelete);
        fRun(tree, {"Support Files", "pics"}, &FileTreeCtrl::cmdDelete);
        // The top folder is asked about by its full path, unlike the items inside it, which go by
        // their labels.
        fRun(tree, {"Support Files"}, &FileTreeCtrl::cmdDelete);
        EXPECT_EQ(messages.texts,
                  (std::vector<std::string>{
                      "Are you sure you want to delete\nindex.HTML?",
                      "Are you sure you want to delete\npics and all its contents?",
                      "Are you sure you want to delete\n" + support + " and all its contents?"}));
    }
    EXPECT_TRUE(fs::exists(disk->path("Support/index.HTML")));
    EXPECT_TRUE(fs::exists(disk->path("Support/pics/logo.png")));

    // Deletes from the inside out, a file, a folder and then the whole support folder, because the
    // last step would take the other two with it.
    Messages messages(zMessage::yes);
    fRun(tree, {"Support Files", "index.HTML"}, &FileTreeCtrl::cmdDelete);
    EXPECT_FALSE(fs::exists(disk->path("Support/index.HTML")));
    EXPECT_EQ(find(tree, {"Support Files", "index.HTML"}), nullptr);
    EXPECT_EQ(tree.aSelectedItem(), find(tree, {"Support Files"}));
    fRun(tree, {"Support Files", "pics"}, &FileTreeCtrl::cmdDelete);
    EXPECT_FALSE(fs::exists(disk->path("Support/pics")));
    EXPECT_EQ(find(tree, {"Support Files", "pics"}), nullptr);
    fRun(tree, {"Support Files"}, &FileTreeCtrl::cmdDelete);
    EXPECT_FALSE(fs::exists(support));
    EXPECT_EQ(find(tree, {"Support Files"}), nullptr);
    EXPECT_TRUE(fs::exists(outside + "/mine.txt")) << "the link goes, not what it names";
    // Three deletions ask three questions; a failure would have added a fourth text.
    EXPECT_EQ(messages.texts.size(), 3u) << "no failure";
    fs::remove_all(outside);
}

TEST_F(FileTreeCommandsTest, ATypedSupportFolderIsNamedInTheQuestion) {
    // A support folder that the project names anywhere: the question says which folder goes.
    const std::string elsewhere = folder.path() + ".elsewhere";
    fs::create_directories(elsewhere + "/sub");
    std::ofstream(elsewhere + "/sub/a.txt") << "x";
    // The folder lies beside the project folder, so the label Support Files alone would not tell
    // the user what is about to be deleted.
    disk->project().Options().fSetSupportDir(
        bFile(bPathType::eNative, bString(elsewhere.c_str()), bFile::directory));
    WMain main;
    WProject* window = fOpen(main);
    {
        Messages messages(zMessage::no);
        fRun(*window->aTree(), {"Support Files"}, &FileTreeCtrl::cmdDelete);
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Are you sure you want to delete\n" +
                                                           elsewhere + " and all its contents?"});
    }
    EXPECT_TRUE(fs::exists(elsewhere + "/sub/a.txt"));
    fs::remove_all(elsewhere);
}

// Deleting an added file removes both the file and its entry in the project, but only for files in
// the output folder. A refused deletion must leave file, item, entry and modified flag as they
// were.
TEST_F(FileTreeCommandsTest, AddedFilesAreDeletedInsideTheOutputFolderWithTheirEntries) {
    fUsualProject();
    // The second argument is the place in the tree, independent of the place on disk: a.chm lies
    // in Output/help but appears under Help, then Compiled.
    disk->addAddedFile("Output/help/a.chm", "Help/Compiled", true);
    disk->addAddedFile("Output/help/b.hhp", "Help", true);
    disk->addAddedFile("Output/loose.html", "", true);
    // An entry naming a file beside the project folder.
    const std::string beside = folder.path() + ".beside.html";
    std::ofstream(beside) << "keep";
    // The leading .. climbs out of the project folder, so the entry resolves to the file beside
    // it, whose full path the failure message then shows.
    disk->addAddedFile("../" + fs::path(beside).filename().string(), "", true);
    WMain main;
    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    vdtFileSet& project = window->aProject();
    project.fSetModified(false);
    const std::string besideName = fs::path(beside).filename().string();

    {
        Messages messages(zMessage::yes);
        fRun(tree, {besideName.c_str()}, &FileTreeCtrl::cmdDelete);
        // The refusal comes only after the user has agreed, hence a question followed by a
        // failure.
        EXPECT_EQ(messages.texts, (std::vector<std::string>{
                                      "Are you sure you want to delete\n" + besideName + "?",
                                      "The application was unable to delete\n" + beside + "."}));
    }
    EXPECT_TRUE(fs::exists(beside));
    EXPECT_NE(find(tree, {besideName.c_str()}), nullptr);
    EXPECT_EQ(project.AddedFiles().entries(), 4u);
    EXPECT_FALSE(project.aModified());

    {
        Messages messages(zMessage::yes);
        fRun(tree, {"loose.html"}, &FileTreeCtrl::cmdDelete);
        // Help holds b.hhp directly and a.chm one level down, so both files and both entries must
        // go. With loose.html that makes three of the four entries.
        fRun(tree, {"Help"}, &FileTreeCtrl::cmdDelete);
        EXPECT_EQ(messages.texts,
                  (std::vector<std::string>{
                      "Are you sure you want to delete\nloose.html?",
                      "Are you sure you want to delete\nHelp and all its contents?"}));
    }
    for (const char* gone : {"Output/loose.html", "Output/help/a.chm", "Output/help/b.hhp"}) {
        EXPECT_FALSE(fs::exists(disk->path(gone))) << gone;
    }
    EXPECT_EQ(find(tree, {"Help"}), nullptr);
    EXPECT_EQ(find(tree, {"loose.html"}), nullptr);
    EXPECT_EQ(project.AddedFiles().entries(), 1u) << "only the entry outside stays";
    EXPECT_TRUE(project.aModified());
    // Rebuilds the tree from the project, to show that the deleted items do not return. Left at
    // the top are the documents' root, Support Files and the entry outside.
    ASSERT_TRUE(tree.fUpdateTree(false));
    EXPECT_EQ(tree.topLevelItems().size(), 3u);
    fs::remove(beside);
}

// Sends the menu's command ids through the main window, first with no project open and then with
// one, and checks that they reach the selected item of that project's tree.
TEST_F(FileTreeCommandsTest, TheProjectMenuActsOnTheActiveWindowsTree) {
    fUsualProject();
    disk->addGraphic(1, "fig.gif", true);
    disk->touch("Support/keep.css");
    WMain main;
    // Without a project window the commands have nothing to act on.
    {
        Messages messages;
        for (int id : {resid::kCmdProjectGenerateAll, resid::kCmdProjectGenerateSelected,
                       resid::kCmdProjectDeleteGenerated, resid::kCmdProjectViewFile,
                       resid::kCmdProjectDeleteFiles}) {
            main.sendCommand(id);
        }
        EXPECT_TRUE(messages.texts.empty());
    }
    EXPECT_EQ(recorded().generatedAll, 0);

    WProject* window = fOpen(main);
    FileTreeCtrl& tree = *window->aTree();
    main.sendCommand(resid::kCmdProjectGenerateAll);
    EXPECT_EQ(recorded().generatedAll, 1);
    tree.select(find(tree, {kCommandsRoot, "d.mif", "Pages", "p1.html"}));
    main.sendCommand(resid::kCmdProjectGenerateSelected);
    EXPECT_EQ(recorded().converted, std::vector<int>{1});
    // Found and selected anew, so the next two commands do not depend on what became of the item
    // when generating rebuilt the tree.
    tree.select(find(tree, {kCommandsRoot, "d.mif", "Pages", "p1.html"}));
    main.sendCommand(resid::kCmdProjectViewFile);
    ASSERT_EQ(recorded().starts.size(), 1u) << "View File views the page";
    // Acts on the selected page, a generated file, so no question needs an answer here.
    main.sendCommand(resid::kCmdProjectDeleteFiles);
    EXPECT_FALSE(fs::exists(disk->path("Output/p1.html"))) << "Delete Files deletes it";

    // Puts the page back, so that deleting all generated files has both a page and a graphic to
    // remove.
    disk->touch("Output/p1.html");
    const std::string question =
        "Are you sure you want to delete all the generated files\nfrom project guide?";
    {
        Messages messages(zMessage::no);
        main.sendCommand(resid::kCmdProjectDeleteGenerated);
        EXPECT_EQ(messages.texts, std::vector<std::string>{question});
    }
    EXPECT_TRUE(fs::exists(disk->path("Output/p1.html")));
    {
        Messages messages(zMessage::yes);
        main.sendCommand(resid::kCmdProjectDeleteGenerated);
    }
    EXPECT_FALSE(fs::exists(disk->path("Output/p1.html")));
    EXPECT_FALSE(fs::exists(disk->path("Output/images/fig.gif")));
    // Support files are not generated, so this one must outlast the command.
    EXPECT_TRUE(fs::exists(disk->path("Support/keep.css")));
    EXPECT_EQ(images(find(tree, {kCommandsRoot, "d.mif", "Pages", "p1.html"})),
              std::make_pair(15, 15))
        << "the tree was rebuilt";
    // A missing graphic shows image 5 and a missing page 15, the same as after deleting them one
    // at a time.
    EXPECT_EQ(images(find(tree, {kCommandsRoot, "d.mif", "Graphics", "fig.gif"})),
              std::make_pair(5, 5));
}
