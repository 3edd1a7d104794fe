// pagegen run as a separate program: a generation of documents of our own (and of the corpus)
// from a template description, its report, and its exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

using tooltest::runTool;

// The page style writes the document's and the page's numbers and its neighbours' names; the
// scripts log their events.
const char* const kEvents = R"(style paragraph Body
style page Default
  Macro [$DOCNUMBER;/$DOCTOTAL; $NEWFILENUMBER;/$NEWFILETOTAL; next=$PAGENEXT(host,basename); prev=$PAGEPREV(host,basename);]
  Close @WRITELOG(page-start $DOCNUMBER;);
  Open @WRITELOG(page-end $DOCNUMBER;);
  prop raz:extension html
script OnConvertAllStart
  Macro @WRITELOG(all-start);
script OnConvertFileStart
  Macro @WRITELOG(file-start $DOCNUMBER;);
script OnConvertFileEnd
  Macro @WRITELOG(file-end $DOCNUMBER;);
script OnConvertAllEnd
  Macro @WRITELOG(all-end);
)";

// The stream is a temporary, so the file is flushed and closed before the function returns and
// pagegen can read it whole. Binary mode keeps the bytes as given, which matters where the
// report's byte counts are compared. Folders are not created here: a test that writes below the
// scratch folder creates them first.
void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds the smallest document these tests need: one body page whose text rectangle 7 is the one
// the paragraph's line names, which makes the text body text. The text goes between the MIF quotes
// as it is, so a character with a meaning in MIF, such as a closing quote, would have to be
// escaped by the caller.
std::string mif(const std::string& text) {
    return "<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
           "<TextFlow <Para <PgfTag `Body'> <ParaLine <TextRectID 7> <String `" +
           text + "'>>>>\n";
}

// The report with the lines of Generate All's start and end, which hold the time, cut to their
// beginning.
std::string withoutTimes(const std::string& output) {
    std::string out;
    for (const std::string& line : tooltest::splitLines(output)) {
        // Only lines at level 0 that begin with "Generate All " are cut, just behind " at ", so
        // "0\tGenerate All began at" and a time becomes "0\tGenerate All began at ...". Every
        // other line passes unchanged and still counts in the comparison.
        const bool timed = line.rfind("0\tGenerate All ", 0) == 0;
        out += (timed ? line.substr(0, line.find(" at ") + 4) + "..." : line) + "\n";
    }
    return out;
}

// Each test gets a fresh fixture and so its own scratch folder, holding the event description and
// two one-paragraph documents. When pagegen is not built, the skip leaves SetUp before anything is
// written and the test body does not run.
class Pagegen : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tooltest::built("pagegen")) {
            GTEST_SKIP() << "pagegen is not built";
        }
        write(scratch / "ev.desc", kEvents);
        write(scratch / "first.mif", mif("one"));
        write(scratch / "second.mif", mif("two"));
    }
    // Passes the arguments on in the order given; the tests put options first, then the
    // description, then the documents. The order of the documents decides their numbers.
    tooltest::ToolRun run(std::vector<std::string> arguments) {
        return runTool("pagegen", arguments);
    }

    ScratchFolder scratch{"pagegen-test"};
};

// The full report up to the file list, for two documents. Page-start is logged by the page style's
// Close macro and page-end by its Open macro, so the log shows Close running before the page is
// reported and Open after it. The file scripts enclose the page's events, and the OnConvertAll
// scripts enclose both documents.
const std::string kAllEvents =
    "--- result\ntrue\n--- message\n\n--- log\n"
    "0\tGenerate All began at ...\n"
    "0\tall-start\n0\tfile-start 1\n0\tpage-start 1\n"
    "0\tSuccessfully generated page first.html.\n"
    "0\tpage-end 1\n0\tfile-end 1\n"
    "0\tfile-start 2\n0\tpage-start 2\n"
    "0\tSuccessfully generated page second.html.\n"
    "0\tpage-end 2\n0\tfile-end 2\n0\tall-end\n"
    "0\tGenerate All finished at ...\n";

TEST_F(Pagegen, GeneratesAllDocumentsAndReportsLogAndFiles) {
    const tooltest::ToolRun all =
        run({"--show", "out/first.html", "--show", "out/none.html", scratch / "ev.desc",
             scratch / "first.mif", scratch / "second.mif"});
    EXPECT_EQ(all.status, 0);
    // The sizes are those of the page texts: "[1/2 1/1 next=second.html prev=]" has 32 characters,
    // and the second page, with an empty next and prev=first.html, has 31. The newline behind a
    // shown file belongs to the report and is not counted. A file asked for but not generated gets
    // a "missing" line and leaves the status at 0.
    EXPECT_EQ(withoutTimes(all.output),
              kAllEvents +
                  "--- files\nout/first.html\t32\nout/second.html\t31\n"
                  "--- file out/first.html\n[1/2 1/1 next=second.html prev=]\n"
                  "--- missing out/none.html\n");
}

// Pre-conversion alone runs no script and writes no page, so both its log and its file list are
// empty.
TEST_F(Pagegen, PreConversionAndOneDocument) {
    const tooltest::ToolRun pre =
        run({"--pre", scratch / "ev.desc", scratch / "first.mif", scratch / "second.mif"});
    EXPECT_EQ(pre.status, 0);
    EXPECT_EQ(pre.output, "--- result\ntrue\n--- message\n\n--- log\n--- files\n");

    // Documents are counted from 1. A single generation logs neither the Generate All lines nor
    // the all-start and all-end events, so there are no times to cut and the output is compared as
    // it stands. The page still says 2/2 and prev=first.html, although the first document is not
    // generated: numbers and neighbours come from the whole project.
    const tooltest::ToolRun one =
        run({"--one", "2", "--show", "out/second.html", scratch / "ev.desc", scratch / "first.mif",
             scratch / "second.mif"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.output,
              "--- result\ntrue\n--- message\n\n--- log\n"
              "0\tfile-start 2\n0\tpage-start 2\n"
              "0\tSuccessfully generated page second.html.\n"
              "0\tpage-end 2\n0\tfile-end 2\n"
              "--- files\nout/second.html\t31\n"
              "--- file out/second.html\n[2/2 1/1 next= prev=first.html]\n");
}

// The same generation again on the same project: reported after the first, its files marked
// against the first run's.
TEST_F(Pagegen, AgainRunsTheGenerationASecondTimeOnTheSameProject) {
    const tooltest::ToolRun twice = run({"--again", "--one", "2", scratch / "ev.desc",
                                         scratch / "first.mif", scratch / "second.mif"});
    EXPECT_EQ(twice.status, 0);
    // Kept without a final newline so that the second report can be built from it: the same text
    // with "\trewritten" added to the line of its only file.
    const std::string once =
        "--- result\ntrue\n--- message\n\n--- log\n"
        "0\tfile-start 2\n0\tpage-start 2\n"
        "0\tSuccessfully generated page second.html.\n"
        "0\tpage-end 2\n0\tfile-end 2\n"
        "--- files\nout/second.html\t31";
    EXPECT_EQ(twice.output, once + "\n=== again\n" + once + "\trewritten\n");
}

TEST_F(Pagegen, NamesAreReadFromTheCurrentFolder) {
    // All names are relative, so the run succeeds only if they are resolved against the folder the
    // shell changed to. The && keeps pagegen from starting in another folder when the cd fails.
    const tooltest::ToolRun relative =
        tooltest::runLine("cd " + tooltest::shellWord(scratch / "") +
                          " && pagegen --show out/first.html ev.desc first.mif");
    EXPECT_EQ(relative.status, 0);
    EXPECT_NE(relative.output.find("--- file out/first.html\n[1/1 1/1 next= prev=]\n"),
              std::string::npos)
        << relative.output;
}

TEST_F(Pagegen, OptionsOverrideTheDescription) {
    // 8.3 names: the page takes the short form of the document's name.
    const tooltest::ToolRun dos =
        run({"--option", "UseDOSFileInfo=1", "--option", "GenerationList=NewFiles",
             scratch / "ev.desc", scratch / "second.mif"});
    EXPECT_EQ(dos.status, 0);
    // The tab after the name is part of the check: it ends the name at .htm, so a page still
    // written with the description's extension html would not match.
    EXPECT_NE(dos.output.find("--- files\nout/second.htm\t"), std::string::npos) << dos.output;
}

// A generation that fails is still a completed run of pagegen: the exit status stays 0, and the
// failure is told by the result line, the message and the log lines at level 2. A caller must read
// the result as well as the status.
TEST_F(Pagegen, AFailingCommandFailsTheGeneration) {
    write(
        scratch / "ex.desc",
        std::string(kEvents) + "script OnConvertFileEnd\n  Macro @EXECUTE(pg-no-such-command);\n");
    const tooltest::ToolRun failed =
        run({scratch / "ex.desc", scratch / "first.mif", scratch / "second.mif"});
    EXPECT_EQ(failed.status, 0);
    // The doubled backslashes are meant: the report writes the line breaks inside a message as a
    // backslash and an n, which keeps the message on one line.
    const std::string message =
        "The application was unable to execute the command\\npg-no-such-command\\nbecause the "
        "specified file or path was not found.";
    EXPECT_NE(failed.output.find("--- result\nfalse\n--- message\n" + message + "\n"),
              std::string::npos)
        << failed.output;
    EXPECT_NE(failed.output.find("2\tAn error occurred executing command pg-no-such-command.\n"
                                 "2\t" +
                                 message + "\n"),
              std::string::npos);
    // The first page was written before its document's end script failed, so it stays in the file
    // list. Its 32 bytes still include next=second.html, but the second document is not generated.
    // The tab in the second check restricts it to a line of the file list.
    EXPECT_NE(failed.output.find("--- files\nout/first.html\t32\n"), std::string::npos);
    EXPECT_EQ(failed.output.find("second.html\t"), std::string::npos);
}

// Status 1 stands for input that cannot be used, here a description with an error, and status 2
// for a wrong command line. In both cases standard output stays empty.
TEST_F(Pagegen, BadCallsAndDescriptionsGiveTheirStatus) {
    write(scratch / "bad.desc", "style page Default\n\n  Level x\n");
    const std::string errors = scratch / "errors";
    const tooltest::ToolRun bad =
        tooltest::runLine(tooltest::shellWord(tooltest::toolPath("pagegen")) + " " +
                              tooltest::shellWord(scratch / "bad.desc") + " " +
                              tooltest::shellWord(scratch / "first.mif"),
                          errors);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.output, "");
    EXPECT_EQ(bad.error, "pagegen: " + (scratch / "bad.desc") + ":3: not a number: x\n");

    // Each row breaks one rule: an unknown switch, no document, a document number of 0, --one
    // together with --pre, an unknown or empty option name, the same document twice. The rows with
    // --link reach the checks of the values themselves: a condition without "=", with an unknown
    // state or without a name, and a wait that is not a number.
    const struct {
        std::vector<std::string> arguments;
    } usage[] = {
        {{"--frob", scratch / "ev.desc", scratch / "first.mif"}},
        {{scratch / "ev.desc"}},
        {{"--one", "0", scratch / "ev.desc", scratch / "first.mif"}},
        {{"--one", "1", "--pre", scratch / "ev.desc", scratch / "first.mif"}},
        {{"--option", "Frobs=1", scratch / "ev.desc", scratch / "first.mif"}},
        {{"--option", "=1", scratch / "ev.desc", scratch / "first.mif"}},
        {{scratch / "ev.desc", scratch / "first.mif", scratch / "first.mif"}},
        // Condition settings and the wait for FrameMaker belong to documents added in place.
        {{"--condition", "Comment=hide", scratch / "ev.desc", scratch / "first.mif"}},
        {{"--start-wait", "100", scratch / "ev.desc", scratch / "first.mif"}},
        {{"--link", "--condition", "Comment", scratch / "ev.desc", scratch / "first.mif"}},
        {{"--link", "--condition", "Comment=shown", scratch / "ev.desc", scratch / "first.mif"}},
        {{"--link", "--condition", "=hide", scratch / "ev.desc", scratch / "first.mif"}},
        {{"--link", "--start-wait", "soon", scratch / "ev.desc", scratch / "first.mif"}},
    };
    for (const auto& c : usage) {
        const tooltest::ToolRun wrong = run(c.arguments);
        EXPECT_EQ(wrong.status, 2) << c.arguments.front();
        EXPECT_EQ(wrong.output, "");
    }
}

// Added where they lie, documents of the same name in two folders are both generated, each page
// under a name of its own, and nothing is copied; a document that is missing is reported.
TEST_F(Pagegen, LinkedDocumentsAreAddedWhereTheyLie) {
    std::filesystem::create_directories(scratch / "a");
    std::filesystem::create_directories(scratch / "b");
    write(scratch / "a/first.mif", mif("one"));
    write(scratch / "b/first.mif", mif("two"));
    const tooltest::ToolRun both = tooltest::runLine(
        "cd " + tooltest::shellWord(scratch / "") +
        " && unset DISPLAY && pagegen --link --show out/first.html --show out/firsta.html ev.desc "
        "a/first.mif b/first.mif");
    EXPECT_EQ(both.status, 0);
    // The first document added keeps the plain name and the second gets a letter appended,
    // first.html and firsta.html, and the neighbour links use the new name. The text runs from the
    // files heading to the first shown file, so any additional output file would break the match.
    EXPECT_NE(both.output.find("--- files\nout/first.html\t32\nout/firsta.html\t31\n"
                               "--- file out/first.html\n[1/2 1/1 next=firsta.html prev=]\n"
                               "--- file out/firsta.html\n[2/2 1/1 next= prev=first.html]\n"),
              std::string::npos)
        << both.output;

    const tooltest::ToolRun missing =
        run({"--link", scratch / "ev.desc", scratch / "first.mif", scratch / "none.mif"});
    // One missing document stops the whole run with status 1 and no report, even though the other
    // one exists.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "");
}

// The folder "Support" beside the description becomes the project's support folder, whose files
// of the extensions the template names are copied into the output, as into a project made from
// the template.
TEST_F(Pagegen, TheSupportFolderBesideTheDescriptionIsTheProjects) {
    std::filesystem::create_directories(scratch / "t/Support/more");
    write(scratch / "t/Support/site.css", "p {}\n");
    write(scratch / "t/Support/readme.txt", "not copied\n");
    write(scratch / "t/t.desc",
          std::string(kEvents) + "option CopyImagesToOutput 1\noption CopyFilesExtensions *.css\n");
    const tooltest::ToolRun copied =
        run({"--show", "out/site.css", scratch / "t/t.desc", scratch / "first.mif"});
    EXPECT_EQ(copied.status, 0);
    // Only site.css matches *.css, so readme.txt and the empty subfolder must not appear in the
    // list. The page has 21 bytes because a lone document has no neighbours to name. The
    // stylesheet ends in a newline of its own and the report adds another, hence the two at the
    // end.
    EXPECT_NE(copied.output.find("--- files\nout/first.html\t21\nout/site.css\t5\n"
                                 "--- file out/site.css\np {}\n\n"),
              std::string::npos)
        << copied.output;
}

// The MIF reader's own messages reach the log with their texts.
TEST_F(Pagegen, AParagraphUniqueSeenTwiceIsLoggedWithItsText) {
    // Written out by hand because mif() gives its paragraph no Unique number, and this case needs
    // two paragraphs that share the number 5.
    write(scratch / "twice.mif",
          "<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow\n"
          " <Para <Unique 5> <PgfTag `Body'> <ParaLine <TextRectID 7> <String `a'>>>\n"
          " <Para <Unique 5> <PgfTag `Body'> <ParaLine <TextRectID 7> <String `b'>>>\n>\n");
    const tooltest::ToolRun run = tooltest::runLine("cd " + tooltest::shellWord(scratch / "") +
                                                    " && pagegen --link ev.desc twice.mif");
    // The match begins at the slash before the file name, so it does not depend on where the
    // scratch folder lies.
    EXPECT_NE(run.output.find("/twice.mif: the paragraph Unique 5 appears more than once; only its "
                              "first appearance is scanned.\n"),
              std::string::npos)
        << run.output;
}

// A suite name of its own lets the corpus tests be selected or left out by a filter, while the
// setup stays that of Pagegen.
class PagegenCorpusTest : public Pagegen {};

TEST_F(PagegenCorpusTest, GeneratesTwoCorpusDocuments) {
    PAGESMITH_REQUIRE_CORPUS();
    const tooltest::ToolRun all =
        run({"--show", "out/Test03.html", "--show", "out/TestFootnote.html", scratch / "ev.desc",
             pagesmithCorpusFile("Test03.mif"), pagesmithCorpusFile("TestFootnote.mif")});
    EXPECT_EQ(all.status, 0);
    const std::string output = withoutTimes(all.output);
    // The comparison starts at all-start, behind the line of Generate All's beginning, and covers
    // the rest of the log without a gap, so an additional message from either document would fail
    // it.
    EXPECT_NE(output.find("0\tall-start\n0\tfile-start 1\n0\tpage-start 1\n"
                          "0\tSuccessfully generated page Test03.html.\n0\tpage-end 1\n"
                          "0\tfile-end 1\n0\tfile-start 2\n0\tpage-start 2\n"
                          "0\tSuccessfully generated page TestFootnote.html.\n0\tpage-end 2\n"
                          "0\tfile-end 2\n0\tall-end\n0\tGenerate All finished at ...\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("--- file out/Test03.html\n[1/2 1/1 next=TestFootnote.html prev=]\n"
                          "--- file out/TestFootnote.html\n[2/2 1/1 next= prev=Test03.html]\n"),
              std::string::npos)
        << output;
}

}  // namespace
