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
#include "StyledProjectOnDisk.h"
#include "ToolRun.h"

namespace {

const char* const kTreeRoot = "FrameMaker and Generated Files";

// d.mif with p1.html (present) and p2.html (missing), no graphics, and index.HTML in Support;
// saved as guide.vdt.
struct UsualProject {
    // Rows come before pages because addPage needs the row that addDocument returned, and saving
    // comes last so that guide.vdt holds all of it. A fatal gtest assertion cannot stand in a
    // constructor, so the outcome goes into saved for the test to assert.
    UsualProject() : disk(folder.path()) {
        const int row = disk.addDocument("d.mif");
        disk.addPage(row, "p1.html", true);
        disk.addPage(row, "p2.html", false);
        disk.touch("Support/index.HTML");
        saved = disk.save();
    }
    std::string file() const { return disk.path("guide.vdt"); }

    // Must stay declared before disk: members are constructed in this order, and disk is built
    // from folder.path().
    ScratchFolder folder{"guiprobetree"};
    ProjectOnDisk disk;
    bool saved = false;
};

tooltest::ToolRun probe(const std::vector<std::string>& arguments,
                        const std::string& environment = "") {
    return tooltest::runTool("guiprobe", arguments, environment);
}

// Builds an item path as guiprobe takes it: {kTreeRoot, "d.mif", "Pages"} gives "FrameMaker and
// Generated Files/d.mif/Pages". The slash goes in only once something is joined, so there is none
// in front.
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
    // Two spaces stand for one level, a star marks the selected node, and plus, minus and dot mean
    // expanded, collapsed and childless. Nodes below a collapsed one are printed too, as Pages
    // under d.mif shows. p2.html, which is missing on disk, still has its line, but with 15/15
    // where p1.html has 14/14.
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
    const std::string document = path({kTreeRoot, "d.mif"});
    // The actions are carried out from left to right in one process, so the rebuild meets d.mif
    // expanded, Pages collapsed and Pages selected, each different from what a freshly loaded tree
    // prints.
    const tooltest::ToolRun run =
        probe({"tree", usual.file(), "expand", document, "collapse", document + "/Pages", "select",
               document + "/Pages", "rebuild"});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = tooltest::splitLines(run.output);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0 1/0 + FrameMaker and Generated Files");
    // The selection was on Pages, yet after the rebuild the star is on its document, while both
    // nodes are still expanded or collapsed as they were set.
    EXPECT_EQ(lines[1], "  *1 2/2 + d.mif");
    EXPECT_EQ(lines[2], "    2 1/0 - Pages");

    std::filesystem::remove(usual.disk.path("d.mif"));
    const tooltest::ToolRun moved = probe({"tree", usual.file(), "rescan", "print", "rebuild"});
    ASSERT_EQ(moved.status, 0);
    EXPECT_EQ(tooltest::splitLines(moved.output)[1], "  1 3/3 - d.mif");

    // A path that matches no node ends the tool with 2, apart from the 1 used for a project that
    // fails to load.
    EXPECT_EQ(probe({"tree", usual.file(), "select", "nothing/there"}).status, 2);
}

TEST(GuiprobeTree, AProjectThatCannotBeLoadedIsReported) {
    ScratchFolder scratch{"guiprobetree"};
    const std::string broken = scratch / "broken.vdt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(broken) << "not a project\n";
    // One file exists but holds no project, the other was never created; both must give the same
    // status and the same single line, with no tree.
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
            // Stays true from the "toolbar" heading to the end of the output, because the entries
            // after it are held to another rule.
            inToolbar = inToolbar || line == "toolbar";
            // atoi yields 0 for a line that does not begin with a number, so headings fall out at
            // the range test below.
            const int id = std::atoi(line.c_str());
            const bool projectEntry = (id >= 577 && id <= 585) || id == 571 || id == 572;
            if (!projectEntry) {
                continue;
            }
            // Past the heading an entry is expected enabled whatever the case lists: with "Support
            // Files" selected, 578 must read 0 in the menus, but 1 if it is found in the toolbar.
            const bool greyed = !inToolbar && std::find(each.greyed.begin(), each.greyed.end(),
                                                        id) != each.greyed.end();
            // The numbers checked have three digits and a separator follows, so index 4 is the
            // enabled flag, as in "578 0".
            EXPECT_EQ(line.substr(4, 1), greyed ? "0" : "1") << each.select << ": " << line;
        }
    }
}

TEST(GuiprobeTree, FileNamesAreShownAsTheFileSystemSpellsThem) {
    ScratchFolder scratch{"guiprobetree"};
    ProjectOnDisk disk(scratch.path());
    // The literal is split because a hex escape swallows every hex digit after it: the b and e of
    // "berblick" would otherwise be read as part of \x9c.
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
    // The folder was collapsed in the plain run; selecting the file in it and rebuilding has to
    // leave it expanded, or the star would sit on a hidden line.
    EXPECT_EQ(lines[3], "  6 1/0 + \xe8\xb3\x87\xe6\x96\x99");
    EXPECT_EQ(lines[4], "    *7 4/4 . a.gif");
}

TEST(GuiprobeTree, DeleteRemovesGeneratedAndSupportFilesInsideTheProjectsFolders) {
    UsualProject usual;
    // A link in the support folder to a folder outside it.
    ScratchFolder outside{"guiprobeoutside"};
    std::ofstream(outside / "mine.txt") << "keep";
    // Made after the project was saved, so guide.vdt was written without it. Deleting the support
    // folder later must remove the link and not go through it.
    std::filesystem::create_directory_symlink(outside.path(), usual.disk.path("Support/linked"));
    ASSERT_TRUE(usual.saved);

    // There is no --save here, so guide.vdt keeps its contents from run to run, but files removed
    // from disk stay removed: each of the three runs starts from the folders the one before left.
    const tooltest::ToolRun pages =
        probe({"tree", usual.file(), "delete", path({kTreeRoot, "d.mif", "Pages"})});
    ASSERT_EQ(pages.status, 0) << pages.output;
    std::vector<std::string> lines = tooltest::splitLines(pages.output);
    EXPECT_EQ(lines.at(0), "0 1/0 + FrameMaker and Generated Files") << "no message";
    // The page keeps its line although its file was deleted; its pair turns from 14/14 to 15/15,
    // the one a missing page shows.
    EXPECT_EQ(lines.at(3), "      4 15/15 . p1.html");
    EXPECT_FALSE(std::filesystem::exists(usual.disk.path("Output/p1.html")));

    const tooltest::ToolRun file =
        probe({"tree", usual.file(), "delete", "Support Files/index.HTML"});
    ASSERT_EQ(file.status, 0) << file.output;
    lines = tooltest::splitLines(file.output);
    // A message is printed as one line, its line breaks written as a backslash and an n, so a
    // single comparison covers the whole text.
    EXPECT_EQ(lines.at(0), "message \"Are you sure you want to delete\\nindex.HTML?\"");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  7 14/14 . index.HTML"), 0);
    EXPECT_FALSE(std::filesystem::exists(usual.disk.path("Support/index.HTML")));

    const std::string support = usual.disk.path("Support");
    const tooltest::ToolRun root = probe({"tree", usual.file(), "delete", "Support Files"});
    ASSERT_EQ(root.status, 0) << root.output;
    lines = tooltest::splitLines(root.output);
    EXPECT_EQ(lines.at(0), "message \"Are you sure you want to delete\\n" + support +
                               " and all its contents?\"");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "6 1/0 + Support Files"), 0);
    EXPECT_FALSE(std::filesystem::exists(support));
    EXPECT_TRUE(std::filesystem::exists(outside / "mine.txt"));
}

TEST(GuiprobeTree, AnAddedFileOutsideTheOutputFolderStays) {
    UsualProject usual;
    // Puts the file next to the scratch folder, not in it: a folder /tmp/x gives
    // /tmp/x.beside.html. It therefore lies outside the project, and the test has to remove it
    // itself at the end.
    const std::string beside = usual.folder.path() + ".beside.html";
    const std::string name = std::filesystem::path(beside).filename().string();
    usual.disk.addAddedFile("../" + name, "", true);
    ASSERT_TRUE(usual.disk.save());
    // --save is what gives the last check its force: had the entry been dropped, the rewritten
    // project would lack it in the second run.
    const tooltest::ToolRun run = probe({"tree", "--save", usual.file(), "delete", name});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = tooltest::splitLines(run.output);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "message \"Are you sure you want to delete\\n" + name + "?\"");
    EXPECT_EQ(lines[1], "message \"The application was unable to delete\\n" + beside + ".\"");
    EXPECT_EQ(lines.back(), "*9 14/14 . " + name);
    EXPECT_TRUE(std::filesystem::exists(beside));
    const tooltest::ToolRun again = probe({"tree", usual.file()});
    EXPECT_EQ(tooltest::splitLines(again.output).back(), "9 14/14 . " + name) << "the entry stays";
    std::filesystem::remove(beside);
}

TEST(GuiprobeTree, RemovingADocumentIsSavedOnlyWithSave) {
    UsualProject usual;
    ASSERT_TRUE(usual.saved);
    const std::string document = path({kTreeRoot, "d.mif"});
    const std::string question =
        "message \"Are you sure you want to delete this document\\nd.mif\\nfrom project guide?\"";
    // The question is answered yes by default and the document leaves the printed tree, but only
    // in memory; a second load still finds it.
    const tooltest::ToolRun kept = probe({"tree", usual.file(), "delete", document});
    ASSERT_EQ(kept.status, 0);
    EXPECT_EQ(tooltest::splitLines(kept.output).at(0), question);
    EXPECT_EQ(tooltest::splitLines(kept.output).at(1), "*0 1/0 . FrameMaker and Generated Files");
    EXPECT_EQ(tooltest::splitLines(probe({"tree", usual.file()}).output).at(1), "  1 2/2 - d.mif");

    const tooltest::ToolRun no =
        probe({"tree", "--answer", "no", "--save", usual.file(), "delete", document});
    EXPECT_EQ(tooltest::splitLines(no.output).at(2), "  *1 2/2 - d.mif") << "No keeps it";

    const tooltest::ToolRun saved = probe({"tree", "--save", usual.file(), "delete", document});
    ASSERT_EQ(saved.status, 0);
    EXPECT_EQ(tooltest::splitLines(probe({"tree", usual.file()}).output).at(0),
              "*0 1/0 . FrameMaker and Generated Files");
    // Removing a document takes it out of the project and leaves its file alone, unlike deleting a
    // page or a support file.
    EXPECT_TRUE(std::filesystem::exists(usual.disk.path("d.mif")));
}

TEST(GuiprobeTree, ViewShowsTheDocumentOrThePageOrWhyNot) {
    UsualProject usual;
    const std::string moved = usual.disk.path("docs/moved.mif");
    usual.disk.addDocument("docs/moved.mif");
    ASSERT_TRUE(usual.disk.save());
    std::filesystem::remove(moved);
    ScratchFolder bin{"guiprobebin"};
    const std::string netscape = bin / "netscape";
    // A browser that exits at once. /bin/sh is given by its absolute path and exit is built into
    // the shell, so the script runs although PATH holds nothing else.
    std::ofstream(netscape) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(netscape, std::filesystem::perms::owner_all);
    // PATH is cut down to bin, so the netscape found there is ours, whose path the third case
    // expects after "start". DISPLAY is empty so that no FrameMaker can be shown, which the second
    // case relies on.
    const std::string environment = "DISPLAY= PATH=" + tooltest::shellWord(bin.path());

    const struct {
        std::string item;
        std::vector<std::string> first;
    } cases[] = {
        {path({kTreeRoot, "moved.mif"}),
         {"message \"The application was unable to locate the file\\n" + moved +
          ".\\n\\nPlease verify that this file exists and try again.\""}},
        {path({kTreeRoot, "d.mif"}),
         {"message \"The application is unable to communicate with FrameMaker.\\nFrameMaker "
          "could not successfully open the\\nspecified document.\""}},
        {path({kTreeRoot, "d.mif", "Pages", "p1.html"}),
         {"start", netscape, "file://" + usual.disk.path("Output/p1.html")}},
    };
    for (const auto& each : cases) {
        const tooltest::ToolRun run =
            probe({"tree", "--option", "defaultviewer", "2", usual.file(), "view", each.item},
                  environment);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::vector<std::string> lines = tooltest::splitLines(run.output);
        // Guards the iterator arithmetic below, which would run past the end on shorter output.
        ASSERT_GE(lines.size(), each.first.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + each.first.size()),
                  each.first)
            << each.item;
    }
}

TEST(GuiprobeTree, GenerateAllReportsADamagedDocument) {
    UsualProject usual;
    // The header statement is closed on its own line, so the two ends after it close nothing.
    usual.disk.touch("d.mif", "<MIFFile 2019> # a stray end follows\n> >\n");
    ASSERT_TRUE(usual.saved);
    const tooltest::ToolRun run = probe({"tree", usual.file(), "generate", kTreeRoot}, "DISPLAY=");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected =
        "message \"The application was unable to convert\\nall of the documents in "
        "project\\nguide.vdt.\\n\\n";
    const std::string first = tooltest::splitLines(run.output).at(0);
    EXPECT_EQ(first.substr(0, expected.size()), expected);
    // The line ends with the closing quote, so a message without further text would be exactly
    // expected.size() + 1 long; only a longer one carries a reason.
    EXPECT_GT(first.size(), expected.size() + 1) << "the engine's text follows";
}

TEST(GuiprobeTree, GenerateAllWritesAPagePerDocumentAndTheTreeShowsIt) {
    ScratchFolder folder("guiprobegenerate");
    StyledProjectOnDisk disk(folder.path());
    ASSERT_TRUE(disk.read);
    frameTemplateDescription page;
    bString error;
    ASSERT_TRUE(
        page.fRead("style page Default\n"
                   "  Macro [page $DOCNUMBER;]\n"
                   "  prop raz:extension html\n",
                   "page", disk.project(), error))
        << error.data();
    // The styles have to be applied before the project is saved, since guiprobe runs as a process
    // of its own and gets them from guide.vdt.
    page.fApply(disk.project());
    disk.addMif("a.mif", {"Body"});
    disk.addMif("b.mif", {"Heading", "Body"});
    ASSERT_TRUE(disk.save());

    const tooltest::ToolRun run =
        probe({"tree", disk.path("guide.vdt"), "generate", kTreeRoot, "print"}, "DISPLAY=");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("message"), std::string::npos) << run.output;
    for (const char* name : {"a", "b"}) {
        std::ifstream written(disk.path(std::string("Output/") + name + ".html"));
        EXPECT_TRUE(written.good()) << name << "\n" << run.output;
    }
    // After the generation each document holds a Pages group with its one page.
    const std::vector<std::string> lines = tooltest::splitLines(run.output);
    const auto pages = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("4 14/14") != std::string::npos;
    });
    EXPECT_EQ(pages, 2) << run.output;
}
