// guiprobe's main-window commands: the menu bar and toolbar with no project window, the
// generation log window's lines, and the message of a save that fails, in two display
// encodings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ToolRun.h"

// Checks what guiprobe prints for the main window's menus and toolbar and for the generation log
// window, including a save that works and one that fails. Each test is one or more runs of the
// tool, compared on exit status and printed lines. The log window's command line is read as a
// sequence: lines added before and after the window opens, then an optional save. The tests share
// no state; those that save bring their own scratch folder.
TEST(GuiprobeMainWindow, MenusShowWhatIsAvailableWithoutAProject) {
    const tooltest::ToolRun run = tooltest::runTool("guiprobe", {"menus"}, "ZUVEZIZUDEZ=/opt/v");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> got = tooltest::splitLines(run.output);
    // An entry is its number, 1 or 0 for available or greyed, and its label with the tab escaped;
    // "-" is a separator. The toolbar repeats numbers of menu entries without labels, and the
    // states agree: 571 is 0 in both places.
    const std::vector<std::string> expected = {
        "menu \"&File\"",
        "568 1 \"&New...\\tCtrl+N\"",
        "569 1 \"&Open...\\tCtrl+O\"",
        "570 1 \"&Close\"",
        "-",
        "571 0 \"&Save\\tCtrl+S\"",
        "572 0 \"Save &As...\"",
        "-",
        "574 1 \"&Preferences...\"",
        "-",
        "575 1 \"E&xit\"",
        "menu \"&Project\"",
        "577 0 \"Generate A&ll\\tCtrl+A\"",
        "578 0 \"Generate &Selected\\tCtrl+G\"",
        "579 0 \"&Delete Generated\"",
        "580 0 \"&Generation Log...\"",
        "-",
        "581 0 \"&Properties...\"",
        "-",
        "582 0 \"&View File\"",
        "583 0 \"&Add Files...\"",
        "584 0 \"Delete &Files...\"",
        "585 0 \"&Rearrange Files...\"",
        "menu \"&Window\"",
        "563 1 \"&Cascade\"",
        "564 1 \"&Tile\"",
        "565 1 \"Arrange &Icons\"",
        "menu \"&Help\"",
        // The build names no maker's site: no entries lead there.
        "591 1 \"&Contents\\tF1\"",
        "-",
        "595 1 \"&About...\"",
        "toolbar",
        "568 1",
        "569 1",
        "571 0",
        "577 0",
        "578 0",
        "579 0",
        "580 0",
        "591 1",
    };
    EXPECT_EQ(got, expected);
}

TEST(GuiprobeMainWindow, LogWindowShowsBufferedLinesAsInformation) {
    const tooltest::ToolRun run =
        tooltest::runTool("guiprobe", {"logwindow", "--before", "2", "first", "--before", "1",
                                       "second", "--after", "2", "third"});
    EXPECT_EQ(run.status, 0);
    // The levels 2 and 1 given before the window opened both come out as 0, while the line added
    // afterwards keeps its 2.
    EXPECT_EQ(run.output, "0\tfirst\n0\tsecond\n2\tthird\n");
}

TEST(GuiprobeMainWindow, SaveMessagesShowThePathInTheDisplayEncoding) {
    ScratchFolder top;
    ASSERT_FALSE(top.path().empty());
    // The folder is never made, which is what lets the save fail. The literal breaks before
    // "bersicht" because its "b" would otherwise be read as part of the hex escape.
    const std::string english = top.path() +
                                "/\xC3\x9C"
                                "bersicht \xE8\xB3\x87\xE6\x96\x99/log.txt";
    const std::string japanese = top.path() + "/\xE8\xB3\x87\xE6\x96\x99/log.txt";
    // The doubled backslashes are escapes printed as text within one message line. After the
    // message the log's own line still follows.
    const std::string tail =
        ".\\n\\nPlease verify that you have write permission\\nfor this location.\"\n0\tx\n";
    const struct {
        const char* lang;
        std::string file;
        std::string shown;
    } cases[] = {
        {"en_US.UTF-8", english,
         top.path() + "/\xC3\x9C"
                      "bersicht ?"
                      "?/log.txt"},
        {"ja_JP.UTF-8", japanese, japanese},
    };
    for (const auto& c : cases) {
        // LC_ALL is the same in both rows, so the difference in what is shown comes from LANG
        // alone.
        const tooltest::ToolRun run =
            tooltest::runTool("guiprobe", {"logwindow", "--before", "0", "x", "--save", c.file},
                              std::string("LC_ALL=en_US.UTF-8 LANG=") + c.lang);
        // A failed save is reported by its message; the run itself still ends with 0.
        EXPECT_EQ(run.status, 0) << c.lang;
        EXPECT_EQ(run.output,
                  "message \"The application was unable to save the log file\\n" + c.shown + tail)
            << c.lang;
    }
    // Not even the missing folder may be made on the way to the failure.
    EXPECT_TRUE(std::filesystem::is_empty(top.path())) << "nothing was written";
}

TEST(GuiprobeMainWindow, SaveWritesTheShownLines) {
    ScratchFolder top;
    const std::string file = top.path() + "/saved.txt";
    const tooltest::ToolRun run =
        tooltest::runTool("guiprobe", {"logwindow", "--after", "1", "warned", "--save", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "1\twarned\n");
    std::ifstream in(file);
    std::string saved((std::istreambuf_iterator<char>(in)), {});
    // The file holds the bare text: the level 1 and the tab belong to the printed form only.
    EXPECT_EQ(saved, "warned\n");
}

TEST(GuiprobeMainWindow, BadArgumentsAreUsageErrors) {
    // Among these are a level with no text after it, a second --save, and a word that belongs to
    // no option.
    const std::vector<std::string> bad[] = {
        {"menus", "extra"},
        {"menus", "--answer", "maybe"},
        {"logwindow", "--before", "x", "text"},
        {"logwindow", "--before", "1"},
        {"logwindow", "--save", "a", "--save", "b"},
        {"logwindow", "stray"},
    };
    for (const auto& arguments : bad) {
        EXPECT_EQ(tooltest::runTool("guiprobe", arguments).status, 2) << arguments[0];
    }
}
