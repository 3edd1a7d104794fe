// The Add Files and Rearrange Files dialogs on the offscreen platform, and the file tree's Add
// and Rearrange commands that run them: the first choice and list row from the tree's
// selection, the insertion row, Browse through the modal handler (a cancelled one changes
// nothing), documents added through the engine, support files handed over, and the new order.
#include <QAbstractButton>

#include "DFileAdd.h"
#include "DFileArrange.h"
#include "ProjectWindowFixture.h"
#include "frameApp.h"
#include "framepEnableEngine.h"
#include "resourceIds.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zRadioController.h"

namespace {

// The label of the tree item that holds the documents; paths passed to find start with it.
const char* const kRoot = "FrameMaker and Generated Files";

// A click on push button `id` of the dialog, as the user gives it.
void clickButton(const zWindow* dialog, int id) {
    // The cast gives null both for a missing control and for one that is no button. ASSERT_NE then
    // returns from this helper only, so the caller carries on after the recorded failure.
    auto* button = qobject_cast<QAbstractButton*>(zKitTest::control(dialog, id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// The Add Files dialog worked as a user does: the Browse button, its open dialog answered with
// `path`, then OK.
int addThroughBrowse(zModalRun& run, const std::string& path,
                     int (DFileAdd::*browse)(zNotifyEvt*)) {
    // One handler serves two nested runs: the Add Files dialog comes first, and the Browse call
    // made on it below brings the handler back here for the open dialog.
    if (run.kind == zModalRun::Kind::fileOpen) {
        run.path = path;
        return zModalRun::confirm;
    }
    auto* dialog = dynamic_cast<DFileAdd*>(run.window);
    if (dialog == nullptr) {
        return zModalRun::closeRequest;
    }
    (dialog->*browse)(nullptr);
    // Browse has returned by now, so the chosen file is in the dialog before OK, button 1, is
    // clicked.
    clickButton(dialog, 1);
    return 0;
}

std::vector<std::string> listed(const zListBox& list) {
    std::vector<std::string> names;
    for (int row = 0; row < list.count(); ++row) {
        names.emplace_back(list.fileTextAt(row).view());
    }
    return names;
}

// Base names of the project's documents in row order. Counting starts at 1 because row 0 is not a
// document; the first document is row 1.
std::vector<std::string> documents(const vdtFileSet& project) {
    std::vector<std::string> names;
    for (int row = 1; row < project.Files().aRows(); ++row) {
        names.emplace_back(project.Files().Data().fAt(row).FileInfo().basename().view());
    }
    return names;
}

class AddArrangeTest : public ProjectWindowTest {
  protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        // app comes from the base fixture, so this runs after the base set-up and before a test
        // makes its first dialog.
        app->initIntPack();
    }
    // Documents d1.mif to dN.mif in the project folder.
    void fDocuments(int count) {
        // Numbering starts at 1, so in a new project the number in a name is also the document's
        // row: d3.mif is row 3.
        for (int i = 1; i <= count; ++i) {
            disk->addDocument("d" + std::to_string(i) + ".mif");
        }
    }
    // Opens the window and selects the tree item at `path` (none when empty).
    WProject* fOpenSelected(WMain& main, const std::vector<const char*>& path) {
        WProject* window = fOpen(main);
        if (!path.empty()) {
            FileTreeItem* chosen = find(*window->aTree(), path);
            // ASSERT_NE cannot be used in a function that returns a value, so a missing item is
            // recorded as a failure here without ending the test.
            EXPECT_NE(chosen, nullptr) << path.back();
            window->aTree()->select(chosen);
        }
        return window;
    }
};

}  // namespace

// Checks what the dialog takes from the tree and what OK makes of it. List rows count from 0 and
// project rows from 1, so adding before list row r gives r + 1 and adding after it gives r + 2:
// d3.mif is list row 2, hence 3 before and 4 after.
TEST_F(AddArrangeTest, TheSelectionPicksTheChoiceAndRowAndOkTheInsertionRow) {
    const struct {
        std::vector<const char*> selected;
        // An input, not an expectation: the test sets the place combo to this before OK.
        int place;
        int radio;
        int listRow;
        // The project row expected after OK; the support cases expect 0, which is no document's
        // row.
        int insertRow;
    } kCases[] = {
        {{kRoot, "d5.mif"}, DFileAdd::afterRow, DFileAdd::documentRadio, 4, 6},
        {{kRoot, "d1.mif"}, DFileAdd::beforeRow, DFileAdd::documentRadio, 0, 1},
        {{kRoot, "d3.mif"}, DFileAdd::beforeRow, DFileAdd::documentRadio, 2, 3},
        {{kRoot, "d3.mif", "Pages"}, DFileAdd::afterRow, DFileAdd::documentRadio, 2, 4},
        {{kRoot}, DFileAdd::afterRow, DFileAdd::documentRadio, 0, 2},
        {{}, DFileAdd::beforeRow, DFileAdd::documentRadio, 0, 1},
        {{"Support Files"}, DFileAdd::afterRow, DFileAdd::supportRadio, 0, 0},
        {{"Support Files", "a.txt"}, DFileAdd::afterRow, DFileAdd::supportRadio, 0, 0},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.insertRow);
        // Each case starts from a new project, so that its list holds five documents and not those
        // of earlier cases as well.
        disk = std::make_unique<ProjectOnDisk>(folder.path());
        fDocuments(5);
        // The fourth case selects the Pages item below d3.mif and the last one a.txt below Support
        // Files; the page and the touched file are there for them.
        disk->addPage(3, "p.html", true);
        disk->touch("Support/a.txt");
        WMain main;
        fOpenSelected(main, row.selected);
        // The radio button and list row are preset from the tree's selection, so the dialog is
        // made only after the item is selected. It is never run; the test calls its handlers
        // directly.
        DFileAdd dialog(&main, zResId(DFileAdd::dialogId));
        EXPECT_EQ(dialog.aRadio().checked(), row.radio);
        EXPECT_EQ(listed(*dialog.aDocumentList()),
                  (std::vector<std::string>{"d1.mif", "d2.mif", "d3.mif", "d4.mif", "d5.mif"}));
        EXPECT_EQ(dialog.aDocumentList()->selection(), row.listRow);
        // The combo starts at "after" whatever is selected, which is why the cases that add before
        // a document have to set it.
        EXPECT_EQ(dialog.aPlaceCombo()->selection(), DFileAdd::afterRow);
        EXPECT_EQ(dialog.aPlaceCombo()->textAt(DFileAdd::beforeRow), "Add File Before");
        dialog.aPlaceCombo()->selection(row.place);
        dialog.clickedOK(nullptr);
        EXPECT_EQ(dialog.fAddsDocuments(), row.radio == DFileAdd::documentRadio);
        EXPECT_EQ(dialog.aInsertRow(), row.insertRow);
    }
}

// With an empty list there is no row to count from, yet OK must still give 1, the first row a
// document can have.
TEST_F(AddArrangeTest, AProjectWithoutDocumentsAddsAtRowOne) {
    WMain main;
    fOpen(main);
    DFileAdd dialog(&main, zResId(DFileAdd::dialogId));
    EXPECT_EQ(dialog.aDocumentList()->count(), 0);
    dialog.aPlaceCombo()->selection(DFileAdd::beforeRow);
    dialog.clickedOK(nullptr);
    EXPECT_EQ(dialog.aInsertRow(), 1);
}

TEST_F(AddArrangeTest, OnlyAConfirmedBrowseReplacesTheChoice) {
    disk->touch("in/a.mif");
    disk->touch("in/b.gif");
    WMain main;
    fOpen(main);
    // Records every file dialog shown and answers it with the path in answer; an empty answer
    // cancels. Both names are references, so a later assignment to answer changes the next reply.
    FileDialogAnswers dialogs;
    std::vector<zModalRun>& runs = dialogs.runs;
    std::string& answer = dialogs.answer;
    DFileAdd dialog(&main, zResId(DFileAdd::dialogId));
    answer = disk->path("in/a.mif");
    dialog.clickedDocumentBrowse(nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, zModalRun::Kind::fileOpen);
    EXPECT_EQ(runs[0].caption, "Select File to Add");
    EXPECT_EQ(runs[0].pattern, "*");
    EXPECT_EQ(dialog.aDocumentEdit()->fileText(), "\"a.mif\" ");
    ASSERT_EQ(dialog.aFiles().entries(), 1u);

    // Cancelled: the choice, both edits and the radio buttons stay as they were.
    answer.clear();
    // The dialog is shown and counted even though it is cancelled, so the second run is there to
    // check the support file pattern.
    dialog.clickedSupportBrowse(nullptr);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].pattern, "*.gif;*.jpg;*.png");
    EXPECT_EQ(dialog.aRadio().checked(), DFileAdd::documentRadio);
    EXPECT_EQ(dialog.aDocumentEdit()->fileText(), "\"a.mif\" ");
    ASSERT_EQ(dialog.aFiles().entries(), 1u);
    EXPECT_EQ(dialog.aFiles().fFileAt(0).aAbsPath(), bString(disk->path("in/a.mif").c_str()));

    answer = disk->path("in/b.gif");
    dialog.clickedSupportBrowse(nullptr);
    EXPECT_EQ(dialog.aRadio().checked(), DFileAdd::supportRadio);
    EXPECT_EQ(dialog.aSupportEdit()->fileText(), "\"b.gif\" ");
    EXPECT_EQ(dialog.aDocumentEdit()->fileText(), "");
    // Still one entry: the support file replaces a.mif and is not added to it, just as the other
    // edit is emptied and the radio button moves.
    ASSERT_EQ(dialog.aFiles().entries(), 1u);
    EXPECT_EQ(dialog.aFiles().fFileAt(0).basename(), "b.gif");
}

// Runs the Add Files command twice through the same handler: first with a readable document, then
// with a book that cannot be read, which must leave the project as the first run left it.
TEST_F(AddArrangeTest, AddPutsADocumentAtItsRowAndShowsTheEnginesMessageForABrokenBook) {
    framepEnableEngine();
    fDocuments(3);
    disk->touch("in/new.mif", "<MIFFile 2019> # a document of the test\n");
    // The Book statement is closed on its own line, so the two brackets after it have nothing to
    // close.
    disk->touch("in/broken.book", "<Book 7.00> # a stray end follows\n> >\n");
    WMain main;
    const frameApp engine(vdtApp::eMainProgram);
    WProject* window = fOpenSelected(main, {kRoot, "d1.mif"});
    std::string chosen = disk->path("in/new.mif");
    std::vector<std::string> messages;
    // The handler holds chosen by reference, so the new path assigned before the second command
    // reaches it. The cast to int gives both return statements the same type, which the lambda's
    // deduced return type requires.
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        if (run.kind == zModalRun::Kind::message) {
            messages.push_back(run.text);
            return static_cast<int>(zMessage::ok);
        }
        return addThroughBrowse(run, chosen, &DFileAdd::clickedDocumentBrowse);
    });
    main.sendCommand(resid::kCmdProjectAddFiles);
    EXPECT_TRUE(messages.empty());
    // d1.mif is list row 0 and the combo stays at "after", so the document goes in at row 2 and
    // the old rows 2 and 3 move down.
    EXPECT_EQ(documents(window->aProject()),
              (std::vector<std::string>{"d1.mif", "new.mif", "d2.mif", "d3.mif"}));
    const FileTreeItem* shown = find(*window->aTree(), {kRoot, "new.mif"});
    ASSERT_NE(shown, nullptr) << "the tree is rebuilt";
    EXPECT_EQ(shown->aRow(), 2u);

    chosen = disk->path("in/broken.book");
    main.sendCommand(resid::kCmdProjectAddFiles);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].empty());
    EXPECT_EQ(documents(window->aProject()).size(), 4u);
}

// A support file goes another way than a document: it ends up in the project's Support folder and
// in the tree, while the document rows stay the same.
TEST_F(AddArrangeTest, AddHandsASupportFileToTheOpenHandling) {
    fDocuments(1);
    disk->touch("in/notes.txt");
    WMain main;
    WProject* window = fOpenSelected(main, {"Support Files"});
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        return addThroughBrowse(run, disk->path("in/notes.txt"), &DFileAdd::clickedSupportBrowse);
    });
    main.sendCommand(resid::kCmdProjectAddFiles);
    EXPECT_TRUE(std::filesystem::exists(disk->path("Support/notes.txt")));
    EXPECT_NE(find(*window->aTree(), {"Support Files", "notes.txt"}), nullptr);
    EXPECT_EQ(documents(window->aProject()), (std::vector<std::string>{"d1.mif"}));
}

TEST_F(AddArrangeTest, MovesStayInsideTheListAndDeleteSelectsTheNeighbour) {
    fDocuments(3);
    WMain main;
    fOpen(main);
    DFileArrange dialog(&main, zResId(DFileArrange::dialogId));
    zListBox& list = *dialog.aDocumentList();
    EXPECT_EQ(listed(list), (std::vector<std::string>{"d1.mif", "d2.mif", "d3.mif"}));
    EXPECT_EQ(list.selection(), 0);
    // Row 0 cannot go up and row 2, the last of three, cannot go down; neither attempt may mark
    // the order as changed.
    dialog.clickedMoveUp(nullptr);
    list.selection(2);
    dialog.clickedMoveDown(nullptr);
    EXPECT_FALSE(dialog.aChanged()) << "nothing moves past either end";

    // Row 2 is still selected, so d3.mif changes places with d2.mif. The selection follows it to
    // row 1, and the file order behind the list must match the list.
    dialog.clickedMoveUp(nullptr);
    EXPECT_TRUE(dialog.aChanged());
    EXPECT_EQ(listed(list), (std::vector<std::string>{"d1.mif", "d3.mif", "d2.mif"}));
    EXPECT_EQ(list.selection(), 1);
    EXPECT_EQ(dialog.aOrder().fFileAt(1).basename(), "d3.mif");

    // Removing d3.mif at row 1 brings d2.mif up to row 1, which stays selected. Removing that last
    // row selects row 0, and removing the only row left gives -1. From then on Delete and Move
    // Down do nothing.
    dialog.clickedDelete(nullptr);
    EXPECT_EQ(listed(list), (std::vector<std::string>{"d1.mif", "d2.mif"}));
    EXPECT_EQ(list.selection(), 1) << "the row below";
    dialog.clickedDelete(nullptr);
    EXPECT_EQ(list.selection(), 0) << "the row above";
    dialog.clickedDelete(nullptr);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selection(), -1);
    EXPECT_EQ(dialog.aOrder().entries(), 0u);
    dialog.clickedDelete(nullptr);
    dialog.clickedMoveDown(nullptr);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(AddArrangeTest, RearrangeAppliesAChangedOrderOnly) {
    const struct {
        const char* name;
        // Clicked in this order before OK, with row 0 selected at the start. Two deletes take
        // d1.mif and then d2.mif, which has moved up to row 0, and so leave d3.mif.
        std::vector<int> buttons;
        std::vector<std::string> after;
        bool modified;
    } kCases[] = {
        {"unchanged", {}, {"d1.mif", "d2.mif", "d3.mif"}, false},
        {"moved down", {DFileArrange::moveDownButton}, {"d2.mif", "d1.mif", "d3.mif"}, true},
        {"deleted", {DFileArrange::deleteButton, DFileArrange::deleteButton}, {"d3.mif"}, true},
    };
    for (const auto& run : kCases) {
        SCOPED_TRACE(run.name);
        disk = std::make_unique<ProjectOnDisk>(folder.path());
        fDocuments(3);
        WMain main;
        WProject* window = fOpen(main);
        // Cleared so that a set flag after the command can only come from the command; OK on an
        // unchanged order must leave it clear.
        window->aProject().fSetModified(false);
        zKitTest::HandlerScope handler([&](zModalRun& modal) {
            auto* dialog = dynamic_cast<DFileArrange*>(modal.window);
            if (dialog == nullptr) {
                return zModalRun::closeRequest;
            }
            for (int button : run.buttons) {
                clickButton(dialog, button);
            }
            clickButton(dialog, 1);
            return 0;
        });
        main.sendCommand(resid::kCmdProjectRearrangeFiles);
        EXPECT_EQ(documents(window->aProject()), run.after);
        EXPECT_EQ(window->aProject().aModified(), run.modified);
        EXPECT_NE(find(*window->aTree(), {kRoot, run.after.front().c_str()}), nullptr);
    }
}
