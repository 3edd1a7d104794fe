// guiprobe's project window: the file tree of a saved project as printed, after expanding,
// collapsing, selecting and rebuilding; a project that cannot be loaded; the menus' enabling
// with a project window open; and file names in a locale whose display cannot show them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

const char* const kRoot = "FrameMaker and Generated Files";

// d.mif with p1.html (present) and p2.html (missing), no graphics, and index.HTML in Support;
// saved as guide.vdt.
struct UsualProject {
    UsualProject() : disk(folder.path()) {
        const int row = disk.addDocument("d.mif");
        disk.addPage(row, "p1.html", true);
        disk.addPage(row, "p2.html", false);
        disk.touch("Support/index.HTML");
        saved = disk.save();
    }
    std::string file() const { return disk.path("guide.vdt"); }

    ScratchFolder folder{"guiprobetree"};
    ProjectOnDisk disk;
    bool saved = false;
};

tooltest::ToolRun probe(const std::vector<std::string>& arguments,
                        const std::string& environment = "") {
    return tooltest::runTool("guiprobe", arguments, environment);
}

std::string path(std::initializer_list<const char*> names) {
    std::string joined;
    for (const char* name : names) {
        joined += (joined.empty() ? "" : "/") + std::string(name);
    }
    return joined;
}

}  // namespace

TEST(GuiprobeTree, PrintsTheTreeOfAProject) {
    UsualProject usual;
    ASSERT_TRUE(usual.saved);
    const tooltest::ToolRun run = probe({"tree", usual.file()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(tooltest::splitLines(run.output),
              (std::vector<std::string>{"*0 1/0 + FrameMaker and Generated Files",
                                        "  1 2/2 - d.mif", "    2 1/0 + Pages",
                                        "      4 14/14 . p1.html", "      4 15/15 . p2.html",
                                        "6 1/0 + Support Files", "  7 14/14 . index.HTML"}));

    ScratchFolder bare{"guiprobetree"};
    ProjectOnDisk empty(bare.path());
    ASSERT_TRUE(empty.save());
    const tooltest::ToolRun none = probe({"tree", empty.path("guide.vdt")});
    ASSERT_EQ(none.status, 0);
    EXPECT_EQ(tooltest::splitLines(none.output).front(), "*0 1/0 . FrameMaker and Generated Files");
}

TEST(GuiprobeTree, ARescanScansTheDocumentsThroughTheEngine) {
    UsualProject usual;
    ASSERT_TRUE(usual.saved);
    const tooltest::ToolRun run = probe({"tree", usual.file(), "rescan"}, "DISPLAY=");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(tooltest::splitLines(run.output).at(1), "  1 2/2 - d.mif");
    // MIF given directly: the scan made the document's temporary MIF without FrameMaker.
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(usual.disk.path("Temp"))) {
        if (entry.path().extension() == ".mif") {
            made.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(made.size(), 1u) << run.output;
}

TEST(GuiprobeTree, RebuildsKeepExpansionAndMoveTheSelectionToTheDocument) {
    UsualProject usual;
    ASSERT_TRUE(usual.saved);
    const std::string document = path({kRoot, "d.mif"});
    const tooltest::ToolRun run =
        probe({"tree", usual.file(), "expand", document, "collapse", document + "/Pages", "select",
               document + "/Pages", "rebuild"});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = tooltest::splitLines(run.output);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0 1/0 + FrameMaker and Generated Files");
    EXPECT_EQ(lines[1], "  *1 2/2 + d.mif");
    EXPECT_EQ(lines[2], "    2 1/0 - Pages");

    std::filesystem::remove(usual.disk.path("d.mif"));
    const tooltest::ToolRun moved = probe({"tree", usual.file(), "rescan", "print", "rebuild"});
    ASSERT_EQ(moved.status, 0);
    EXPECT_EQ(tooltest::splitLines(moved.output)[1], "  1 3/3 - d.mif");

    EXPECT_EQ(probe({"tree", usual.file(), "select", "nothing/there"}).status, 2);
}

TEST(GuiprobeTree, AProjectThatCannotBeLoadedIsReported) {
    ScratchFolder scratch{"guiprobetree"};
    const std::string broken = scratch / "broken.vdt";
    std::ofstream(broken) << "not a project\n";
    for (const std::string& file : {broken, scratch / "missing.vdt"}) {
        const tooltest::ToolRun run = probe({"tree", file});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "load failed\n");
    }
}

TEST(GuiprobeTree, MenusFollowTheSelectedNode) {
    UsualProject usual;
    ASSERT_TRUE(usual.saved);
    const struct {
        const char* select;
        std::vector<int> greyed;
    } cases[] = {
        {"Support Files", {578, 581, 582}},
        {"Support Files/index.HTML", {578, 581}},
        {"FrameMaker and Generated Files/d.mif/Pages/p2.html", {}},
    };
    for (const auto& each : cases) {
        const tooltest::ToolRun run =
            probe({"menus", "--project", usual.file(), "--select", each.select});
        ASSERT_EQ(run.status, 0) << each.select;
        bool inToolbar = false;
        for (const std::string& line : tooltest::splitLines(run.output)) {
            inToolbar = inToolbar || line == "toolbar";
            const int id = std::atoi(line.c_str());
            const bool projectEntry = (id >= 577 && id <= 585) || id == 571 || id == 572;
            if (!projectEntry) {
                continue;
            }
            const bool greyed = !inToolbar && std::find(each.greyed.begin(), each.greyed.end(),
                                                        id) != each.greyed.end();
            EXPECT_EQ(line.substr(4, 1), greyed ? "0" : "1") << each.select << ": " << line;
        }
    }
}

TEST(GuiprobeTree, FileNamesAreShownAsTheFileSystemSpellsThem) {
    ScratchFolder scratch{"guiprobetree"};
    ProjectOnDisk disk(scratch.path());
    disk.addDocument(
        "\xc3\x9c"
        "berblick.mif");
    disk.touch("Support/\xe8\xb3\x87\xe6\x96\x99/a.gif");
    ASSERT_TRUE(
        disk.save("\xc3\x9c"
                  "bersicht.vdt"));
    const std::string locale = "LC_ALL=en_US.UTF-8";
    const std::string file = disk.path(
        "\xc3\x9c"
        "bersicht.vdt");
    const std::string gif = "Support Files/\xe8\xb3\x87\xe6\x96\x99/a.gif";
    const tooltest::ToolRun plain = probe({"tree", file}, locale);
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(
        tooltest::splitLines(plain.output),
        (std::vector<std::string>{"*0 1/0 + FrameMaker and Generated Files",
                                  "  1 2/2 . \xc3\x9c"
                                  "berblick.mif",
                                  "6 1/0 + Support Files", "  6 1/0 - \xe8\xb3\x87\xe6\x96\x99",
                                  "    7 4/4 . a.gif"}));
    // The selection is found again by file, and shown.
    const tooltest::ToolRun run = probe({"tree", file, "select", gif, "rebuild"}, locale);
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = tooltest::splitLines(run.output);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "  6 1/0 + \xe8\xb3\x87\xe6\x96\x99");
    EXPECT_EQ(lines[4], "    *7 4/4 . a.gif");
}
