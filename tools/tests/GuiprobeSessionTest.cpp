// guiprobe session: the main window's file commands from the shell over projects and templates
// of our own: the message for each failure to load, paths in the display encoding, the recent
// list and its store, documents that moved, Close with a failed save and with temporary files,
// New through the launcher and the wizard (and its generation), and files handed over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "ToolRun.h"
#include "frameTemplateDescription.h"

namespace fs = std::filesystem;

namespace {

// One body paragraph of the format Body.
constexpr const char* kDocument =
    "<MIFFile 2019> # a document with one body paragraph\n"
    "<PgfCatalog <Pgf <PgfTag `Body'>>>\n"
    "<Page <PageType BodyPage> <TextRect <ID 10>>>\n"
    "<TextFlow <TFTag `A'>\n"
    " <Para <PgfTag `Body'> <ParaLine <TextRectID 10> <String `Text'>>>>\n";

// The doubled backslash leaves a backslash and an n in the text, not a line break. That is how the
// probe prints a message, so each one stays a single line of output and a single element after
// splitting.
const std::string kNotFound =
    "The application was unable to locate the file\\n%s.\\n\\nPlease "
    "verify that this file exists and try again.";
const std::string kNotProject =
    "The application was unable to open the specified project\\n%s."
    "\\n\\nPlease verify that this is a valid project and try again.";
const std::string kCorrupted =
    "The application was unable to open the file\\n%s.\\nIt appears to be corrupted.";
const std::string kNoTemplate =
    "The wizard was unable to open the template\\n%s.\\n\\nPlease "
    "verify that this is a valid template and try again.";

// The `message` line of a text with `path` in its place.
std::string message(const std::string& text, const std::string& path) {
    // Exactly one "%s" is replaced, and a text without one would make replace() throw. An empty
    // path is allowed: kNotFound then reads "the file\n.\n\nPlease", which the launcher case below
    // expects.
    std::string line = text;
    line.replace(line.find("%s"), 2, path);
    return "message \"" + line + "\"";
}

std::vector<std::string> lines(const tooltest::ToolRun& run) {
    return tooltest::splitLines(run.output);
}

using tooltest::linesStarting;

// Binary mode keeps the bytes as they are for the comparisons. A file that cannot be opened gives
// an empty string, not an error.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixture gives each test a scratch folder of its own. Every probe() is a separate run of
// guiprobe, so what one run leaves for the next has to be in files below that folder: the saved
// project, the --home store or the documents.
class GuiprobeSession : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no test goes on to build paths from
    // an empty folder name.
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }

    // A project in P (P/guide.vdt) with the document P/docs/d.mif and its temporary MIF.
    std::string fProject(const std::string& relative = "P", const std::string& file = "guide.vdt") {
        ProjectOnDisk disk(folder / relative);
        disk.addDocument("docs/d.mif", "d.mif");
        EXPECT_TRUE(disk.save(file));
        return disk.path(file);
    }
    // A template in T/Web.vdt whose page style writes one HTML page per document.
    std::string fTemplate() {
        // The paragraph style has the same name as the format in kDocument, so the template fits
        // that document. The extension html is what makes the generation test look for a.html.
        ProjectOnDisk disk(folder / "T");
        frameTemplateDescription description;
        bString error;
        EXPECT_TRUE(
            description.fRead("style paragraph Body\n"
                              "style page Default\n"
                              "  Macro [page $DOCNUMBER;]\n"
                              "  prop raz:extension html\n"
                              "charmap Western ISO-8859-1\n",
                              "Web", disk.project(), error))
            << error.view();
        // The description is only parsed by fRead; it has to be applied to the project before the
        // save, or Web.vdt would lack the styles.
        description.fApply(disk.project());
        EXPECT_TRUE(disk.save("Web.vdt"));
        return disk.path("Web.vdt");
    }
    // The caller's arguments follow the installation option, so a test may begin with further
    // options and then list its commands in the order they run. The environment is appended to
    // "DISPLAY= ", whose trailing space separates it from the next assignment.
    tooltest::ToolRun probe(const std::vector<std::string>& arguments,
                            const std::string& environment = "") const {
        // The project dialogs make the projects folder of the installation first.
        std::vector<std::string> all{"session", "--install", folder / "install"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return tooltest::runTool("guiprobe", all, "DISPLAY= " + environment);
    }

    ScratchFolder folder{"guiprobesession"};
};

}  // namespace

TEST_F(GuiprobeSession, EachFailureToLoadNamesTheFile) {
    const std::string project = fProject();
    const std::string whole = contents(project);
    // Half of a real project still starts like one but ends too early, which has to be told apart
    // from a file that never was a project. Hence kCorrupted for cut.vdt and kNotProject for
    // text.vdt.
    std::ofstream(folder / "cut.vdt", std::ios::binary) << whole.substr(0, whole.size() / 2);
    std::ofstream(folder / "text.vdt") << "just some text\n";
    const struct {
        const char* file;
        const std::string& text;
    } kCases[] = {{"none.vdt", kNotFound}, {"text.vdt", kNotProject}, {"cut.vdt", kCorrupted}};
    // The whole output is compared, "print" included, so a failed open must leave neither a
    // "window" nor a "recent" line. The exit status stays 0, because a message shown to the user
    // is not a failure of the probe.
    for (const auto& entry : kCases) {
        const tooltest::ToolRun run = probe({"open", folder / entry.file, "print"});
        EXPECT_EQ(run.status, 0) << entry.file;
        EXPECT_EQ(lines(run), std::vector<std::string>{message(entry.text, folder / entry.file)})
            << "nothing opens";
    }

    // New reports a template it cannot load twice: the loader's message, then the wizard's.
    fs::create_directories(folder / "L");
    // "new" takes the template, the project's name and the folder to make it in.
    const tooltest::ToolRun cut = probe({"new", folder / "cut.vdt", "Guide", folder / "L"});
    EXPECT_EQ(lines(cut), (std::vector<std::string>{message(kCorrupted, folder / "cut.vdt"),
                                                    message(kNoTemplate, folder / "cut.vdt")}));
    // With no template to offer, the launcher's choice is an empty file.
    fs::create_directories(folder / "empty");
    const tooltest::ToolRun none =
        probe({"--option", "templatedir", folder / "empty", "new", "", "Guide", folder / "L"});
    EXPECT_EQ(lines(none),
              (std::vector<std::string>{message(kNotFound, ""), message(kNoTemplate, "")}));
    // Success would have made L/Guide, so an empty L shows that neither failed attempt left
    // anything behind.
    EXPECT_TRUE(fs::is_empty(folder / "L"));
}

TEST_F(GuiprobeSession, PathsShowInTheDisplayEncodingAndTheRecentListKeepsTheirBytes) {
    // The name is an umlaut letter, then plain ASCII, then two characters of three UTF-8 bytes
    // each. The literal is split after \x9C because a hex escape takes every hex digit that
    // follows, and the b and e of "bersicht" would be swallowed.
    const std::string mixed = folder /
                              "\xC3\x9C"
                              "bersicht \xE8\xB3\x87\xE6\x96\x99/none.vdt";
    const tooltest::ToolRun english = probe({"open", mixed}, "LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8");
    EXPECT_EQ(english.output, message(kNotFound, folder / "\xC3\x9C"
                                                          "bersicht ?"
                                                          "?/none.vdt") +
                                  "\n");
    // The same two characters must come through whole once LANG is Japanese. LC_ALL is the same in
    // both runs, so LANG is what makes the difference.
    const std::string japanese = folder / "\xE8\xB3\x87\xE6\x96\x99/none.vdt";
    const tooltest::ToolRun shown =
        probe({"open", japanese}, "LC_ALL=en_US.UTF-8 LANG=ja_JP.UTF-8");
    EXPECT_EQ(shown.output, message(kNotFound, japanese) + "\n");

    const std::string project = fProject(
        "\xC3\x9C"
        "bersicht",
        "p.vdt");
    const tooltest::ToolRun opened =
        probe({"open", project, "print"}, "LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8");
    EXPECT_EQ(linesStarting(opened, "window"), std::vector<std::string>{"window \"p\""})
        << opened.output;
    // The recent line must carry the path exactly as it was given, with its UTF-8 bytes, since it
    // has to open the file again.
    EXPECT_EQ(linesStarting(opened, "recent"), std::vector<std::string>{"recent " + project});
}

TEST_F(GuiprobeSession, TheRecentListHoldsTwentyOneAndIsNotWrittenWhenNothingChanges) {
    const std::string home = folder / "home";
    fs::create_directories(home);
    std::vector<std::string> arguments{"--home", home};
    std::vector<std::string> expected;
    // Each file adds one --option pair, so the first run starts with a full list of 21 entries,
    // old0 at the top and old20 at the bottom.
    for (int i = 0; i < 21; ++i) {
        const std::string file = folder / ("old" + std::to_string(i) + ".vdt");
        std::ofstream(file) << "x";
        arguments.insert(arguments.end(), {"--option", "recentlyset", file});
        expected.push_back("recent " + file);
    }
    const std::string project = fProject();
    arguments.insert(arguments.end(), {"open", project, "print"});
    const tooltest::ToolRun run = probe(arguments);
    // Opening the project puts it on top and pushes the last entry out: the project, then old0 to
    // old19, again 21 in all.
    expected.pop_back();
    expected.insert(expected.begin(), "recent " + project);
    EXPECT_EQ(linesStarting(run, "recent"), expected) << run.output;

    std::string store;
    // The store is looked up by file name because the test does not fix where below the home
    // folder it lies.
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (entry.path().filename() == "bpagerc") {
            store = entry.path().string();
        }
    }
    // This must be fatal: last_write_time() on an empty path would throw.
    ASSERT_FALSE(store.empty());
    const std::string bytes = contents(store);
    const auto written = fs::last_write_time(store);
    // Waiting a second makes a rewrite show in the time even on a file system that keeps whole
    // seconds. The byte comparison alone would miss a store rewritten with the same contents.
    sleep(1);
    // This run passes no recentlyset and relies on the list kept in home. The project is already
    // at its top, so opening it again changes nothing.
    EXPECT_EQ(probe({"--home", home, "open", project}).status, 0);
    EXPECT_EQ(contents(store), bytes);
    EXPECT_EQ(fs::last_write_time(store), written);
}

TEST_F(GuiprobeSession, DocumentsThatMovedTogetherAreAskedForOnce) {
    ProjectOnDisk disk(folder / "P");
    for (const char* name : {"a.mif", "b.mif", "c.mif"}) {
        disk.addDocument(std::string("docs/") + name);
    }
    ASSERT_TRUE(disk.save());
    // Renaming the folder breaks all three saved paths at once, while the files keep their names
    // and stay together.
    fs::rename(disk.path("docs"), folder / "NEW");
    // Only one answer is supplied, for a.mif. The rows for b.mif and c.mif must follow from the
    // folder of that answer.
    const tooltest::ToolRun found =
        probe({"locate", folder / "NEW/a.mif", "open", disk.path("guide.vdt"), "print"});
    EXPECT_EQ(linesStarting(found, "row"),
              (std::vector<std::string>{"row 1 " + (folder / "NEW/a.mif"),
                                        "row 2 " + (folder / "NEW/b.mif"),
                                        "row 3 " + (folder / "NEW/c.mif")}))
        << found.output;

    // Refusing to locate the documents does not refuse the project: its window opens, but no
    // document row is listed.
    const tooltest::ToolRun cancelled =
        probe({"locate", "cancel", "open", disk.path("guide.vdt"), "print"});
    EXPECT_EQ(linesStarting(cancelled, "window"), std::vector<std::string>{"window \"guide\""});
    EXPECT_TRUE(linesStarting(cancelled, "row").empty()) << cancelled.output;
}

TEST_F(GuiprobeSession, CloseKeepsAProjectWhoseSaveFailedAndRemovesTemporaryFilesFirst) {
    const std::string project = fProject();
    const std::string save = "The application was unable to save the project file\\n" + project;
    // Two different obstacles are set up around this one check. An ASSERT inside a lambda leaves
    // only the lambda, so the clean-up after each call still runs.
    const auto closeYes = [&] {
        // "modify" makes Close ask whether to save, and "yes" answers it. The save then fails.
        const tooltest::ToolRun failed =
            probe({"open", project, "modify", "close", "yes", "print"});
        std::vector<std::string> shown = lines(failed);
        // Past what opening said of the folder.
        const std::string asked =
            "message \"Do you want to save the changes you made to\\nguide.vdt?\"";
        // If the question never appeared, find() returns the end, everything is erased and the
        // size check below stops with the full output. Otherwise the three lines are the question,
        // the failure and the window that is still open.
        shown.erase(shown.begin(), std::find(shown.begin(), shown.end(), asked));
        ASSERT_GE(shown.size(), 3u) << failed.output;
        // Only the start of the message is compared, up to the project's path, so the rest of its
        // wording may vary with the cause.
        EXPECT_EQ(shown[1].rfind("message \"" + save, 0), 0u) << shown[1];
        EXPECT_EQ(shown[2], "window \"guide\"");
    };
    // Root may write to a folder without write permission, so the save would succeed and this
    // obstacle would prove nothing.
    if (geteuid() != 0) {
        fs::permissions(folder / "P", fs::perms::owner_write, fs::perm_options::remove);
        closeYes();
        // The permission must come back before the next step, which creates a folder inside P.
        fs::permissions(folder / "P", fs::perms::owner_write, fs::perm_options::add);
    }
    // A folder where the backup goes fails the save, whoever runs the test.
    fs::create_directories(folder / "P/guide.bak.vdt/held");
    // The inner "held" folder keeps guide.bak.vdt from being empty, so a plain remove cannot clear
    // it out of the way.
    closeYes();
    fs::remove_all(folder / "P/guide.bak.vdt");

    // Without this check, the expected absence further down could pass for a file that had never
    // been there.
    ASSERT_TRUE(fs::exists(folder / "P/Temp/d.mif"));
    // Cancel keeps the window, yet the temporary file is already gone, so the removal does not
    // wait for the answer to the save question.
    const tooltest::ToolRun kept = probe(
        {"--option", "removetemps", "1", "open", project, "modify", "close", "cancel", "print"});
    EXPECT_EQ(linesStarting(kept, "window"), std::vector<std::string>{"window \"guide\""});
    EXPECT_FALSE(fs::exists(folder / "P/Temp/d.mif"));

    const tooltest::ToolRun closed = probe({"open", project, "close", "no", "print"});
    EXPECT_TRUE(linesStarting(closed, "window").empty()) << closed.output;
}

TEST_F(GuiprobeSession, NewWritesTheProjectTheWizardNamedAndGeneratesWhenAsked) {
    const std::string web = fTemplate();
    fs::create_directories(folder / "L");
    // The name is used twice, for the folder and for the file: "Guide" in L gives
    // L/Guide/Guide.vdt.
    const tooltest::ToolRun made = probe({"new", web, "Guide", folder / "L", "print"});
    EXPECT_EQ(lines(made), (std::vector<std::string>{"window \"Guide\"",
                                                     "recent " + (folder / "L/Guide/Guide.vdt")}));
    EXPECT_TRUE(fs::exists(folder / "L/Guide/Guide.vdt"));

    fs::create_directories(folder / "D");
    std::ofstream(folder / "D/a.mif") << kDocument;
    // The "locate" path supplies the document of the new project, which row 1 confirms. The name
    // Manual keeps this project apart from the Guide already made in L.
    const tooltest::ToolRun generated = probe(
        {"locate", folder / "D/a.mif", "new", web, "Manual", folder / "L", "generate", "print"});
    EXPECT_EQ(linesStarting(generated, "row"),
              std::vector<std::string>{"row 1 " + (folder / "D/a.mif")})
        << generated.output;
    // The search covers the whole project folder, so the test does not depend on which subfolder
    // the output goes to. a.html is the document's a with the template's extension.
    bool page = false;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "L/Manual")) {
        page = page || entry.path().filename() == "a.html";
    }
    EXPECT_TRUE(page) << generated.output;
}

TEST_F(GuiprobeSession, AFileHandedOverIsOpenedAddedOrCopiedByItsKind) {
    fs::create_directories(folder / "D/notes");
    std::ofstream(folder / "D/a.mif") << kDocument;
    std::ofstream(folder / "D/notes/read.txt") << "read me";
    // With no project open, the file is refused with a message and nothing else is printed.
    const tooltest::ToolRun alone = probe({"add", folder / "D/a.mif"});
    EXPECT_EQ(lines(alone), std::vector<std::string>{
                                "message \"You must first open a project before attempting\\nto "
                                "add FrameMaker and support files.  Operation aborted.\""});

    const std::string project = fProject();
    // One run hands over three kinds in turn: a MIF file becomes a document row, listed ahead of
    // the project's own d.mif, a folder is copied, and a project file is opened.
    const tooltest::ToolRun added = probe({"open", project, "add", folder / "D/a.mif", "add",
                                           folder / "D/notes", "add", project, "print"});
    EXPECT_EQ(linesStarting(added, "message"), std::vector<std::string>{}) << added.output;
    // The project handed over is the one open: its window stays the only one.
    EXPECT_EQ(lines(added), (std::vector<std::string>{
                                "window \"guide\"", "row 1 " + (folder / "D/a.mif"),
                                "row 2 " + (folder / "P/docs/d.mif"), "recent " + project}));
    // The folder keeps its own name below Support, so the copy is Support/notes/read.txt and not
    // Support/read.txt.
    EXPECT_EQ(contents(folder / "P/Support/notes/read.txt"), "read me");
}
