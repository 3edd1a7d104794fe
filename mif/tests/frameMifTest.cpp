// The MIF reader: its value readers, the catalogs and lists it reports, and the reads it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MifReadSupport.h"
#include "passes/framePassEngine.h"

namespace {

using passtest::MifRead;
using passtest::ReadResult;

// The lines between FileToScan and fCleanup: what the statements reported.
std::vector<std::string> hookNames(const ReadResult& read) {
    const auto begin = std::find(read.lines.begin(), read.lines.end(), "FileToScan");
    const auto end = std::find(read.lines.begin(), read.lines.end(), "fCleanup");
    // A read that failed before clean-up has no fCleanup line, so end is then the end of the list
    // and everything after FileToScan is returned. Only a missing FileToScan, or an fCleanup
    // standing before it, gives an empty result; without this check begin + 1 could step past the
    // end of the list.
    if (begin == read.lines.end() || end < begin) {
        return {};
    }
    return {begin + 1, end};
}

// The lines after fCleanup: the catalogs.
std::vector<std::string> catalogs(const ReadResult& read) {
    const auto end = std::find(read.lines.begin(), read.lines.end(), "fCleanup");
    // Without an fCleanup line, end + 1 would point past the end of the list, so that case has to
    // give an empty vector first.
    return end == read.lines.end() ? std::vector<std::string>{}
                                   : std::vector<std::string>(end + 1, read.lines.end());
}

using Lines = std::vector<std::string>;

// The fixture adds nothing to MifRead; it gives the suite its name. The second argument of read
// puts the catalog lines after fCleanup, which is otherwise the last line of a successful read,
// and the third adds a state line after each hook.
class frameMifTest : public MifRead {};

TEST_F(frameMifTest, ValueReaders) {
    struct Case {
        const char* what;
        const char* mif;
        Lines expected;
    };
    // Lengths are divided down to inches: 1.27 cm is 0.5, 3pc is 36 points and so 0.5, and 12,5 pt
    // is 12.5 / 72 = 0.173611. A rectangle is reported when its ShapeRect ends, so an ID that
    // comes after it is too late and the line shows 0. A CState that is empty or unknown gives 0,
    // while a Condition with no CState at all, as in the last case, gives 4. In MIF 7 text \x8e is
    // a Mac Roman code and its closing blank belongs to the escape, which is why it comes out as
    // \xe9.
    const Case cases[] = {
        {"lengths in every unit reach the pass in inches",
         "<MIFFile 7.00>\n<Page <TextRect <ID 1> <ShapeRect 36pt 1.27 cm 3pc 72 point>>"
         "<TextRect <ID 2> <ShapeRect 25.4mm 2.54centimeter 1in 0.5\">>>",
         {"TextRect_ShapeRect\t1\t0.500000\t0.500000\t0.500000\t1.000000",
          "TextRect_ShapeRect\t2\t1.000000\t1.000000\t1.000000\t0.500000"}},
        {"decimal separators , and $ in lengths",
         "<MIFFile 7.00>\n<Page <TextRect <ID 3> <ShapeRect 12,5 pt 1$5in 0 pt 0 pt>>>",
         {"TextRect_ShapeRect\t3\t0.173611\t1.500000\t0.000000\t0.000000"}},
        {"surplus lengths are dropped, the rectangle's own end follows",
         "<MIFFile 7.00>\n<Page <TextRect <ShapeRect 1\" 2\" 3\" 4\" 5\"> <ID 4>>"
         "<TextRect <ID 5> <ShapeRect 1\">>>",
         {"TextRect_ShapeRect\t0\t1.000000\t2.000000\t3.000000\t4.000000",
          "TextRect_ShapeRect\t5\t1.000000\t0.000000\t0.000000\t0.000000"}},
        {"keywords, an empty keyword statement and a word that is none",
         "<MIFFile 7.00>\n<ConditionCatalog <Condition <CTag `A'> <CState CHidden>>"
         "<Condition <CState > <CTag `B'>> <Condition <CState Hidden> <CTag `C'>>>",
         {"Condition_End\tA\t3", "Condition_End\tB\t0", "Condition_End\tC\t0"}},
        {"surplus values of a statement are dropped",
         "<MIFFile 7.00 8.00>\n<ConditionCatalog <Condition <CTag `A' `B'> <CState CHidden CShown>>"
         "<Condition <CState Foo Bar> <CTag `C'>>>\n<Page <TextRect <ID 5 6> <ShapeRect 1\">>>",
         {"Condition_End\tA\t3", "Condition_End\tC\t0",
          "TextRect_ShapeRect\t5\t1.000000\t0.000000\t0.000000\t0.000000"}},
        {"a word that is no keyword reads as keyword 0 and does not end its statement",
         "<MIFFile 7.00>\n<TextFlow <Para <ParaLine <Char Foo>>>>\n"
         "<TblCatalog <TblFormat <TblTag `T'>>>",
         {"ParaLine_Char\t0\t", "ParaLine_End", "Para_End2", "TextFlow_End",
          "TblCatalog_TblTag\tT"}},
        {"strings keep escapes only where they are not decoded",
         "<MIFFile 7.00>\n<XRefFormats <XRefFormat <XRefName `a\\>b\\q'> <XRefDef `\\x8e x'>>"
         "<XRefFormat <XRefName > <XRefDef `'>>>",
         {"XRefFormat_End\ta>b'\t\\xe9x", "XRefFormat_End\t\t"}},
        {"MIF 8 text is UTF-8",
         "<MIFFile 2015>\n<XRefFormats <XRefFormat <XRefName `\xc3\xa9\\x8e '> <XRefDef `d'>>>",
         {"XRefFormat_End\t\\xe9\\xe9\td"}},
        {"a repeated text decodes as it did the first time",
         "<MIFFile 7.00>\n<XRefFormats <XRefFormat <XRefName `\\x8e '>>"
         "<XRefFormat <XRefName `\\x8e '>>>",
         {"XRefFormat_End\t\\xe9\t", "XRefFormat_End\t\\xe9\t"}},
        {"of the document's settings only the one that shows all conditions is reported",
         "<MIFFile 7.00>\n<Document <DFNoteTag `F'> <DShowAllConditions No> <DViewOnly No>>\n"
         "<Document <DShowAllConditions >>\n<ConditionCatalog <Condition <CTag `A'>>>",
         {"Document_DShowAllConditions\t1", "Document_DShowAllConditions\t0",
          "Condition_End\tA\t4"}},
    };
    for (const Case& c : cases) {
        // The variable hides the fixture's method of the same name from its own initializer on, so
        // the call needs this->.
        const ReadResult read = this->read(c.mif);
        // A failed expectation does not end the loop, so the other cases still run; c.what tells
        // which one went wrong.
        EXPECT_TRUE(read.result) << c.what << ": " << read.error;
        EXPECT_EQ(hookNames(read), c.expected) << c.what;
    }
}

TEST_F(frameMifTest, IntegersAndTheMIFEncoding) {
    const ReadResult read = this->read(
        "<MIFFile 7.00>\n<MIFEncoding `Roman\\q'>\n"
        "<Page <PageType BodyPage> <TextRect <ID 99999999999>> <TextRect <ID -7>>>\n"
        "<Page <PageType LeftMasterPage> <TextRect <ID 12>> <TextRect <ID >>>",
        true);
    ASSERT_TRUE(read.result) << read.error;
    // The trace writes a backslash as two, so this encoding still holds its \q undecoded. IDs lose
    // their sign and stop at the largest 32-bit integer: -7 becomes 7 and 99999999999 becomes
    // 2147483647. An empty ID counts as 0. Each list comes out in ascending order, not in the
    // order of the file, and the page type decides which list a rectangle goes to.
    const Lines expected = {"encoding\tRoman\\\\q", "version\t7.000000\tutf8=0",
                            "bodyrects\t7 2147483647", "otherrects\t0 12"};
    EXPECT_EQ(catalogs(read), expected);
}

TEST_F(frameMifTest, TranslateHex) {
    // Digits are taken in pairs, in either case. A last digit without a partner is the high half
    // of its byte, so 41F gives 41 F0, and a character that is no hex digit counts as 0, so g1
    // gives 01.
    const std::pair<std::string, std::string> cases[] = {
        {"41F", std::string("\x41\xF0")}, {"4a", "\x4A"}, {"7e0D", std::string("\x7E\x0D")},
        {"g1", std::string(1, '\x01')},   {"", ""},
    };
    for (const auto& [hex, bytes] : cases) {
        bString text(hex);
        // The text is converted in place: the hex digits go in and the bytes come out in the same
        // string.
        frameMif::TranslateHex(text);
        EXPECT_EQ(std::string(text.view()), bytes) << hex;
    }
}

// A variable's definition as the text it stands for: character-format building blocks go, the
// text between them stays with its escapes for the pass to decode; a FrameMaker building block
// leaves nothing that could stand for it.
TEST(frameMifVariableText, DefinitionsAndTheirText) {
    // A block runs from < to \>, so the lone < in "a < b" is plain text and stays, and an empty
    // block is removed like a named one. One block starting with <$ makes the whole definition
    // fail, even after a block that would simply be dropped.
    const struct {
        const char* definition;
        bool expanded;
        const char* text;
    } cases[] = {
        {"ACME", true, "ACME"},
        {"", true, ""},
        {"<Emphasis\\>ACME<Default \xc2\xb6 Font\\>", true, "ACME"},
        {"<Default \\xa6 Font\\> Gr\\x9a \\xa7 e", true, " Gr\\x9a \\xa7 e"},
        {"a\\>b \\Qc\\q", true, "a\\>b \\Qc\\q"},
        {"a < b", true, "a < b"},
        {"<\\>x", true, "x"},
        {"<$lastpagenum\\>", false, ""},
        {"Page <Emphasis\\><$curpagenum\\>", false, ""},
        {" (Sheet <$tblsheetnum\\> of <$tblsheetcount\\>)", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        // The text starts with a value that no case expects, so a definition that expands to
        // nothing must really overwrite it to pass.
        bString text("unchanged");
        EXPECT_EQ(frameMif::sfVariableText(bString(c.definition), text), c.expanded);
        // After a false result the text is not compared, so these cases set no rule for what it
        // holds then.
        if (c.expanded) {
            EXPECT_EQ(std::string(text.view()), c.text);
        }
    }
}

TEST_F(frameMifTest, ColourAndFormatCatalogs) {
    const ReadResult read = this->read(
        "<MIFFile 7.00>\n"
        "<ColorCatalog <Color <ColorTag `Sky'> <ColorCyan 12,5> <ColorMagenta 0.0>"
        " <ColorYellow 0.0> <ColorBlack 0.0>>>\n"
        "<PgfCatalog <Pgf <PgfTag `Body'> <PgfFIndent 36.0 pt> <PgfLIndent 1.27 cm>"
        " <PgfRIndent 3.0 pc> <PgfSpBefore 12,5 pt>>>\n",
        true);
    ASSERT_TRUE(read.result) << read.error;
    EXPECT_EQ(read.lines.front(), "fSetup");
    EXPECT_EQ(hookNames(read), Lines{});
    // Cyan of 12.5 per cent leaves 255 * 0.875 = 223 of red, which is df, and the two inks at 0
    // leave ff. Margins are in points, so 1.27 cm and 3 pc both become 36. The first-line indent
    // is given relative to the left margin: 36 - 36 = 0.
    const Lines expected = {
        "color\tSky\t#dfffff",
        "pgf\tBody\tmargin-left=36.000000|margin-right=36.000000|margin-top=12.500000|"
        "text-indent=0.000000",
        "encoding\t",
        "version\t7.000000\tutf8=0",
        "bodyrects\t",
        "otherrects\t"};
    EXPECT_EQ(catalogs(read), expected);
}

TEST_F(frameMifTest, FontsTablesElementsAndPages) {
    const ReadResult read = this->read(
        "<MIFFile 7.00>\n"
        "<FontCatalog <Font <FTag `Em'> <FAngle `Italic'> <FSize 12 pt> <FUnderlining "
        "FSingle>>>\n"
        "<PgfCatalog <Pgf <PgfTag `H'> <PgfFont <FTag `'> <FWeight `Bold'>> <PgfAlignment "
        "Center>>>\n"
        "<TblCatalog <TblFormat <TblTag `Grid'> <TblAlignment Right>>>\n"
        "<ElementDefCatalog <ElementDef <EDTag `Sec'> <EDPgfFormat `H'>\n"
        " <EDAttrDefinitions <EDAttrDef <EDAttrName `kind'> <EDAttrDefValues"
        " <EDAttrDefValue `a'> <EDAttrDefValue `b'>>>\n"
        "  <EDAttrDef <EDAttrName `kind'> <EDAttrDefValues <EDAttrDefValue `c'>>>>>>\n"
        "<Page <PageType BodyPage> <TextRect <ID 11> <ShapeRect 1.0\" 1.0\" 6.5\" 9.0\">>>\n"
        "<Document <DFNoteTag `F'>>\n<TextFlow <Para <ParaLine <String `x'>>>>\n"
        "<Tbls <Tbl <TblID 1>>>\n<AFrames <Frame <ID 2>>>\n"
        "<VariableFormats <VariableFormat <VariableName `v'>>>\n"
        "<InitialAutoNums <AutoNumSeries <Series `S'>>>\n",
        true);
    ASSERT_TRUE(read.result) << read.error;
    // The font, paragraph, document, variable and autonumber statements add no line here. The
    // element's two definitions of the attribute kind give one entry with the values of the first,
    // a and b on separate lines; the c of the second is not taken over.
    const Lines expectedHooks = {"TblCatalog_TblTag\tGrid",
                                 "TblCatalog_TblAlignment\t8",
                                 "ElementDef_End\tSec\tkind=a\\nb\tH",
                                 "TextRect_ShapeRect\t11\t1.000000\t1.000000\t6.500000\t9.000000",
                                 "ParaLine_String\tx",
                                 "ParaLine_End",
                                 "Para_End2",
                                 "TextFlow_End",
                                 "Tbl_End",
                                 "Frame_End\t2\t0\t25\t6"};
    EXPECT_EQ(hookNames(read), expectedHooks);
    const Lines lines = catalogs(read);
    // The checks below index the first two lines and count back from the end, so a shorter list
    // has to stop the test here.
    ASSERT_GE(lines.size(), 4u);
    // The paragraph formats come before the fonts, although the file has the font catalog first.
    // rfind with position 0 tests for a prefix, and the properties are looked up one by one so
    // that their order and any others in the line do not matter.
    EXPECT_EQ(lines[0].rfind("pgf\tH\t", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("font-weight=bold"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("text-align=center"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("font\tEm\t", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("font-size=12.000000"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("font-style=italic"), std::string::npos) << lines[1];
    EXPECT_EQ(lines.back(), "otherrects\t");
    EXPECT_EQ(lines[lines.size() - 2], "bodyrects\t11");
}

TEST_F(frameMifTest, EmptyValueStatementsEndOnlyThemselves) {
    const ReadResult read = this->read(
        "<MIFFile 7.00>\n<PgfCatalog <Pgf <PgfAlignment > <PgfTag `X'>>>\n"
        "<XRefFormats <XRefFormat <XRefName `H'> <XRefDef `d'>>>\n"
        "<Page <TextRect <ID 11> <ShapeRect >>>\n<TblCatalog <TblFormat <TblTag `T'>>>\n",
        true);
    ASSERT_TRUE(read.result) << read.error;
    // The statements after each empty one show that nesting is still counted correctly: if an
    // empty PgfAlignment or ShapeRect also closed its parent, the tag X or the catalogs that
    // follow would be lost. An empty rectangle is still reported, with four zeros.
    const Lines expected = {"XRefFormat_End\tH\td",
                            "TextRect_ShapeRect\t11\t0.000000\t0.000000\t0.000000\t0.000000",
                            "TblCatalog_TblTag\tT"};
    EXPECT_EQ(hookNames(read), expected);
    const Lines lines = catalogs(read);
    // Nothing follows the last tab, so the empty alignment has set no property in the format.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pgf\tX\t"), lines.end());
    // This page has no PageType, and its rectangle is listed with those of the pages that are not
    // body pages.
    EXPECT_EQ(lines.back(), "otherrects\t11");
}

TEST_F(frameMifTest, BookComponents) {
    const ReadResult read = this->read(
        "<Book 7.00>\n<MIFEncoding `Roman'>\n<BookComponent <FileName `<c\\>ch1.fm'> <DeriveType "
        "TOC>\n <FileNameSuffix `x'> <DeriveTag `T'> <PgfNumbering Continue>>\n"
        "<BookComponent <FileName `<c\\>ch2.fm'>>\n");
    ASSERT_TRUE(read.result) << read.error;
    // File names keep their escapes; the trace doubles the backslash of \>. The second component
    // has no DeriveType and so gets no line for one, and the suffix, tag and numbering statements
    // are not reported.
    const Lines expected = {"BookComponent_FileName\t<c\\\\>ch1.fm", "BookComponent_DeriveType\t49",
                            "BookComponent_FileName\t<c\\\\>ch2.fm"};
    EXPECT_EQ(hookNames(read), expected);
}

TEST_F(frameMifTest, StateLinesFollowEachHook) {
    const ReadResult read =
        this->read("<MIFFile 8.00>\n<TblCatalog <TblFormat <TblTag `T'>>>\n", false, true);
    ASSERT_TRUE(read.result) << read.error;
    // One hook gives two lines, its own and then the indented state. The utf8 flag is 1 from the
    // version 8.00 alone, where the 7.00 files in the other tests give 0.
    const Lines expected = {
        "TblCatalog_TblTag\tT",
        "  ctx=77\tu=0\ttbl=0\tttag=\tframe=0\ttr=0\tfn=0\tbody=0\tftext=0\tnotes=0\tintable=0"
        "\tpgf=\tscope=\tchar=\telem=\tmtype=\tutf8=1"};
    EXPECT_EQ(hookNames(read), expected);
}

TEST_F(frameMifTest, ReadsThatSucceedWithNothingToReport) {
    const char* const texts[] = {"", "<MIFFile 7.00>", "# only a comment\n<Foo <Bar 1>>\n",
                                 "<MIFFile 7.00>\n<Unknown <PgfCatalog >>\n"};
    for (const char* text : texts) {
        const ReadResult read = this->read(text);
        EXPECT_TRUE(read.result) << text << ": " << read.error;
        EXPECT_EQ(hookNames(read), Lines{}) << text;
        EXPECT_EQ(read.lines.back(), "fCleanup") << text;
    }
    // A file that does not exist reads like an empty one: it succeeds with the same three lines,
    // so the result alone does not tell a caller that the file was absent.
    const ReadResult missing = readFile(file("absent.mif"));
    EXPECT_TRUE(missing.result);
    EXPECT_EQ(missing.lines, (Lines{"fSetup", "FileToScan", "fCleanup"}));
}

TEST_F(frameMifTest, ReadsThatFail) {
    const std::string doc = path("doc.mif");
    struct Case {
        const char* mif;
        std::string error;
    };
    // Lines and columns count from 1. In the last case the two brackets after the file name, at
    // columns 31 and 32, close FileName and BookComponent; Book was closed on its own line, so the
    // one at column 34 has nothing left to close.
    const Case cases[] = {
        {">\n<MIFFile 7.00>\n",
         "The MIF file " + doc + " is damaged: the '>' at line 1, column 1 closes no statement."},
        {"<MIFFile 7.00>\n<PgfCatalog >\n>\n<PgfCatalog <Pgf <PgfTag `X'>>>\n",
         "The MIF file " + doc + " is damaged: the '>' at line 3, column 1 closes no statement."},
        {"<Book 7.00>\n  <BookComponent <FileName `a'>> >\n",
         "The MIF file " + doc + " is damaged: the '>' at line 2, column 34 closes no statement."},
    };
    for (const Case& c : cases) {
        const ReadResult read = this->read(c.mif);
        EXPECT_FALSE(read.result) << c.mif;
        EXPECT_EQ(read.error, c.error);
        // The pass was set up and the scan begun, but a damaged file ends the read before
        // fCleanup, so a pass cannot count on its clean-up being called.
        EXPECT_EQ(std::count(read.lines.begin(), read.lines.end(), "FileToScan"), 1) << c.mif;
        EXPECT_EQ(std::count(read.lines.begin(), read.lines.end(), "fCleanup"), 0) << c.mif;
    }

    // Unlike a missing file, a path that exists but cannot be read as a file is a failure.
    const ReadResult folder = readFile(this->folder());
    EXPECT_FALSE(folder.result);
    EXPECT_EQ(folder.error.rfind("The MIF file " + root + " could not be read: ", 0), 0u)
        << folder.error;

    // A token beyond the limit: the scanner's own words say what happened.
    writeFile("long.mif", "<MIFFile 7.00>\n<MIFEncoding `" + std::string(100 * 1024, 'x') + "'>\n");
    // The last argument is the token limit: the string of 100 KiB is well over the 64 KiB allowed
    // here.
    const ReadResult tooLong = readFile(file("long.mif"), false, false, 64 * 1024);
    EXPECT_FALSE(tooLong.result);
    EXPECT_EQ(tooLong.error.rfind("The MIF file " + path("long.mif") + " could not be read: ", 0),
              0u)
        << tooLong.error;
    // The length is compared with that of the message without any reason in it, so the test asks
    // for some wording but does not fix which.
    EXPECT_GT(tooLong.error.size(),
              ("The MIF file " + path("long.mif") + " could not be read: .").size());
}

// A pass whose set-up or clean-up fails with its own text.
class FailingPass : public passtest::ProbePass {
  public:
    FailingPass(vdtFileSet& project, const bFile& file, bool setup)
        : ProbePass(project, 1, file), mSetup(setup) {}
    bool fSetup() override {
        // The base method runs first so that its line is recorded even when this one then reports
        // failure. The error text is set in both modes; when set-up succeeds, fCleanup replaces it
        // later.
        ProbePass::fSetup();
        mError = "setup failed";
        return !mSetup;
    }
    bool fCleanup() override {
        ProbePass::fCleanup();
        mError = "cleanup failed";
        return false;
    }

  private:
    bool mSetup;
};

TEST_F(frameMifTest, SetupAndCleanupFailuresGiveThePassText) {
    writeFile("doc.mif", "<MIFFile 7.00>\n<TblCatalog <TblFormat <TblTag `T'>>>\n");
    for (const bool setup : {true, false}) {
        FailingPass pass(project, file("doc.mif"), setup);
        frameMif reader(project);
        EXPECT_FALSE(reader.fRunPass(pass));
        EXPECT_EQ(std::string(reader.error.view()), setup ? "setup failed" : "cleanup failed");
        // A failed set-up stops before the file is opened to the pass, leaving only fSetup. A
        // failed clean-up comes after the whole read: fSetup, FileToScan, the table tag and
        // fCleanup.
        EXPECT_EQ(pass.aLines().size(), setup ? 1u : 4u);
    }
}

// Makes trace passes over one file and notes how it was asked.
class PassMaker : public framePassEngine {
  public:
    explicit PassMaker(const bFile& file) : mFile(file) {}
    bool fCreateMifFile(const bFile&, const bFile&, bFile&, bString&) override { return false; }
    bool fSetConditions(vdtFileSet&, const bInt&, bString&) override { return false; }
    bool fSetXRefFormats(vdtFileSet&, const bInt&, bString&) override { return false; }
    std::unique_ptr<framePass> fNewConvertPass(vdtFileSet& project, int index,
                                               bool preConvert) override {
        asked.push_back(std::to_string(index) + (preConvert ? " pre" : " convert"));
        // The caller owns the new pass. It reads mFile whatever index it was asked for, so one
        // document serves both drivers.
        return std::make_unique<frameTracePass>(project, index, mFile);
    }
    std::vector<std::string> asked;

  private:
    bFile mFile;
};

TEST_F(frameMifTest, ConversionDriversRunTheEnginesPass) {
    frameMif reader(project);
    // Without an engine there is no pass to run.
    EXPECT_FALSE(reader.PreConvertMIF(1));
    writeFile("doc.mif", "<MIFFile 7.00>\n");
    PassMaker maker(file("doc.mif"));
    // maker is a local object, so the engine that was there before must be put back before the
    // test ends, or the installed pointer would outlive it. The checks in between are EXPECTs,
    // which do not return early and skip that step.
    framePassEngine* previous = framePassEngine::sfInstall(&maker);
    EXPECT_TRUE(reader.PreConvertMIF(1));
    EXPECT_TRUE(reader.ConvertFinishMIF(2));
    framePassEngine::sfInstall(previous);
    // PreConvertMIF asks for its pass with preConvert set and ConvertFinishMIF without, and each
    // hands its own index on unchanged.
    EXPECT_EQ(maker.asked, (std::vector<std::string>{"1 pre", "2 convert"}));
}

}  // namespace
