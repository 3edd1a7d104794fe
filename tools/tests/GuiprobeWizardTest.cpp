// guiprobe's new-project wizard over a template of our own, with the engine adding and scanning
// a small MIF document of our own (and the corpus's Test03.mif): names refused on page 1, a
// folder that holds a project, the documents added once, the mappings of page 3, Finish and
// Cancel, and names in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "ProjectOnDisk.h"
#include "ScratchFolder.h"
#include "ToolRun.h"
#include "frameTemplateDescription.h"

namespace {

// Three paragraph formats, two of them used in body text, and one character format used there.
constexpr const char* kThreeFormats =
    "<MIFFile 2019> # a document with the formats Body, Heading and Note\n"
    "<PgfCatalog <Pgf <PgfTag `Body'>> <Pgf <PgfTag `Heading'>> <Pgf <PgfTag `Note'>>>\n"
    "<Page <PageType BodyPage> <TextRect <ID 10>>>\n"
    "<TextFlow <TFTag `A'>\n"
    " <Para <PgfTag `Heading'> <ParaLine <TextRectID 10> <String `Title'>>>\n"
    " <Para <PgfTag `Body'> <ParaLine <TextRectID 10> <Font <FTag `Emphasis'>> <String `a'>>>\n"
    " <Para <PgfTag `Note'> <ParaLine <TextRectID 10> <String `b'>>>>\n";

// Each test gets a fresh folder with three parts: template holds the project the wizard starts
// from, L receives the new project, and D holds the MIF document to add.
class GuiprobeWizard : public ::testing::Test {
  protected:
    // The preparation is here and not in a constructor because fatal assertions need a void
    // function; when one fails, gtest does not run the test body.
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        ProjectOnDisk made(folder / "template");
        frameTemplateDescription description;
        bString error;
        // The styles meet the document's formats in two ways: Heading exists on both sides, while
        // Body and Note have no paragraph style of their name and Emphasis has no character style
        // of its name.
        ASSERT_TRUE(
            description.fRead("style paragraph Default\nstyle paragraph Heading\n"
                              "style character Strong\ncharmap Western ISO-8859-1\n",
                              "Web", made.project(), error))
            << error.view();
        description.fApply(made.project());
        ASSERT_TRUE(made.save("Web.vdt"));
        templateFile = folder / "template/Web.vdt";
        std::filesystem::create_directories(folder / "L");
        std::filesystem::create_directories(folder / "D");
        std::ofstream(folder / "D/guide.mif") << kThreeFormats;
    }

    // guiprobe wizard over the template with the actions; "--answer no" first when `no`.
    tooltest::ToolRun probe(const std::vector<std::string>& actions, bool no = false,
                            const std::string& environment = "") const {
        // The option stands before the template file and the actions after it. Without "--answer
        // no" a question is answered so that the wizard goes on.
        std::vector<std::string> arguments{"wizard"};
        if (no) {
            arguments.insert(arguments.end(), {"--answer", "no"});
        }
        arguments.push_back(templateFile);
        arguments.insert(arguments.end(), actions.begin(), actions.end());
        // The space ends the empty DISPLAY value, so a further setting follows as its own word:
        // "DISPLAY= LC_ALL=en_US.UTF-8".
        return tooltest::runTool("guiprobe", arguments, "DISPLAY= " + environment);
    }
    // Page 1 passed with the name Guide in L, then the actions.
    std::vector<std::string> named(const std::vector<std::string>& actions) const {
        std::vector<std::string> all{"name", "Guide", "location", folder / "L", "next"};
        all.insert(all.end(), actions.begin(), actions.end());
        return all;
    }

    ScratchFolder folder{"guiprobewizard"};
    std::string templateFile;
};

std::vector<std::string> wizardLines(const tooltest::ToolRun& run) {
    return tooltest::splitLines(run.output);
}

using tooltest::linesStarting;

}  // namespace

TEST_F(GuiprobeWizard, ANameThatIsNoFolderIsRefusedOnPageOne) {
    // One name for each clause of the message: empty, with a slash, and one of the two dot names.
    for (const char* name : {"", "a/b", ".."}) {
        const tooltest::ToolRun run = probe({"name", name, "location", folder / "L", "next"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(wizardLines(run),
                  (std::vector<std::string>{
                      "message \"The project name\\n" + std::string(name) +
                          "\\nis not valid.  A project name must not be empty, "
                          "\\\".\\\" or \\\"..\\\",\\nand must not contain a slash.\"",
                      "page 551", "finished 0", "file " + templateFile}))
            << name;
    }
    // The refusal has to come before any folder is made, for "a/b" as much as for the empty name.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "L"));
}

TEST_F(GuiprobeWizard, AFolderHoldingAProjectIsAskedAbout) {
    std::filesystem::create_directories(folder / "L/Guide");
    // The file is neither named Guide.vdt nor filled with a project, so the question cannot depend
    // on the new project's own name or on loading what is there.
    std::ofstream(folder / "L/Guide/old.vdt") << "x";
    const std::string question =
        "message \"The directory " + (folder / "L/Guide") +
        "\\nalready contains a project.  Continuing this\\noperation will overwrite/delete this "
        "project.\\nContinue?\"";
    // The two answers part here: no stays on page 551 with the template as the file, yes reaches
    // page 552 with the file already set to L/Guide/Guide.vdt.
    const tooltest::ToolRun no = probe(named({}), true);
    ASSERT_EQ(no.status, 0) << no.output;
    EXPECT_EQ(wizardLines(no), (std::vector<std::string>{question, "page 551", "finished 0",
                                                         "file " + templateFile}));
    const tooltest::ToolRun yes = probe(named({}));
    EXPECT_EQ(wizardLines(yes),
              (std::vector<std::string>{question, "page 552", "finished 0",
                                        "file " + (folder / "L/Guide/Guide.vdt")}));
}

TEST_F(GuiprobeWizard, TheDocumentIsAddedOnceAndItsFormatsAreListed) {
    const std::string document = folder / "D/guide.mif";
    const tooltest::ToolRun run = probe(named({"document", document, "next"}));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(linesStarting(run, "page "), (std::vector<std::string>{"page 552", "page 553"}));
    // The project keeps the document's absolute path in normal form, whatever ".." the corpus
    // folder was named with.
    const std::string normal = std::filesystem::path(document).lexically_normal().string();
    EXPECT_EQ(linesStarting(run, "row "), (std::vector<std::string>{"row 1 " + normal}));
    // An arrow marks a mapping that nobody chose and that follows from the name: Heading finds the
    // style of its own name, Body and Note find none and fall back to Default.
    EXPECT_EQ(
        linesStarting(run, "map "),
        (std::vector<std::string>{"map \"Body\" \" -> Default\"", "map \"Heading\" \" -> Heading\"",
                                  "map \"Note\" \" -> Default\""}))
        << run.output;

    // Page 552 is passed twice with the same document chosen; a Next that added it each time would
    // give two rows.
    const tooltest::ToolRun again =
        probe(named({"document", document, "next", "back", "next", "document", "cancel"}));
    EXPECT_EQ(linesStarting(again, "row "), (std::vector<std::string>{"row 1 " + document}));

    // A cancelled Browse keeps the confirmed choice, and Next adds it.
    const tooltest::ToolRun kept =
        probe(named({"document", document, "document", "cancel", "next"}));
    EXPECT_EQ(linesStarting(kept, "page "), (std::vector<std::string>{"page 552", "page 553"}));
    EXPECT_EQ(linesStarting(kept, "row "), (std::vector<std::string>{"row 1 " + document}));
}

TEST_F(GuiprobeWizard, MappingsFinishAndCancel) {
    const std::string document = folder / "D/guide.mif";
    // map takes a first row, a last row and a style: 1 3 2 sets rows 1 to 3 to Heading, row 2
    // between them included. An explicit choice prints without the arrow, and style 0 in the next
    // run takes it back.
    const tooltest::ToolRun mapped =
        probe(named({"document", document, "next", "map", "1", "3", "2"}));
    ASSERT_EQ(mapped.status, 0) << mapped.output;
    EXPECT_EQ(linesStarting(mapped, "map "),
              (std::vector<std::string>{"map \"Body\" \"Heading\"", "map \"Heading\" \"Heading\"",
                                        "map \"Note\" \"Heading\""}));
    const tooltest::ToolRun unmapped =
        probe(named({"document", document, "next", "map", "1", "3", "2", "map", "1", "3", "0"}));
    EXPECT_EQ(
        linesStarting(unmapped, "map "),
        (std::vector<std::string>{"map \"Body\" \" -> Default\"", "map \"Heading\" \" -> Heading\"",
                                  "map \"Note\" \" -> Default\""}));

    // Each case gives the actions after page 553 is reached, the expected last word of the wizard
    // and the number of documents in the project. Finish gives convert 1 unless "later" came
    // before it; Cancel on either page leaves no document.
    const struct {
        std::vector<std::string> actions;
        const char* result;
        std::size_t rows;
    } endings[] = {
        {{"next", "later", "finish"}, "finished 1 convert 0", 1},
        {{"next", "finish"}, "finished 1 convert 1", 1},
        {{"next", "cancel"}, "finished 0", 0},
        {{"cancel"}, "finished 0", 0},
    };
    // These runs all use L/Guide, so a later one may meet the project of an earlier one. Picking
    // lines by their start keeps a question about it from upsetting the checks.
    for (const auto& ending : endings) {
        std::vector<std::string> actions{"document", document, "next"};
        actions.insert(actions.end(), ending.actions.begin(), ending.actions.end());
        const tooltest::ToolRun run = probe(named(actions));
        EXPECT_EQ(linesStarting(run, "finished"), (std::vector<std::string>{ending.result}))
            << run.output;
        EXPECT_EQ(linesStarting(run, "row ").size(), ending.rows) << run.output;
        EXPECT_EQ(linesStarting(run, "file "),
                  (std::vector<std::string>{"file " + (folder / "L/Guide/Guide.vdt")}));
    }
}

TEST_F(GuiprobeWizard, TheCharacterTabListsTheCharacterFormats) {
    const std::string document = folder / "D/guide.mif";
    const tooltest::ToolRun run = probe(named({"document", document, "next", "tab", "Character"}));
    ASSERT_EQ(run.status, 0) << run.output;
    // Emphasis is in no catalog of the document, only in its text, and is listed all the same.
    // Strong is the one character style the template describes, and it becomes the default target
    // though the names differ.
    EXPECT_EQ(linesStarting(run, "map "),
              (std::vector<std::string>{"map \"Emphasis\" \" -> Strong\""}));
}

TEST_F(GuiprobeWizard, NamesInUtf8BecomeTheFolderAndTheProjectFile) {
    const std::string name =
        "\xc3\x9c"
        "bersicht \xe8\xb3\x87\xe6\x96\x99";
    const tooltest::ToolRun run =
        probe({"name", name, "location", folder / "L", "next"}, false, "LC_ALL=en_US.UTF-8");
    ASSERT_EQ(run.status, 0) << run.output;
    // The name is used twice, as folder and as file, and its bytes and its space must come through
    // unchanged in both.
    EXPECT_EQ(wizardLines(run),
              (std::vector<std::string>{"page 552", "finished 0",
                                        "file " + (folder / "L/" + name + "/" + name + ".vdt")}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / ("L/" + name)));
}

// The same fixture under another suite name, so the tests that need the corpus can be picked or
// left out with a gtest filter.
class GuiprobeWizardCorpusTest : public GuiprobeWizard {};

TEST_F(GuiprobeWizardCorpusTest, ARealDocumentListsEveryParagraphFormatOnce) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string document = pagesmithCorpusFile("Test03.mif");
    const tooltest::ToolRun run = probe(named({"document", document, "next", "back", "next"}));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(linesStarting(run, "page "),
              (std::vector<std::string>{"page 552", "page 553", "page 552", "page 553"}));
    // The project keeps the document's absolute path in normal form, whatever ".." the corpus
    // folder was named with.
    const std::string normal = std::filesystem::path(document).lexically_normal().string();
    EXPECT_EQ(linesStarting(run, "row "), (std::vector<std::string>{"row 1 " + normal}));
    const std::vector<std::string> maps = linesStarting(run, "map ");
    // The full list of this document's formats is not spelled out here: one line is looked for,
    // and beyond that no line may be repeated.
    EXPECT_NE(std::find(maps.begin(), maps.end(), "map \"Body\" \" -> Default\""), maps.end())
        << run.output;
    // adjacent_find compares neighbours only, so equal lines have to be brought together first.
    std::vector<std::string> sorted = maps;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}
