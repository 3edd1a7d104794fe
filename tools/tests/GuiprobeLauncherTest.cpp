// guiprobe's launcher command: the templates and recent projects the project launcher offers,
// its descriptions by language, the choice its caller reads after the user's actions, Browse,
// and file names in the locale's codeset.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

// Runs the guiprobe tool over a scratch folder and compares the lines it prints with the rows, the
// selection and the choice expected of the launcher. A test first writes templates below T, and
// projects elsewhere where it needs them, then hands options and user actions to fLauncher, which
// puts the command and the template folder ahead of them. fLinesStarting cuts the output down to
// the kinds of line under test. The folder belongs to the fixture, so tests share no files, and a
// file has to be written before the run that is to see it.
class GuiprobeLauncher : public ::testing::Test {
  protected:
    // Writes `bytes` into `relative` below the folder, making its folders; gives its path.
    std::string fWrite(const std::string& relative, const std::string& bytes = "t") const {
        const std::filesystem::path path = std::filesystem::path(top_.path()) / relative;
        // An output stream makes no folders, so without this the write below T/a would fail and
        // leave no file.
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before a
        // run starts. Binary mode keeps "\r\n" as given, and a second write to the same name
        // replaces the old text.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Only spells the path; the file need not exist, which is how a missing recent project is
    // named.
    std::string fPath(const std::string& relative) const { return top_.path() + "/" + relative; }

    // guiprobe launcher with the template folder T, the options and then the actions.
    tooltest::ToolRun fLauncher(const std::vector<std::string>& arguments,
                                const std::string& environment = "") const {
        // Options have to come before actions, so a caller's own list must keep that order too.
        std::vector<std::string> all = {"launcher", "--option", "templatedir", fPath("T")};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return tooltest::runTool("guiprobe", all, environment);
    }
    // The lines whose first word (after a selection's "*") is one of `keys`, in their order.
    static std::vector<std::string> fLinesStarting(const tooltest::ToolRun& run,
                                                   const std::vector<std::string>& keys) {
        std::vector<std::string> picked;
        for (const std::string& line : tooltest::splitLines(run.output)) {
            // Searching backwards from position 0 can match only at the line's start. The star is
            // skipped for the comparison, yet the picked line keeps it, so expectations can tell
            // the selected row.
            const std::size_t start = line.rfind('*', 0) == 0 ? 1 : 0;
            // For "*template 0 "Web"" the start is 1 and the space is at 9, which gives the 8
            // letters of "template". A line without a space yields its whole rest, as the length
            // is then larger than the line.
            const std::string word = line.substr(start, line.find(' ') - start);
            if (std::find(keys.begin(), keys.end(), word) != keys.end()) {
                picked.push_back(line);
            }
        }
        return picked;
    }

    // Short, so that the recent projects below it show whole.
    ScratchFolder top_{"gp"};
};

}  // namespace

TEST_F(GuiprobeLauncher, OffersTheTemplatesButBackupsAndSelectsTheFirst) {
    fWrite("T/a/Web.vdt");
    fWrite("T/a/Web.bak.vdt");
    fWrite("T/b/readme.txt");
    const tooltest::ToolRun run = fLauncher({});
    ASSERT_EQ(run.status, 0);
    // The whole output is compared, so a row for the .bak.vdt file or for folder b would fail the
    // test. The row is named after the template file, not after its folder a.
    EXPECT_EQ(run.output,
              "radio 228\n"
              "*template 0 \"Web\"\n"
              "description \"\"\n"
              "recent 0 \"Browse for File...\"\n"
              "accepted 0\n"
              "browse-for-file 0\n"
              "chosen " +
                  fPath("T/a/Web.vdt") +
                  "\n"
                  "templatedef Web\n");
}

TEST_F(GuiprobeLauncher, MissingRecentProjectsAreDroppedAndTheRowsChooseWhatTheyShow) {
    const std::string x = fWrite("P/x.vdt");
    const std::string z = fWrite("P/z.vdt");
    // y.vdt is named here but never written, which makes it the missing project between two
    // present ones.
    const std::vector<std::string> recent = {"--option", "recentlyset", x,
                                             "--option", "recentlyset", fPath("P/y.vdt"),
                                             "--option", "recentlyset", z};
    tooltest::ToolRun run = fLauncher(recent);
    ASSERT_EQ(run.status, 0);
    // Row 0 is the Browse entry, so projects count from 1, and z moves up to row 2 once y is
    // dropped.
    EXPECT_EQ(fLinesStarting(run, {"recent", "recentlyset", "radio"}),
              (std::vector<std::string>{"radio 228", "recent 0 \"Browse for File...\"",
                                        "recent 1 \"" + x + "\"", "recent 2 \"" + z + "\"",
                                        "recentlyset " + x, "recentlyset " + z}));

    // Row 2 must now mean z. Were rows still counted over the stored list, 2 would stand for the
    // missing y.
    std::vector<std::string> chooseLast = recent;
    chooseLast.insert(chooseLast.end(), {"recent", "2"});
    run = fLauncher(chooseLast);
    EXPECT_EQ(fLinesStarting(run, {"radio", "chosen", "browse-for-file"}),
              (std::vector<std::string>{"radio 229", "browse-for-file 0", "chosen " + z}));
}

TEST_F(GuiprobeLauncher, ActionsSetTheChoice) {
    fWrite("T/Web.vdt");
    // Both ways of using Browse, row 0, leave the chosen path empty and set browse-for-file; only
    // the double click also accepts. Picking a template afterwards takes the Browse request back
    // and returns the radio to 228.
    const struct {
        std::vector<std::string> actions;
        std::vector<std::string> expected;
    } cases[] = {
        {{"double", "0"}, {"radio 229", "accepted 1", "browse-for-file 1", "chosen "}},
        {{"recent", "0"}, {"radio 229", "accepted 0", "browse-for-file 1", "chosen "}},
        {{"recent", "0", "template", "0"},
         {"radio 228", "accepted 0", "browse-for-file 0", "chosen " + fPath("T/Web.vdt")}},
    };
    for (const auto& c : cases) {
        const tooltest::ToolRun run = fLauncher(c.actions);
        EXPECT_EQ(run.status, 0) << c.actions[0];
        // The expected lines stand in the order of the output; the order of the keys has no
        // effect.
        EXPECT_EQ(fLinesStarting(run, {"radio", "accepted", "browse-for-file", "chosen"}),
                  c.expected)
            << c.actions[0];
    }
}

TEST_F(GuiprobeLauncher, DescriptionsFollowTheInterfaceLanguage) {
    fWrite("T/Web/Web.vdt");
    fWrite("T/Web/Support/readme.txt", "neutral\r\nsecond");
    fWrite("T/Web/Support/readme.de.txt", "deutsch");
    fWrite("T/Web/Support/readme.ja.txt", "\xC6\xFC\xCB\xDC");
    // "German" is not taken for the code "de", even with a German LANG, and leaves the neutral
    // text. In the "system" row LANG decides the language although LC_ALL names another.
    const struct {
        const char* langpref;
        const char* environment;
        const char* expected;
    } cases[] = {
        {"German", "LANG=de_DE", "description \"neutral\\nsecond\""},
        {"de", "", "description \"deutsch\""},
        // EUC-JP, the display encoding of Japanese, shown in UTF-8.
        {"system", "LC_ALL=en_US.UTF-8 LANG=ja_JP.eucJP",
         "description \"\xE6\x97\xA5\xE6\x9C\xAC\""},
    };
    for (const auto& c : cases) {
        const tooltest::ToolRun run =
            fLauncher({"--option", "langpref", c.langpref}, c.environment);
        EXPECT_EQ(fLinesStarting(run, {"description"}), std::vector<std::string>{c.expected})
            << c.langpref;
    }

    // 16192 + 3808 makes 20000 bytes. The change of letter marks the limit exactly: a single "b"
    // in the output would mean a cut too late, a missing "a" one too early.
    fWrite("T/Web/Support/readme.txt", std::string(16192, 'a') + std::string(3808, 'b'));
    const tooltest::ToolRun run = fLauncher({});
    EXPECT_EQ(fLinesStarting(run, {"description"}),
              std::vector<std::string>{"description \"" + std::string(16192, 'a') + "\""});
}

TEST_F(GuiprobeLauncher, BrowseSelectsAListedTemplateOrInsertsTheNewOneInItsPlace) {
    fWrite("T/a/Web.vdt");
    fWrite("T/d/Zoo.vdt");
    // Outside the template folder: found by browsing only.
    fWrite("c/New.vdt");
    // Zoo is selected first, so the star on Web can only come from browsing and not from the
    // selection at start.
    tooltest::ToolRun run = fLauncher({"template", "1", "browse", fPath("T/a/Web.vdt")});
    EXPECT_EQ(fLinesStarting(run, {"template"}),
              (std::vector<std::string>{"*template 0 \"Web\"", "template 1 \"Zoo\""}));

    run = fLauncher({"browse", fPath("c/New.vdt")});
    // A template from outside the folder is shown by its full path without the ending, so it
    // cannot be confused with a listed name.
    EXPECT_EQ(fLinesStarting(run, {"template", "chosen"}),
              (std::vector<std::string>{"template 0 \"Web\"", "template 1 \"Zoo\"",
                                        "*template 2 \"" + fPath("c/New") + "\"",
                                        "chosen " + fPath("c/New.vdt")}));
    // Asked for apart because fLinesStarting compares whole words: "template" does not pick a
    // "templatedef" line.
    EXPECT_EQ(fLinesStarting(run, {"templatedef"}),
              std::vector<std::string>{"templatedef " + fPath("c/New")});
}

TEST_F(GuiprobeLauncher, FileNamesShowInTheLocalesCodeset) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the "b"
    // of "bersicht" is one. The "r" after \x84 below is not, so that name needs no split.
    fWrite(
        "T/\xC3\x9C"
        "bersicht/Handbuch-\xC3\x9C.vdt");
    const std::string project = fWrite("D/Projekte/\xC3\x84rger.vdt");
    const tooltest::ToolRun run =
        fLauncher({"--option", "recentlyset", project}, "LC_ALL=en_US.UTF-8");
    EXPECT_EQ(fLinesStarting(run, {"template", "recent"}),
              (std::vector<std::string>{"*template 0 \"Handbuch-\xC3\x9C\"",
                                        "recent 0 \"Browse for File...\"",
                                        "recent 1 \"" + project + "\""}));
}

TEST_F(GuiprobeLauncher, BadArgumentsAreUsageErrorsAndMissingRowsFail) {
    // In turn: a missing row, a row that is no number, an unknown action, an unknown option, and a
    // value the option does not take.
    const std::vector<std::string> bad[] = {
        {"launcher", "template"},
        {"launcher", "template", "x"},
        {"launcher", "press", "1"},
        {"launcher", "--option", "nosuch", "1"},
        {"launcher", "--option", "autolauncher", "yes"},
    };
    for (const auto& arguments : bad) {
        // Called without fLauncher, so that the arguments reach the tool exactly as listed, with
        // no valid option ahead of them.
        EXPECT_EQ(tooltest::runTool("guiprobe", arguments).status, 2) << arguments[1];
    }
    // Well-formed requests for absent rows give 1, not 2. With no recent project only the Browse
    // row 0 exists.
    EXPECT_EQ(fLauncher({"recent", "1"}).status, 1);
    EXPECT_EQ(fLauncher({"template", "0"}).status, 1) << "no templates";
}
