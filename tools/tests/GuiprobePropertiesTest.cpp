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

const std::string kRoot = "FrameMaker and Generated Files";

// a.mif with Body, Caption, Heading and Note in the font family Courier; b.mif with Body and
// Heading; index.HTML in Support. Saved as guide.vdt.
struct Project {
    explicit Project(const std::string& bad = "") : disk(folder.path()) {
        disk.addMif("a.mif", {"Note", "Body", "Heading", "Caption"}, "Courier");
        disk.addMif("b.mif", {"Body", "Heading"});
        disk.touch("Support/index.HTML");
        if (!bad.empty()) {
            disk.touch(bad, "not a document\n");
            disk.project().fAddNormalDocumentToEnd(disk.file(bad));
        }
    }
    std::string file() {
        EXPECT_TRUE(disk.save());
        return disk.path("guide.vdt");
    }

    ScratchFolder folder{"guiprobeproperties"};
    StyledProjectOnDisk disk;
};

std::vector<std::string> probe(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"properties"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const tooltest::ToolRun run = tooltest::runTool("guiprobe", all, "DISPLAY=");
    EXPECT_EQ(run.status, 0) << run.output;
    return tooltest::splitLines(run.output);
}

}  // namespace

TEST(GuiprobeProperties, OpensOnlyOnTheProjectAndItsDocumentsAfterTheirScans) {
    Project project("bad.mif");
    const std::string file = project.file();
    const std::vector<std::string> root = probe({file, kRoot, "ok"});
    ASSERT_FALSE(root.empty());
    // The project's scans stop at the document that is no MIF.
    EXPECT_EQ(root.front().rfind("message ", 0), 0u) << root.front();
    EXPECT_EQ(root.size(), 1u);

    EXPECT_TRUE(probe({file, "Support Files/index.HTML", "ok"}).empty());
    const std::vector<std::string> document = probe({file, kRoot + "/a.mif", "ok"});
    EXPECT_EQ(document, (std::vector<std::string>{
                            "tabs Mappings|Output|XREFs|Macros|General", "category 12",
                            "row \"Body\" \" -> Body\"", "row \"Caption\" \" -> Heading\"",
                            "row \"Heading\" \" -> Heading\"", "row \"Note\" \" -> Heading\"",
                            "combo Unmap|Heading|Body", "global 0", "changed 0", "modified 0"}));
    const std::vector<std::string> bad = probe({file, kRoot + "/bad.mif"});
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad.front().rfind("message ", 0), 0u) << bad.front();
}

TEST(GuiprobeProperties, FontsFallToTheFirstCharacterMapSet) {
    Project project;
    EXPECT_EQ(probe({project.file(), kRoot + "/a.mif", "tab", "5"}),
              (std::vector<std::string>{"tabs Mappings|Output|XREFs|Macros|General", "category 15",
                                        "row \"Courier\" \" -> Western\"",
                                        "combo Unmap|Western|Symbols", "global 0"}));
}

TEST(GuiprobeProperties, OkWritesTheMappingsInTheirScope) {
    const struct {
        const char* name;
        std::vector<std::string> actions;
        // What b.mif's page then shows for Body and Heading, and row 0's page for its rows.
        std::vector<std::string> second;
        std::vector<std::string> defaults;
    } cases[] = {
        {"document",
         {"a.mif", "select", "2", "4", "choose", "1"},
         {"row \"Body\" \" -> Body\"", "row \"Heading\" \" -> Heading\""},
         {}},
        {"every document",
         {"a.mif", "global", "select", "2", "4", "choose", "1"},
         {"row \"Body\" \" -> Body\"", "row \"Heading\" \"Heading\""},
         {"row \"Caption\" \"Heading\"", "row \"Heading\" \"Heading\"",
          "row \"Note\" \"Heading\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project project;
        const std::string file = project.file();
        std::vector<std::string> arguments{"--save", file, kRoot + "/" + c.actions[0]};
        arguments.insert(arguments.end(), c.actions.begin() + 1, c.actions.end());
        arguments.push_back("ok");
        const std::vector<std::string> first = probe(arguments);
        ASSERT_GE(first.size(), 2u);
        EXPECT_EQ(first[first.size() - 2], "changed 1");
        EXPECT_EQ(first.back(), "modified 1");
        const std::vector<std::string> again = probe({file, kRoot + "/a.mif"});
        EXPECT_EQ(
            std::vector<std::string>(again.begin() + 2, again.begin() + 6),
            (std::vector<std::string>{"row \"Body\" \" -> Body\"", "row \"Caption\" \"Heading\"",
                                      "row \"Heading\" \"Heading\"", "row \"Note\" \"Heading\""}));
        const std::vector<std::string> second = probe({file, kRoot + "/b.mif"});
        EXPECT_EQ(std::vector<std::string>(second.begin() + 2, second.begin() + 4), c.second);
        const std::vector<std::string> defaults = probe({file, kRoot});
        EXPECT_EQ(std::vector<std::string>(defaults.begin() + 2, defaults.end() - 2), c.defaults);
    }
}

TEST(GuiprobeProperties, TheProjectsPageChangesEveryDocumentThatHasTheFormat) {
    Project project;
    const std::string file = project.file();
    // Row 0 learns names only from a document's page with the box checked.
    probe({"--save", file, kRoot + "/a.mif", "global", "select", "3", "3", "choose", "2", "ok"});
    const std::vector<std::string> root =
        probe({"--save", file, kRoot, "global", "select", "1", "1", "choose", "1", "ok"});
    EXPECT_EQ(root,
              (std::vector<std::string>{"tabs Mappings|Output|XREFs|Macros|General", "category 12",
                                        "row \"Heading\" \"Heading\"", "combo Unmap|Heading|Body",
                                        "global 0 disabled", "changed 1", "modified 1"}));
    for (const char* document : {"a.mif", "b.mif"}) {
        const std::vector<std::string> shown = probe({file, kRoot + "/" + document});
        EXPECT_NE(std::find(shown.begin(), shown.end(), "row \"Heading\" \"Heading\""), shown.end())
            << document;
    }
    // A choice with no row selected changes no mapping but counts as a change.
    const std::vector<std::string> none = probe({file, kRoot, "choose", "2", "ok"});
    EXPECT_EQ(none[none.size() - 2], "changed 1");
    EXPECT_EQ(none[2], "row \"Heading\" \"Heading\"");
}

TEST(GuiprobeProperties, TheGeneralPageShowsTheRecordsFileOrUnknown) {
    Project project;
    project.disk.addPage(1, "longname.html", true);
    vdtExternFile_Data& page =
        *project.disk.project().Files().Data().fAt(1).ExternFiles().NewFiles().fRecordAt(0);
    project.disk.touch("Output/LONGNA~1.HTM", "12345");
    page.UseDOSFileInfo().aValue() = 1;
    page.DOSFileInfo() = project.disk.file("Output/LONGNA~1.HTM");
    project.disk.addGraphic(1, "fig.gif", false);
    const std::string file = project.file();
    const std::vector<std::string> shown =
        probe({file, kRoot + "/a.mif/Pages/LONGNA~1.HTM", "page", "General"});
    ASSERT_EQ(shown.size(), 2u);
    const std::string name =
        "general \"" + project.disk.path("Output/LONGNA~1.HTM") + "\" \"Generated Page\" \"5\" \"";
    EXPECT_EQ(shown[1].rfind(name, 0), 0u) << shown[1];
    EXPECT_NE(shown[1], name + "Unknown\"");
    EXPECT_EQ(probe({file, kRoot + "/a.mif/Graphics/fig.gif", "page", "General"}).at(1),
              "general \"" + project.disk.path("Output/images/fig.gif") +
                  "\" \"Generated Graphic\" \"-1\" \"Unknown\"");
}
