// The mifread tool, run as a separate program: its trace with the catalogs and the state, the
// project it makes and removes, and its exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

using tooltest::runTool;

// Each test writes a small MIF document to one path, starts mifread on it as a child process, and
// compares the exit status and the printed lines with literals. The fixture owns that path, whose
// name carries the process id so that test processes running side by side do not overwrite each
// other's input. The input has to be written before the tool starts, except where a missing file
// is the point. The expected statuses are 0 for a pass that succeeds, 1 for a document that fails
// and 2 for wrong arguments.
class MifreadTest : public ::testing::Test {
  protected:
    // A skip raised here keeps the test body from running, so a build without the tool reports
    // skipped tests instead of failed ones. TearDown still runs afterwards, and removing a file
    // that was never written is no error.
    void SetUp() override {
        if (!tooltest::built("mifread")) {
            GTEST_SKIP() << "mifread is not built";
        }
    }
    void TearDown() override { std::filesystem::remove(mInput); }

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool can open it. Opening truncates, so a later call in the same test
    // replaces the earlier document.
    void fInput(const std::string& bytes) { std::ofstream(mInput, std::ios::binary) << bytes; }

    const std::string mInput =
        ::testing::TempDir() + "mifread_" + std::to_string(::getpid()) + ".mif";
};

TEST_F(MifreadTest, TracesWithTheCatalogs) {
    // The cyan value is written with a decimal comma: 12,5 percent leaves 255 * 0.875 = 223 for
    // red, which is df, while green and blue stay ff. The rectangles come as 11 and then 4, to
    // show that the tool lists them in ascending order.
    fInput(
        "<MIFFile 7.00>\n<ColorCatalog <Color <ColorTag `Sky'> <ColorCyan 12,5>>>\n"
        "<Page <PageType BodyPage> <TextRect <ID 11>> <TextRect <ID 4>>>\n");
    const tooltest::ToolRun run = runTool("mifread", {"trace", "--catalogs", mInput});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "fSetup\nFileToScan\nfCleanup\ncolor\tSky\t#dfffff\nencoding\t\n"
              "version\t7.000000\tutf8=0\nbodyrects\t4 11\notherrects\t\nresult\t1\nerror\t\n");
}

TEST_F(MifreadTest, TracesTheState) {
    // A path reaches the pass as MIF holds it, its escape undecoded.
    fInput("<Book 8.00>\n<BookComponent <FileName `ch\\xd2 .fm'>>\n");
    const tooltest::ToolRun run = runTool("mifread", {"trace", "--state", mInput});
    EXPECT_EQ(run.status, 0);
    // The input holds one backslash before xd2 and the trace prints two, because the tool escapes
    // a backslash in its output. The last state field is utf8=1 for this 8.00 book, where the 7.00
    // document above gives utf8=0.
    EXPECT_EQ(run.output,
              "fSetup\nFileToScan\nBookComponent_FileName\tch\\\\xd2 .fm\n"
              "  ctx=147\tu=0\ttbl=0\tttag=\tframe=0\ttr=0\tfn=0\tbody=0\tftext=0\tnotes=0"
              "\tintable=0\tpgf=\tscope=\tchar=\telem=\tmtype=\tutf8=1\n"
              "fCleanup\nresult\t1\nerror\t\n");
}

TEST_F(MifreadTest, FailsAndKeepsTheProjectOnRequest) {
    fInput("<MIFFile 7.00>\n>\n");
    const std::string errors = mInput + ".err";
    // The command is one line of shell text here, so the path goes through shellWord to stay a
    // single word. Standard error gets a file of its own, because the path of the kept project is
    // read from there.
    const tooltest::ToolRun run = tooltest::runLine(
        "mifread trace --keep --langpref en " + tooltest::shellWord(mInput), errors);
    std::filesystem::remove(errors);
    EXPECT_EQ(run.status, 1);
    // The message names the document by its absolute path, so the expected text needs the same
    // form even when the temporary folder is given as a relative one.
    const std::string absolute = std::filesystem::absolute(mInput).string();
    EXPECT_NE(run.output.find("result\t0\nerror\tThe MIF file " + absolute +
                              " is damaged: the '>' at line 2, column 1 closes no statement.\n"),
              std::string::npos)
        << run.output;
    // The kept project and its folders.
    ASSERT_FALSE(run.error.empty());
    // The first line on standard error is the kept project's path. The assertion before it stops
    // the test when nothing was printed, since front() needs at least one line and the checks
    // below would otherwise look at the wrong folders.
    const std::string kept = tooltest::splitLines(run.error).front();
    EXPECT_TRUE(std::filesystem::is_directory(kept + "/out/images"));
    EXPECT_TRUE(std::filesystem::is_directory(kept + "/tmp"));
    // With --keep the tool leaves the project behind, so the test removes it, and only after the
    // folder checks.
    std::filesystem::remove_all(kept);
}

// A document with content on body, master and reference pages, tables inside tables, anchored
// frames with an imported graphic and with text, markers, conditions, a cross-reference and a
// paragraph Unique met twice.
constexpr const char* kScanDocument = R"(<MIFFile 7.00>
<ConditionCatalog <Condition <CTag `Comment'> <CState CHidden>> <Condition <CTag `Print'>
 <CState CShown>>>
<PgfCatalog <Pgf <PgfTag `Body'>> <Pgf <PgfTag `Cell'>>>
<FontCatalog <Font <FTag `Emphasis'> <FFamily `Helvetica'>>>
<XRefFormats <XRefFormat <XRefName `Page'> <XRefDef `p'>> <XRefFormat <XRefName `Unused'>
 <XRefDef `u'>>>
<Tbls
 <Tbl <TblID 1> <TblTag `Format A'> <Unique 101> <TblBody <Row <Cell <CellContent <Para
  <Unique 20> <PgfTag `Cell'> <ParaLine <String `c'> <ATbl 2>>>>>>>>
 <Tbl <TblID 2> <TblTag `Inner'> <Unique 102> <TblBody <Row <Cell <CellContent <Para
  <Unique 21> <PgfTag `Cell'> <ParaLine <String `i'>>>>>>>>
 <Tbl <TblID 3> <TblTag `RefTable'> <Unique 103>>
>
<AFrames
 <Frame <ID 5> <Unique 500> <ImportObject <ImportObFileDI `<c\>pic.gif'>>>
 <Frame <ID 6> <Unique 600> <TextRect <ID 20> <ShapeRect 0.5" 0.5" 2.0" 1.0">>>
 <Frame <ID 7> <Unique 700>>
>
<Page <PageType LeftMasterPage> <TextRect <ID 10>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<Page <PageType ReferencePage> <TextRect <ID 13>>>
<TextFlow
 <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <String `a'> <ATbl 1> <AFrame 5>
  <AFrame 6> <Marker <MType 8> <MText `newlink intro'> <Unique 90>>
  <Conditional <InCondition `Comment'> <InCondition `Draft'>> <Font <FTag `Emphasis'>>
  <String `b'> <XRef <XRefName `Page'> <XRefSrcText `31415: Heading'> <XRefSrcFile `'>
  <Unique 91>>>>
 <Para <Unique 2> <PgfTag `Body'> <ParaLine <String `c'>>>
 <Para <Unique 2> <PgfTag `Body'> <ParaLine <String `dup'>>>
>
<TextFlow <Para <Unique 3> <PgfTag `MasterOnly'> <ParaLine <TextRectID 10> <AFrame 7>>>>
<TextFlow <Para <Unique 4> <PgfTag `RefOnly'> <ParaLine <TextRectID 13> <ATbl 3>>>>
<TextFlow <Para <Unique 5> <PgfTag `InFrame'> <ParaLine <TextRectID 20> <String `f'>>>>
)";

// Only what the body flow reaches counts as used. RefTable and frame 700 hang on reference and
// master pages, so they show up in TableTags, FrameUniques and the anchor tables but not in
// UsedTableUniques or UsedFrameNames. The catalog entries Print and Unused, which no text uses,
// are not listed.
TEST_F(MifreadTest, ScansADocument) {
    fInput(kScanDocument);
    // Table 2 sits in a cell of table 1, inside paragraph 20. That gives TableAnchors 2 to 20,
    // TableParas 20 to 1 and Containers T2 to T1, while BodyTables holds table 1 alone.
    const tooltest::ToolRun run = runTool("mifread", {"scan", mInput});
    // The repeated Unique is logged but does not fail the scan. Its second paragraph is left out,
    // so ParaCounts has Body twice and not three times.
    EXPECT_EQ(run.status, 0);
    const std::string file = std::filesystem::absolute(mInput).string();
    // Paragraph 1 holds several link targets: 0 intro from the marker's newlink text, 1 90 from
    // the marker's Unique, 2 1 from its own and 3 91 from the cross-reference. Paragraph 5 lies in
    // the text rectangle of frame 6, so its target 2 5 is registered at paragraph 1, where the
    // frame is anchored. The table paragraphs 20 and 21 are registered at themselves.
    EXPECT_EQ(run.output,
              "engine\tCreateMifFile\t" + file +
                  "\n"
                  "result\t1\nerror\t\n"
                  "log\t2\t" +
                  file +
                  ": the paragraph Unique 2 appears more than once; only its first appearance "
                  "is scanned.\n"
                  "Paragraphs\tBody\nParagraphs\tCell\n"
                  "Characters\tEmphasis\n"
                  "Markers\tX-Ref Goto File&Tag\n"
                  "Tables\tFormat A\nTables\tInner\n"
                  "Fonts\tHelvetica\nFonts\tTimes\n"
                  "Conditions\tComment\t0\nConditions\tDraft\t0\n"
                  "XRefFormats\tPage\tp\n"
                  "AnchoredFrames\t500\tfacets=\tfiles=<P>/tmp/pic.gif\tcallouts=0\n"
                  "AnchoredFrames\t600\tfacets=\tfiles=\tcallouts=1\n"
                  "ParaCounts\tBody\nParaCounts\tBody\n"
                  "UsedFrameNames\t500\nUsedFrameNames\t600\n"
                  "UsedTableUniques\t101\nUsedTableUniques\t102\n"
                  "TableTags\t1\tFormat A\nTableTags\t2\tInner\nTableTags\t3\tRefTable\n"
                  "FrameUniques\t5\t500\nFrameUniques\t6\t600\nFrameUniques\t7\t700\n"
                  "PlacedFrameAnchors\t5\t1\nPlacedFrameAnchors\t6\t1\n"
                  "BodyLinkTargets\t0 intro\t1\nBodyLinkTargets\t1 90\t1\n"
                  "BodyLinkTargets\t2 1\t1\nBodyLinkTargets\t2 2\t2\nBodyLinkTargets\t3 91\t1\n"
                  "FrameLinkTargets\t6\t2 5\t5\n"
                  "TableLinkTargets\t1\t2 20\t20\nTableLinkTargets\t2\t2 21\t21\n"
                  "FrameTextRects\t6\t20\n"
                  "TextRectGeometry\t20\t0.500000\t0.500000\t2.000000\t1.000000\n"
                  "BodyParaOrder\t1\nBodyParaOrder\t2\n"
                  "BodyParaScopes\t1\tBody\nBodyParaScopes\t2\tBody\n"
                  "FrameParas\t5\t6\n"
                  "TableParas\t20\t1\nTableParas\t21\t2\n"
                  "FrameAnchors\t5\t1\nFrameAnchors\t6\t1\nFrameAnchors\t7\t3\n"
                  "TableAnchors\t1\t1\nTableAnchors\t2\t20\nTableAnchors\t3\t4\n"
                  "ParaPages\t1\t0\nParaPages\t2\t0\n"
                  "BodyFrames\t5\nBodyFrames\t6\n"
                  "BodyTables\t1\n"
                  "Containers\tT2\tT1\n"
                  "Registered\t0 \t1\t0\nRegistered\t0 firstpage\t1\t0\n"
                  "Registered\t0 intro\t1\t0\nRegistered\t0 lastpage\t2\t0\n"
                  "Registered\t1 90\t1\t0\nRegistered\t2 1\t1\t0\nRegistered\t2 2\t2\t0\n"
                  "Registered\t2 20\t20\t0\nRegistered\t2 21\t21\t0\nRegistered\t2 5\t1\t0\n"
                  "Registered\t3 91\t1\t0\n");
}

TEST_F(MifreadTest, ScansElementTargetsAndFootnoteReferences) {
    std::string document = kScanDocument;
    // The 12 is the length of the searched string statement, which the replacement puts back after
    // the new element. If the shared document loses that text, find gives npos and replace throws,
    // so the test cannot pass on an unedited document.
    document.replace(document.find("<String `a'>"), 12,
                     "<ElementBegin <ETag `Sect'> <Attributes <Attribute <AttrName `uid'> "
                     "<AttrValue `x7'>>>> <String `a'> <FNote 4>");
    document.replace(document.find("<TextFlow\n"), 10,
                     "<TextFlow <Notes <FNote <ID 4> <Para <Unique 40> <PgfTag `Note'>>>>\n");
    fInput(document);
    const tooltest::ToolRun run = runTool("mifread", {"scan", "--elements", mInput});
    EXPECT_EQ(run.status, 0);
    // The line breaks at both ends make each entry match whole lines. The marker entry also
    // requires its two lines to be neighbours.
    for (const char* line :
         {"\nBodyLinkTargets\t4 x7\t1\n", "\nMarkers\tFootnote\nMarkers\tFootnote Number\n",
          "\nFNoteRefParas\t4\t1\n", "\nParagraphs\tNote\n", "\nBodyParaScopes\t1\tSect\n"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
    }
}

// An imported graphic's name is read from the MIF's own bytes: from MIF 8 on they are the UTF-8
// of the file's name in every locale and language, the display's encoding never in between; an
// older file's FrameRoman name ("\x8a " is a-umlaut) becomes the locale's codeset.
TEST_F(MifreadTest, ScanNamesAnImportedGraphicByTheMIFsBytes) {
    struct Case {
        const char* version;
        // The 9.00 and 2019 rows hold raw UTF-8 bytes, while the 7.00 rows hold the MIF escape as
        // text: a backslash, x8a and a closing space.
        const char* name;
        const char* locale;
        const char* langpref;
        // This is the tool's printed form, in which a byte outside ASCII appears as a backslash,
        // an x and two hex digits.
        const char* expected;
    };
    // The name in the 2019 row is split into two literals because a hex escape takes every hex
    // digit that follows, and the 1 would become part of it.
    const Case cases[] = {
        {"9.00", "Bild-\xc3\xa4.gif", "C.UTF-8", "system", "Bild-\\xc3\\xa4.gif"},
        {"9.00", "Bild-\xc3\xa4.gif", "de_DE.ISO-8859-1", "system", "Bild-\\xc3\\xa4.gif"},
        {"9.00", "Bild-\xc3\xa4.gif", "ja_JP.EUC-JP", "system", "Bild-\\xc3\\xa4.gif"},
        {"9.00", "Bild-\xc3\xa4.gif", "C.UTF-8", "ja", "Bild-\\xc3\\xa4.gif"},
        {"2019",
         "\xe7\xab\xa0"
         "1.gif",
         "de_DE.ISO-8859-1", "en", "\\xe7\\xab\\xa01.gif"},
        {"7.00", "Bild-\\x8a .gif", "C.UTF-8", "system", "Bild-\\xc3\\xa4.gif"},
        {"7.00", "Bild-\\x8a .gif", "de_DE.ISO-8859-1", "system", "Bild-\\xe4.gif"},
    };
    for (const Case& c : cases) {
        // The frame has to be anchored in text on a body page, since an unplaced frame gets no
        // AnchoredFrames line to look at.
        fInput(std::string("<MIFFile ") + c.version +
               ">\n<AFrames <Frame <ID 5> <Unique 500> <ImportObject <ImportObFileDI `<c\\>" +
               c.name +
               "'>>>>\n<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
               "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> "
               "<String `a'> <AFrame 5>>>>\n");
        const tooltest::ToolRun run = runTool("mifread", {"scan", "--langpref", c.langpref, mInput},
                                              std::string("LC_ALL=") + c.locale);
        const std::string where = std::string(c.version) + " " + c.locale + " " + c.langpref;
        EXPECT_EQ(run.status, 0) << where;
        // The closing tab ends the field, so a name with extra bytes after the expected one does
        // not match.
        EXPECT_NE(run.output.find("\tfiles=<P>/tmp/" + std::string(c.expected) + "\t"),
                  std::string::npos)
            << where << "\n"
            << run.output;
    }
}

TEST_F(MifreadTest, ScanFailsWithoutTheDocument) {
    // No input is written here. A missing document is a failed run with status 1 and a printed
    // result, not a usage error.
    const tooltest::ToolRun run = runTool("mifread", {"scan", mInput + ".missing"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("result\t0\nerror\tThe document could not be copied.\n"),
              std::string::npos)
        << run.output;
}

TEST_F(MifreadTest, UsageErrors) {
    fInput("<MIFFile 7.00>\n");
    // In order: no document, two documents, an abort position that is not a number, no document
    // for scan, and an option that trace takes but scan does not. The input file exists, so a
    // missing document cannot be the cause of a failure.
    const std::vector<std::vector<std::string>> cases = {{"trace"},
                                                         {"trace", mInput, mInput},
                                                         {"trace", "--abort-at", "x", mInput},
                                                         {"scan"},
                                                         {"scan", "--state", mInput}};
    for (const auto& arguments : cases) {
        EXPECT_EQ(runTool("mifread", arguments).status, 2) << ::testing::PrintToString(arguments);
    }
}

}  // namespace
