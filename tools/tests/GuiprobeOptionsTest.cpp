// guiprobe's option pane: a saved project's options as the pane shows them, and after the
// user's actions: choosing the output folder (the same one, another one, one the user may not
// write), typing an image folder (in a UTF-8 locale too), the check boxes and the combos.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "ToolRun.h"
#include "charmaps/vdtCharMapSet.h"
#include "styles/vdtStyleSet.h"

namespace fs = std::filesystem;

namespace {

// A document with a page and a graphic on disk, given as MIF so that a rescan needs no
// FrameMaker; three character-map sets A, B and C; saved as guide.vdt.
struct OptionsProject {
    // Fills the project in memory only; a run of the tool sees none of it until save() has written
    // guide.vdt. A test that wants other settings therefore changes them between construction and
    // save().
    OptionsProject() : disk(folder.path()) {
        const int row = disk.addDocument("d.mif");
        // The page lands in Output and the graphic in Output/images, the two places
        // generatedOnDisk() looks at.
        disk.addPage(row, "p1.html", true);
        disk.addGraphic(row, "fig.gif", true);
        for (const char* name : {"A", "B", "C"}) {
            auto* set = new vdtCharMapSet;
            // Construction has two steps: fConstruct comes before the name and charset are set.
            set->fConstruct();
            set->Name() = name;
            // All three share one charset, so the name alone tells the combo's entries apart when
            // a test checks their order.
            set->Charset() = "ISO-8859-1";
            disk.project().CharMapSets().fInsertData(set);
        }
    }
    bool save() { return disk.save(); }
    std::string file() const { return disk.path("guide.vdt"); }
    // True only while both files are there. A false result may mean that just one is gone, so
    // tests that expect deletion check each file by itself.
    bool generatedOnDisk() const {
        return fs::exists(disk.path("Output/p1.html")) &&
               fs::exists(disk.path("Output/images/fig.gif"));
    }

    // Has to stand before disk: members are built in the order of declaration, and disk is given
    // this folder's path. Destruction runs the other way, so the folder goes last.
    ScratchFolder folder{"guiprobeoptions"};
    ProjectOnDisk disk;
};

// The empty DISPLAY keeps the tool from reaching an X server. An environment passed by the caller
// replaces this default, so it has to name DISPLAY again.
tooltest::ToolRun optionsProbe(const std::vector<std::string>& arguments,
                               const std::string& environment = "DISPLAY=") {
    return tooltest::runTool("guiprobe", arguments, environment);
}

// The printed line that begins with `start`; empty when there is none.
std::string lineStarting(const tooltest::ToolRun& run, const std::string& start) {
    for (const std::string& line : tooltest::splitLines(run.output)) {
        // Compares at the line's start only, so "edit Output" does not match the images line,
        // which has "Output" further in. Where several lines begin alike, the first one wins.
        if (line.compare(0, start.size(), start) == 0) {
            return line;
        }
    }
    return std::string();
}

// Reaches up to the equals sign, so that a test can append the folder it expects and compare the
// whole line.
const char kImages[] = "edit Images (relative to Output) = ";

// Saving records the writing program as the creator; a project that names none is one whose
// stored creator text is empty, as the stream writes an empty text.
bool withoutCreator(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The number is the text's length with each \x20 counted as one character: "Velmora Test v.
    // 1.0" has 19. Length and text are therefore replaced together, by 0 and an empty text.
    const std::string creator = "\\[19\n\"Velmora\\x20Test\\x20v.\\x201.0\"";
    const std::size_t at = bytes.find(creator);
    if (at == std::string::npos) {
        // Reported to the caller, whose assertion then stops the test instead of letting it go on
        // with a file that still names a creator.
        return false;
    }
    bytes.replace(at, creator.size(), "\\[0\n\"\"");
    // The unnamed stream closes at the end of the statement, so the tool finds the complete file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

}  // namespace

TEST(GuiprobeOptions, PrintsEveryControlOfThePane) {
    OptionsProject project;
    // Neither a line feed, a carriage return nor the DOS pair in its right order, so the combo has
    // no entry for it and shows -1.
    project.disk.project().Options().LineEndings() = "\n\r";
    auto* block = new vdtStyle_Data;
    block->fConstruct();
    ASSERT_EQ(project.disk.project().StyleSets().Data().fAt(0).BuildingBlocks().fInsertData(
                  vdtFSToken(vdtFSToken::eBuildingBlocks), new bString("BZElement"), block),
              1);
    ASSERT_TRUE(project.save());
    // Must follow save(), which writes the creator into the file; a save afterwards would put it
    // back.
    ASSERT_TRUE(withoutCreator(project.file()));
    const tooltest::ToolRun run = optionsProbe({"options", project.file()});
    ASSERT_EQ(run.status, 0) << run.output;
    // Compares the full pane, so that an added, missing or reordered control fails the test. The
    // output and temporary folders are shown in full, the other two relative to the output folder,
    // with backslashes.
    EXPECT_EQ(tooltest::splitLines(run.output),
              (std::vector<std::string>{
                  "group Directories",
                  "edit Output = " + project.disk.path("Output"),
                  "button 1500 Browse...",
                  std::string(kImages) + "images",
                  "edit Support Files (relative to Output) = ..\\Support",
                  "edit Temporary Files = " + project.disk.path("Temp"),
                  "button 1501 Browse...",
                  "check 1502 Keep these directories relative to the project if it moves = 1",
                  "check 1512 Copy files from SUPPORTDIR to OUTPUTDIR = 0",
                  "group File Generation",
                  "check 1504 Use DOS 8.3 Filenames = 0",
                  "text Line Endings",
                  "check 1505 Generate Pages = 1",
                  "combo 1503 = -1: UNIX|DOS|Macintosh",
                  "check 1506 Generate Graphics = 1",
                  "group Character Encoding",
                  "combo 1507 = 0: A (ISO-8859-1)|B (ISO-8859-1)|C (ISO-8859-1)",
                  "group Structured FrameMaker",
                  "check 1508 Map to structured elements rather than formats = 0 disabled",
                  "group Information",
                  "text Last Modified with: N/A",
                  "text Created from template: N/A",
                  "text Originally based on template: Meridel HTML v. 4.0",
                  "modified 0",
              }));
    // A greyed box takes no click.
    const tooltest::ToolRun toggled = optionsProbe({"options", project.file(), "toggle", "1508"});
    EXPECT_EQ(lineStarting(toggled, "check 1508"),
              "check 1508 Map to structured elements rather than formats = 0 disabled");
    EXPECT_EQ(lineStarting(toggled, "modified"), "modified 0");
    // A number that belongs to no box is a usage error, unlike 1508, which exists and is merely
    // greyed.
    EXPECT_EQ(optionsProbe({"options", project.file(), "toggle", "1600"}).status, 2);
}

TEST(GuiprobeOptions, ChoosingTheOutputFolder) {
    OptionsProject project;
    ASSERT_TRUE(project.save());
    const std::string output = project.disk.path("Output");
    // Each run reads the same guide.vdt again, so every choice starts from Output. What a run does
    // to the generated files stays, however, which is why the run that removes them comes last.
    const tooltest::ToolRun same =
        optionsProbe({"options", project.file(), "browse-output", output});
    ASSERT_EQ(same.status, 0) << same.output;
    EXPECT_EQ(lineStarting(same, "modified"), "modified 0");
    EXPECT_TRUE(project.generatedOnDisk());

    // Not writable by anyone, root included.
    const tooltest::ToolRun refused =
        optionsProbe({"options", project.file(), "browse-output", "/proc/sys"});
    // The message is printed while the action runs and so stands ahead of the pane's own lines.
    EXPECT_EQ(tooltest::splitLines(refused.output).front(),
              "message \"The specified output directory\\n/proc/sys\\nis invalid or unwritable.\"");
    EXPECT_EQ(lineStarting(refused, "edit Output"), "edit Output = " + output);
    EXPECT_EQ(lineStarting(refused, "modified"), "modified 0");
    EXPECT_TRUE(project.generatedOnDisk());

    const std::string site = project.folder / "Site";
    // Made beforehand, so that the choice is of an existing folder the user can write.
    fs::create_directory(site);
    const tooltest::ToolRun moved =
        optionsProbe({"options", project.file(), "browse-output", site});
    ASSERT_EQ(moved.status, 0) << moved.output;
    EXPECT_EQ(lineStarting(moved, "edit Output"), "edit Output = " + site);
    // The images folder is stored relative to the output folder, so moving the output leaves its
    // field as it was.
    EXPECT_EQ(lineStarting(moved, kImages), std::string(kImages) + "images");
    EXPECT_EQ(lineStarting(moved, "modified"), "modified 1");
    // The files in the old folder go with the choice itself; the command asks for no save of the
    // project.
    EXPECT_FALSE(fs::exists(project.disk.path("Output/p1.html")));
    EXPECT_FALSE(fs::exists(project.disk.path("Output/images/fig.gif")));
}

TEST(GuiprobeOptions, TypedImageFoldersAreKeptUnderTheOutputFolder) {
    OptionsProject project;
    ASSERT_TRUE(project.save());
    const std::string site = project.folder / "Site";
    fs::create_directory(site);
    // After the output folder moved, the field shows the stored folder relative to it again.
    const struct {
        const char* typed;
        const char* locale;
    } kCases[] = {{"pics\\sub", "LC_ALL=C"}, {"Bilder\\Übersicht", "LC_ALL=en_US.UTF-8"}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.typed);
        // Replaces the default environment, hence the repeated DISPLAY. The UTF-8 row covers a
        // folder name with a letter of more than one byte.
        const std::string environment = std::string("DISPLAY= ") + test.locale;
        const tooltest::ToolRun typed =
            optionsProbe({"options", project.file(), "images", test.typed}, environment);
        EXPECT_EQ(lineStarting(typed, kImages), kImages + std::string(test.typed));
        EXPECT_EQ(lineStarting(typed, "modified"), "modified 1");
        // Typing and moving have to share one run: the run before saved nothing, so its typed
        // folder is not in guide.vdt.
        const tooltest::ToolRun stored = optionsProbe(
            {"options", project.file(), "images", test.typed, "browse-output", site}, environment);
        EXPECT_EQ(lineStarting(stored, kImages), kImages + std::string(test.typed));
    }
}

TEST(GuiprobeOptions, BoxesAndCombos) {
    OptionsProject project;
    ASSERT_TRUE(project.save());
    // Two clicks bring the box back to 0, yet the project counts as modified and the generated
    // files are gone. Each click acts at once; the end state is not compared with the start.
    const tooltest::ToolRun naming =
        optionsProbe({"options", project.file(), "toggle", "1504", "toggle", "1504"});
    ASSERT_EQ(naming.status, 0) << naming.output;
    EXPECT_EQ(lineStarting(naming, "check 1504"), "check 1504 Use DOS 8.3 Filenames = 0");
    EXPECT_EQ(lineStarting(naming, "modified"), "modified 1");
    EXPECT_FALSE(fs::exists(project.disk.path("Output/p1.html")));
    EXPECT_FALSE(fs::exists(project.disk.path("Output/images/fig.gif")));

    const tooltest::ToolRun combos =
        optionsProbe({"options", project.file(), "lineending", "DOS", "encoding", "2"});
    ASSERT_EQ(combos.status, 0) << combos.output;
    EXPECT_EQ(lineStarting(combos, "combo 1503"), "combo 1503 = 1: UNIX|DOS|Macintosh");
    // Entries count from 0, so 2 picks C. The chosen set moves to the front and becomes entry 0,
    // while A and B keep their order.
    EXPECT_EQ(lineStarting(combos, "combo 1507"),
              "combo 1507 = 0: C (ISO-8859-1)|A (ISO-8859-1)|B (ISO-8859-1)");
    EXPECT_EQ(lineStarting(combos, "modified"), "modified 1");
    // An entry the combo lacks chooses none: a line feed, shown as UNIX.
    const tooltest::ToolRun unknown =
        optionsProbe({"options", project.file(), "lineending", "VMS"});
    EXPECT_EQ(lineStarting(unknown, "combo 1503"), "combo 1503 = 0: UNIX|DOS|Macintosh");
}
