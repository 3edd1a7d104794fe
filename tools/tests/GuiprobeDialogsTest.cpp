// guiprobe's preferences, add and arrange commands: the preferences dialog's buttons by the
// stored options and the options an accepted dialog leaves (folders with their bytes under a
// UTF-8 locale), the Add Files dialog's choice, row and insertion row by the tree's selection
// and its Browse, and the Rearrange Files dialog's moves and the order it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

using Lines = std::vector<std::string>;

Lines lines(const tooltest::ToolRun& run) {
    return tooltest::splitLines(run.output);
}

// Compares whole lines, not parts of them: "insert 1" is not satisfied by "insert 12", and "list"
// only by a list without entries.
bool has(const tooltest::ToolRun& run, const std::string& line) {
    const Lines all = lines(run);
    return std::find(all.begin(), all.end(), line) != all.end();
}

// Each test gets fresh home and project folders, but the runs within one test share them, so a
// test with several runs has to set the options it depends on.
class GuiprobeDialogs : public ::testing::Test {
  protected:
    // guiprobe COMMAND with the probe's own home, then the arguments.
    tooltest::ToolRun fProbe(const std::string& command, const std::vector<std::string>& arguments,
                             const std::string& environment = "") const {
        std::vector<std::string> all = {"--home", home_.path(), command};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return tooltest::runTool("guiprobe", all, environment);
    }
    // A saved project of `count` documents d1.mif to dN.mif; gives the project file.
    std::string fProject(int count) {
        // A count of 0 gives a project without documents that still has its support file. A failed
        // save is reported with EXPECT because ASSERT returns without a value and cannot stand in
        // a function that returns a string.
        ProjectOnDisk disk(project_.path());
        for (int i = 1; i <= count; ++i) {
            disk.addDocument("d" + std::to_string(i) + ".mif");
        }
        disk.touch("Support/a.txt");
        EXPECT_TRUE(disk.save());
        return project_ / "guide.vdt";
    }
    // Rows count from 1 here, while the "selected" line and the "row" action of the dialogs count
    // from 0.
    std::string fRow(int row, const std::string& name) const {
        return "row " + std::to_string(row) + " " + (project_ / name);
    }

    ScratchFolder home_{"gphome"};
    ScratchFolder project_{"gpproject"};
};

// The name of the tree's folder of documents; a selection is written as this name, a slash and the
// document.
const char* const kDocuments = "FrameMaker and Generated Files";

}  // namespace

TEST_F(GuiprobeDialogs, PreferencesCheckTheOptionsButtonsAndStoreTheValuesOnOk) {
    // Each case gives an option, the value stored before, the line the dialog shows and the line
    // after OK. A radio button's number is the first of its group plus the value: 192 + 1 = 193. A
    // value outside the group falls back to the first button, and OK writes that back, so 5
    // becomes 0; for the check box 4 counts as checked and becomes 1.
    const struct {
        const char* option;
        const char* value;
        const char* shown;
        const char* stored;
    } kCases[] = {
        {"defaultviewer", "0", "viewer 192", "defaultviewer 0"},
        {"defaultviewer", "5", "viewer 192", "defaultviewer 0"},
        {"defaultviewer", "1", "viewer 193", "defaultviewer 1"},
        {"ondoubleclick", "7", "click 195", "ondoubleclick 0"},
        {"ondoubleclick", "1", "click 196", "ondoubleclick 1"},
        {"removetemps", "4", "check 199 1", "removetemps 1"},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(std::string(row.option) + " " + row.value);
        const tooltest::ToolRun run =
            fProbe("preferences", {"--option", row.option, row.value, "ok"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(has(run, row.shown)) << run.output;
        EXPECT_TRUE(has(run, row.stored)) << run.output;
    }
    // A greyed radio button takes no click.
    const tooltest::ToolRun greyed = fProbe(
        "preferences",
        {"--option", "defaultviewer", "2", "check", "192", "check", "196", "check", "198", "ok"});
    // The viewer stays at 194, which is 192 + 2, so the click on 192 had no effect, while the
    // click on 196 in the same run did.
    EXPECT_TRUE(has(greyed, "viewer 194")) << greyed.output;
    EXPECT_TRUE(has(greyed, "click 196"));
    EXPECT_TRUE(has(greyed, "defaultviewer 2"));
    EXPECT_TRUE(has(greyed, "ondoubleclick 1"));
}

// A typed folder is stored without a check that it exists.
TEST_F(GuiprobeDialogs, PreferencesStoreTypedFoldersAsTheyStandAndACancelNothing) {
    const std::string before = home_ / "projects";
    const tooltest::ToolRun typed = fProbe(
        "preferences", {"--option", "projectdir", before, "edit", "197", "/no/such/dir", "ok"});
    ASSERT_EQ(typed.status, 0);
    EXPECT_TRUE(has(typed, "edit 197 \"/no/such/dir\"")) << typed.output;
    EXPECT_TRUE(has(typed, "projectdir /no/such/dir")) << typed.output;

    const tooltest::ToolRun cancelled =
        fProbe("preferences",
               {"--option", "projectdir", before, "browse", "197", project_.path(), "cancel"});
    ASSERT_EQ(cancelled.status, 0);
    EXPECT_TRUE(has(cancelled, "projectdir " + before)) << cancelled.output;
    // Shows that the browse really replaced the text of the field. Without this check, a browse
    // that did nothing would pass the test of the cancel as well.
    EXPECT_FALSE(has(cancelled, "edit 197 \"" + before + "\"")) << "the chosen folder showed";
}

TEST_F(GuiprobeDialogs, PreferencesKeepTheBytesOfFoldersUnderAUtf8Locale) {
    // The literal is split because a hex escape takes every hex digit that follows: the b of
    // "bersicht" would become part of \x9C. One folder comes from a stored option and the other is
    // typed into its field, so both ways have to keep bytes above 0x7F.
    const std::string named = home_ /
                              "\xC3\x9C"
                              "bersicht \xE8\xB3\x87\xE6\x96\x99";
    const std::string templates = home_ / "Vorlagen \xC3\x84";
    const tooltest::ToolRun run =
        fProbe("preferences", {"--option", "projectdir", named, "edit", "201", templates, "ok"},
               "LC_ALL=en_US.UTF-8");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(has(run, "edit 197 \"" + named + "\"")) << run.output;
    EXPECT_TRUE(has(run, "edit 201 \"" + templates + "\"")) << run.output;
    EXPECT_TRUE(has(run, "projectdir " + named)) << run.output;
    EXPECT_TRUE(has(run, "templatedir " + templates)) << run.output;
}

TEST_F(GuiprobeDialogs, AddTakesItsChoiceAndRowFromTheSelection) {
    const std::string project = fProject(5);
    // The insertion row counts from 1 and the selection from 0. With d5 selected, index 4 is row 5
    // and "after" inserts at 6; "before" d1 inserts at 1. Without a selection in the tree, "row 2"
    // picks the third document and inserts at 4, so after is the default. For the support files
    // another radio button is set and no insertion row is used.
    const struct {
        std::string path;
        std::vector<std::string> actions;
        Lines expected;
    } kCases[] = {
        {std::string(kDocuments) + "/d5.mif",
         {"after", "ok"},
         {"radio 238", "selected 4", "insert 6"}},
        {std::string(kDocuments) + "/d1.mif",
         {"before", "ok"},
         {"radio 238", "selected 0", "insert 1"}},
        {"", {"row", "2", "ok"}, {"selected 2", "insert 4"}},
        {"Support Files", {"ok"}, {"radio 235", "insert unused"}},
    };
    // The list of documents is the same whatever is selected, the support folder included, so it
    // is checked for each case.
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.path);
        std::vector<std::string> arguments = {project, row.path};
        arguments.insert(arguments.end(), row.actions.begin(), row.actions.end());
        const tooltest::ToolRun run = fProbe("add", arguments);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(has(run, "list \"d1.mif\"|\"d2.mif\"|\"d3.mif\"|\"d4.mif\"|\"d5.mif\""))
            << run.output;
        for (const std::string& line : row.expected) {
            EXPECT_TRUE(has(run, line)) << line << "\n" << run.output;
        }
    }
}

// With nothing to stand before or after, the insertion row is 1 and the list line has no entries.
TEST_F(GuiprobeDialogs, AddOnAProjectWithoutDocumentsInsertsAtRowOne) {
    const tooltest::ToolRun run = fProbe("add", {fProject(0), "", "ok"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run, "list")) << run.output;
    EXPECT_TRUE(has(run, "insert 1")) << run.output;
}

TEST_F(GuiprobeDialogs, ACancelledBrowseKeepsTheChosenDocumentWhichOkAdds) {
    const std::string project = fProject(2);
    ScratchFolder other{"gpadd"};
    ProjectOnDisk elsewhere(other.path());
    elsewhere.touch("a.mif", "<MIFFile 2019> # a document of the test\n");
    // The first "document" action chooses a.mif in its Browse; the second opens the Browse again
    // and cancels it.
    const tooltest::ToolRun run =
        fProbe("add", {project, std::string(kDocuments) + "/d1.mif", "document", other / "a.mif",
                       "document", "cancel", "ok"});
    ASSERT_EQ(run.status, 0) << run.output;
    // The field holds the name in double quotes followed by a blank, and the probe quotes and
    // escapes that once more.
    EXPECT_TRUE(has(run, "edit 239 \"\\\"a.mif\\\" \"")) << run.output;
    EXPECT_TRUE(has(run, "edit 236 \"\"")) << run.output;
    EXPECT_TRUE(has(run, "insert 2")) << run.output;
    const Lines rows = tooltest::linesStarting(run, "row ");
    // The new document lands after the selected d1 and pushes d2 to row 3. It is listed at its own
    // place outside the project folder.
    EXPECT_EQ(rows, (Lines{fRow(1, "d1.mif"), "row 2 " + (other / "a.mif"), fRow(3, "d2.mif")}));
}

TEST_F(GuiprobeDialogs, ArrangeMovesInsideTheListAndAppliesOnlyAChange) {
    const std::string project = fProject(5);
    // Without a "row" action the first document is selected, so "up" has nowhere to go; the next
    // run tries the same at the last row. Neither move wraps round to the other end.
    const tooltest::ToolRun top = fProbe("arrange", {project, "up"});
    EXPECT_TRUE(has(top, "changed 0")) << top.output;
    EXPECT_TRUE(has(top, "selected 0"));
    const tooltest::ToolRun bottom = fProbe("arrange", {project, "row", "4", "down"});
    EXPECT_TRUE(has(bottom, "changed 0")) << bottom.output;
    const tooltest::ToolRun unchanged = fProbe("arrange", {project, "ok"});
    EXPECT_EQ(tooltest::linesStarting(unchanged, "row "),
              (Lines{fRow(1, "d1.mif"), fRow(2, "d2.mif"), fRow(3, "d3.mif"), fRow(4, "d4.mif"),
                     fRow(5, "d5.mif")}))
        << unchanged.output;
    // Row 1 is the second document, d2. The "list" line shows the order in the dialog and the
    // "row" lines the order the project has after OK, so both the move and its storing are
    // checked.
    const tooltest::ToolRun moved = fProbe("arrange", {project, "row", "1", "up", "ok"});
    EXPECT_TRUE(has(moved, "list \"d2.mif\"|\"d1.mif\"|\"d3.mif\"|\"d4.mif\"|\"d5.mif\""))
        << moved.output;
    EXPECT_TRUE(has(moved, "changed 1"));
    EXPECT_EQ(tooltest::linesStarting(moved, "row ").front(), fRow(1, "d2.mif"));
}

// An emptied list is a change like any other and is applied. The status and "changed 1" are
// checked first because a run that printed nothing would also have no "row " lines.
TEST_F(GuiprobeDialogs, ArrangeDeletingTheOnlyDocumentLeavesNone) {
    const tooltest::ToolRun run = fProbe("arrange", {fProject(1), "delete", "ok"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run, "changed 1")) << run.output;
    EXPECT_TRUE(tooltest::linesStarting(run, "row ").empty()) << run.output;
}
