// guiprobe's file properties dialog over a saved project whose documents are MIF given
// directly, scanned by the engine without FrameMaker: the tabs, the nodes that open nothing, a
// failing scan, the Mappings page's rows and combos, OK in each commit scope written back with
// --save, and the General page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "StyledProjectOnDisk.h"
#include "ToolRun.h"

namespace {

// Drives guiprobe's properties command over a saved project and checks the dialog's printed pages,
// the mappings that OK writes back, and the file details of the General page. A test builds a
// Project, saves it once through file(), and passes the path, a node of the project tree and the
// user's actions to propertiesProbe. With --save a run leaves its changes in guide.vdt, so later
// runs on that path see them; this is how the tests prove that a mapping was stored. The order of
// the runs within a test therefore matters.
const std::string kRoot = "FrameMaker and Generated Files";

// a.mif with Body, Caption, Heading and Note in the font family Courier; b.mif with Body and
// Heading; index.HTML in Support. Saved as guide.vdt.
struct Project {
    explicit Project(const std::string& bad = "") : disk(folder.path()) {
        // An EXPECT, because the fatal ASSERT macros return from the function and cannot be used
        // in a constructor. file() and propertiesProbe do the same, as they return values.
        EXPECT_TRUE(disk.read);
        // The formats are given out of order on purpose of the rows: the page lists them as Body,
        // Caption, Heading, Note.
        disk.addMif("a.mif", {"Note", "Body", "Heading", "Caption"}, "Courier");
        disk.addMif("b.mif", {"Body", "Heading"});
        disk.touch("Support/index.HTML");
        // The named file exists but holds no MIF, so the document can be added to the project and
        // fails only when it is scanned.
        if (!bad.empty()) {
            disk.touch(bad, "not a document\n");
            disk.project().fAddNormalDocumentToEnd(disk.file(bad));
        }
    }
    std::string file() {
        // Saves the project held in memory on every call. Called again after a run with --save, it
        // would overwrite what that run stored, so tests keep the returned path in a variable.
        EXPECT_TRUE(disk.save());
        return disk.path("guide.vdt");
    }

    // Declared before disk, which is built from this folder's path.
    ScratchFolder folder{"guiprobeproperties"};
    StyledProjectOnDisk disk;
};

std::vector<std::string> propertiesProbe(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"properties"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const tooltest::ToolRun run = tooltest::runTool("guiprobe", all, "DISPLAY=");
    // Holds for every call, the failing scan included: there the message is the result, not the
    // exit status.
    EXPECT_EQ(run.status, 0) << run.output;
    return tooltest::splitLines(run.output);
}

}  // namespace

TEST(GuiprobeProperties, ShowsTheTabsAndOkWithoutEditsChangesNothing) {
    Project project;
    const std::string file = project.file();
    // The first scans record the documents' pages; saved, the project is as it was.
    propertiesProbe({"--save", file, kRoot, "ok"});
    // An arrow marks a mapping that comes from the defaults. Heading finds an entry of its own
    // name; Caption and Note have none and fall to Body.
    EXPECT_EQ(propertiesProbe({file, kRoot, "ok"}),
              (std::vector<std::string>{"tabs Mappings|Output|XREFs|Macros|General", "category 12",
                                        "row \"Body\" \" -> Body\"", "row \"Caption\" \" -> Body\"",
                                        "row \"Heading\" \" -> Heading\"",
                                        "row \"Note\" \" -> Body\"", "combo Unmap|Body|Heading",
                                        "global 0 disabled", "changed 0", "modified 0"}));
    EXPECT_TRUE(propertiesProbe({file, "Support Files/index.HTML", "ok"}).empty());
}

TEST(GuiprobeProperties, AFailedScanOpensNoDialog) {
    Project project("bad.mif");
    const std::string file = project.file();
    // The root node stands for all documents, so one bad file is enough to keep its dialog closed
    // too.
    for (const std::string& node : {kRoot, kRoot + "/bad.mif"}) {
        const std::vector<std::string> shown = propertiesProbe({file, node, "ok"});
        ASSERT_EQ(shown.size(), 1u) << node;
        // Searching backwards from position 0 tests whether the line begins with the word.
        EXPECT_EQ(shown.front().rfind("message ", 0), 0u) << shown.front();
    }
}

TEST(GuiprobeProperties, FontsFallToTheFirstCharacterMapSet) {
    Project project;
    // Tab 5 switches the page from category 12 to 15. Without an "ok" the last two lines are the
    // combo and the global box, so the combo is the last but one.
    const std::vector<std::string> shown =
        propertiesProbe({project.file(), kRoot + "/a.mif", "tab", "5"});
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[1], "category 15");
    EXPECT_EQ(shown[2], "row \"Courier\" \" -> Western\"");
    EXPECT_EQ(shown[shown.size() - 2], "combo Unmap|Western|Symbols");
}

TEST(GuiprobeProperties, OkWritesTheMappingsInTheirScope) {
    // Both rows perform the same edit in a.mif and differ only in the global box. Body is not
    // among the selected rows and keeps its arrow everywhere.
    const struct {
        const char* name;
        bool global;
        // What b.mif's page then shows for Body and Heading, and row 0's page for its rows.
        std::vector<std::string> second;
        std::vector<std::string> defaults;
    } cases[] = {
        {"document",
         false,
         {"row \"Body\" \" -> Body\"", "row \"Heading\" \" -> Heading\""},
         {"row \"Body\" \" -> Body\"", "row \"Caption\" \" -> Body\"",
          "row \"Heading\" \" -> Heading\"", "row \"Note\" \" -> Body\""}},
        // A name only a.mif has reaches the defaults row and no other document.
        {"every document",
         true,
         {"row \"Body\" \" -> Body\"", "row \"Heading\" \"Body\""},
         {"row \"Body\" \" -> Body\"", "row \"Caption\" \"Body\"", "row \"Heading\" \"Body\"",
          "row \"Note\" \"Body\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project project;
        const std::string file = project.file();
        std::vector<std::string> arguments{"--save", file, kRoot + "/a.mif"};
        if (c.global) {
            arguments.push_back("global");
        }
        // Rows count from 1, so 2 to 4 are Caption, Heading and Note. Combo entries count from 0,
        // with Unmap first, so 1 is Body. The box is set ahead of these, before OK commits.
        for (const char* action : {"select", "2", "4", "choose", "1", "ok"}) {
            arguments.push_back(action);
        }
        const std::vector<std::string> first = propertiesProbe(arguments);
        ASSERT_GE(first.size(), 2u);
        EXPECT_EQ(first[first.size() - 2], "changed 1");
        EXPECT_EQ(first.back(), "modified 1");
        // A fresh run without --save reads the file back, so the rows show what was stored and not
        // what the first dialog held.
        const std::vector<std::string> again = propertiesProbe({file, kRoot + "/a.mif"});
        ASSERT_GE(again.size(), 6u);
        // The first two lines are the tabs and the category; the four rows follow. A chosen
        // mapping shows without an arrow.
        EXPECT_EQ(std::vector<std::string>(again.begin() + 2, again.begin() + 6),
                  (std::vector<std::string>{"row \"Body\" \" -> Body\"", "row \"Caption\" \"Body\"",
                                            "row \"Heading\" \"Body\"", "row \"Note\" \"Body\""}));
        EXPECT_EQ(again.back(), "global 0") << "a new run of the program starts with the box clear";
        const std::vector<std::string> second = propertiesProbe({file, kRoot + "/b.mif"});
        ASSERT_GE(second.size(), 4u);
        // Drops two lines at each end, the last being the combo and the global box. Of six lines
        // for b.mif, its two rows remain.
        EXPECT_EQ(std::vector<std::string>(second.begin() + 2, second.end() - 2), c.second);
        const std::vector<std::string> defaults = propertiesProbe({file, kRoot});
        ASSERT_GE(defaults.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(defaults.begin() + 2, defaults.end() - 2), c.defaults);
    }
}

TEST(GuiprobeProperties, TheProjectsPageChangesEveryDocumentThatHasTheFormat) {
    Project project;
    const std::string file = project.file();
    // The box is greyed on this page and stays at 0 although the action is given; the change
    // reaches the documents without it.
    const std::vector<std::string> root =
        propertiesProbe({"--save", file, kRoot, "global", "select", "1", "1", "choose", "1", "ok"});
    EXPECT_EQ(root,
              (std::vector<std::string>{"tabs Mappings|Output|XREFs|Macros|General", "category 12",
                                        "row \"Body\" \"Body\"", "row \"Caption\" \" -> Body\"",
                                        "row \"Heading\" \" -> Heading\"",
                                        "row \"Note\" \" -> Body\"", "combo Unmap|Body|Heading",
                                        "global 0 disabled", "changed 1", "modified 1"}));
    for (const char* document : {"a.mif", "b.mif"}) {
        const std::vector<std::string> shown = propertiesProbe({file, kRoot + "/" + document});
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown[2], "row \"Body\" \"Body\"") << document;
    }
    // A choice with no row selected changes no mapping, yet counts as a change.
    const std::vector<std::string> none =
        propertiesProbe({"--save", file, kRoot, "choose", "2", "ok"});
    ASSERT_GE(none.size(), 3u);
    EXPECT_EQ(none[none.size() - 2], "changed 1");
    EXPECT_EQ(none[2], "row \"Body\" \"Body\"");
    // The same must hold in the stored file. Index 3 is b.mif's second row, after the tabs, the
    // category and Body.
    EXPECT_EQ(propertiesProbe({file, kRoot + "/b.mif"}).at(3), "row \"Heading\" \" -> Heading\"");
}

TEST(GuiprobeProperties, TheGeneralPageShowsTheFileOfTheNode) {
    Project project;
    // The page of a long-named document, recorded under its 8.3 name too.
    project.disk.addMif("introduction.mif", {"Body"});
    // Has to come before file(), so that the saved project already uses short names when the scans
    // record the pages.
    project.disk.project().fChangeFileNamingConvention(true);
    const std::string file = project.file();
    // The scans record the pages; the tree of the saved project shows them.
    propertiesProbe({"--save", file, kRoot, "ok"});
    // Run directly, because propertiesProbe puts its own command first.
    const tooltest::ToolRun tree = tooltest::runTool("guiprobe", {"tree", file}, "DISPLAY=");
    // The first page item below the document.
    std::string page;
    bool below = false;
    for (const std::string& line : tooltest::splitLines(tree.output)) {
        // Stays true once the document's line has passed, so that pages listed earlier, under
        // other documents, are not taken.
        below = below || line.find(" introduction.mif") != std::string::npos;
        if (below && page.empty() && line.rfind("      4 ", 0) == 0) {
            // The name is what follows the last space of the line.
            page = line.substr(line.rfind(' ') + 1);
        }
    }
    // An empty name would make a node path that ends in a slash, so the test stops here.
    ASSERT_FALSE(page.empty()) << tree.output;
    // Eight characters, the dot and three more make 12.
    EXPECT_LE(page.size(), 12u) << "an 8.3 name: " << page;
    EXPECT_EQ(propertiesProbe({file, kRoot + "/introduction.mif/Pages/" + page, "page", "General"}),
              (std::vector<std::string>{"tabs Mappings|Output|XREFs|Macros|General",
                                        "general \"" + project.disk.path("Output/" + page) +
                                            "\" \"Generated Page\" \"0\" \"Unknown\""}));
    const std::vector<std::string> document =
        propertiesProbe({file, kRoot + "/a.mif", "page", "General"});
    // The General page prints just the tabs and one line of details, without a category or rows.
    ASSERT_EQ(document.size(), 2u);
    // Only the path and the kind of file are fixed here; the remaining fields must merely not read
    // "Unknown", as one does for the page above.
    EXPECT_EQ(document[1].rfind(
                  "general \"" + project.disk.path("a.mif") + "\" \"FrameMaker Document\" \"", 0),
              0u)
        << document[1];
    EXPECT_EQ(document[1].find("Unknown"), std::string::npos) << document[1];
}
