// The reader's statement parsers for text flows, tables, anchored frames and elements: what
// each reports, in which order, and how a cancelled read ends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MifReadSupport.h"

namespace {

using Lines = std::vector<std::string>;
using passtest::ReadResult;

// The lines between FileToScan and fCleanup (or to the end when fCleanup is missing).
Lines hooks(const ReadResult& read) {
    const auto begin = std::find(read.lines.begin(), read.lines.end(), "FileToScan");
    const auto end = std::find(read.lines.begin(), read.lines.end(), "fCleanup");
    // Without a FileToScan line, or with fCleanup in front of it, there is nothing to return.
    // Otherwise the FileToScan line itself is left out.
    if (begin == read.lines.end() || end < begin) {
        return {};
    }
    return {begin + 1, end};
}

// The application object that reports an abort from its `abortAt`-th fUpdateAbort on.
class AbortingApp : public passtest::ReadApp {
  public:
    // With abortAt at 0 nothing is counted and no abort is reported. With abortAt at 3 the first
    // two calls return false, and the third and all later ones return true.
    bool fUpdateAbort() override { return abortAt > 0 && ++calls >= abortAt; }
    unsigned long abortAt = 0;
    unsigned long calls = 0;
};

// The tests compare the trace of calls that a read makes, one line for each, with the values
// separated by tabs.
class frameMifStatementsTest : public passtest::MifRead {
  protected:
    // A read of `body` after the MIFFile statement.
    ReadResult readBody(const std::string& body, bool state = false) {
        // With `state` each reported line is followed by an indented one that shows the reader's
        // state at that point. Tests that set it have to skip those lines or look into them.
        return read("<MIFFile 7.00>\n" + body, false, state);
    }
};

// Shared by the plain read and the cancelled one. Its four paragraphs hold text and a frame, a
// frame alone, text alone, and a cross-reference, so a change here alters the expected lines of
// both tests.
const char* const kTextFlow = R"(<TextFlow <TFTag `A'>
 <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 9> <String `one'> <AFrame 5>>>
 <Para <Unique 2> <PgfTag `Body'> <ParaLine <AFrame 6>>>
 <Para <Unique 3> <PgfTag `Body'> <ParaLine <String `three'>>>
 <Para <Unique 4> <PgfTag `Body'> <ParaLine <String `four'> <Unconditional> <XRef
   <XRefSrcFile `a.fm'> <XRefName `Fig'> <XRefSrcText `12: x'> <Unique 7>> <String `x'>
   <XRefEnd >>>
>
)";

TEST_F(frameMifStatementsTest, TextFlowsReportTheirParagraphsAndLines) {
    const ReadResult read = readBody(kTextFlow);
    // TFTag, PgfTag and TextRectID give no lines of their own. The cross-reference is reported
    // with its name first, then its source text and its file, although the file comes first in the
    // input.
    const Lines expected = {"Para_Unique2\t1",
                            "ParaLine_String\tone",
                            "ParaLine_AFrame\t5",
                            "ParaLine_End",
                            "Para_End2",
                            "Para_Unique2\t2",
                            "ParaLine_AFrame\t6",
                            "ParaLine_End",
                            "Para_End2",
                            "Para_Unique2\t3",
                            "ParaLine_String\tthree",
                            "ParaLine_End",
                            "Para_End2",
                            "Para_Unique2\t4",
                            "ParaLine_String\tfour",
                            "Unconditional",
                            "XRef_XRefName\tFig",
                            "XRef_XRefSrcText\t12: x",
                            "XRef_XRefSrcFile\ta.fm",
                            "XRef_End",
                            "ParaLine_String\tx",
                            "XRefEnd",
                            "ParaLine_End",
                            "Para_End2",
                            "TextFlow_End"};
    EXPECT_EQ(hooks(read), expected);
    EXPECT_TRUE(read.result) << read.error;
}

TEST_F(frameMifStatementsTest, ACancelEndsEveryOpenStatementAndFailsTheRead) {
    // The third paragraph's check sees the abort: it is not read, but it ends as an empty
    // paragraph does, the text flow ends, and nothing after it is read.
    AbortingApp aborting;
    // The reader makes one check for each paragraph here, so the first two are read in full and
    // the third is stopped.
    aborting.abortAt = 3;
    // The table after the flow is there to show up in the trace if the reader went on after the
    // cancel.
    const ReadResult read =
        readBody(std::string(kTextFlow) + "<Tbls <Tbl <TblID 1> <Unique 5>>>\n");
    // The two Para_End2 lines in a row end paragraph 2 and the unread paragraph 3, which has no
    // Para_Unique2 before its end.
    const Lines expected = {"Para_Unique2\t1",    "ParaLine_String\tone",
                            "ParaLine_AFrame\t5", "ParaLine_End",
                            "Para_End2",          "Para_Unique2\t2",
                            "ParaLine_AFrame\t6", "ParaLine_End",
                            "Para_End2",          "Para_End2",
                            "TextFlow_End"};
    // Compared up to the last line instead of through hooks(), which would stop at fCleanup. This
    // way the test also shows that a cancelled read reports no cleanup.
    const auto begin = std::find(read.lines.begin(), read.lines.end(), "FileToScan");
    ASSERT_NE(begin, read.lines.end());
    EXPECT_EQ(Lines(begin + 1, read.lines.end()), expected);
    EXPECT_FALSE(read.result);
    EXPECT_EQ(read.error, "User cancelled last operation.");
}

TEST_F(frameMifStatementsTest, TablesReportRowsCellsAndTheirElements) {
    // The heading row has no elements, while the body and its row each open one. This tells apart
    // the groups that must report an element's end from those that must not.
    const ReadResult read = readBody(R"(<Tbls
 <Tbl <TblID 1> <TblTag `Format A'> <TblFormat <TblAlignment Center>> <TblNumColumns 2>
  <TblColumnWidth 1.0">
  <TblH <Row <Cell <CellContent <Para <Unique 10> <ParaLine <String `h'>>>>>>>
  <TblBody <Element <ETag `TBody'>> <Row <Element <ETag `R'>> <Cell <CellColumns 2>
   <CellContent <Para <Unique 11> <ParaLine <ATbl 2>>>>>>>
  <Unique 100>
 >
>
)");
    // CellContent_End gives the cell's columns and then its rows, so CellColumns 2 shows as 2 and
    // 1. The row's element opens after Row_Begin and closes before Row_End, with 90; the body's
    // element encloses the whole row and closes with 88. TblID and TblNumColumns are not reported.
    const Lines expected = {"Tbl_TblTag2",
                            "Tbl_TblAlignment\t7",
                            "Tbl_TblColumnWidth\t1.000000",
                            "Row_Begin",
                            "CellContent_Begin",
                            "Para_Unique2\t10",
                            "ParaLine_String\th",
                            "ParaLine_End",
                            "Para_End2",
                            "CellContent_End\t1\t1",
                            "Row_End",
                            "ElementBegin_End",
                            "Row_Begin",
                            "ElementBegin_End",
                            "CellContent_Begin",
                            "Para_Unique2\t11",
                            "ParaLine_ATbl1\t2",
                            "ParaLine_End",
                            "Para_End2",
                            "CellContent_End\t2\t1",
                            "ElementEnd_Begin\t90",
                            "Row_End",
                            "ElementEnd_Begin\t88",
                            "Tbl_Unique",
                            "Tbl_End"};
    EXPECT_EQ(hooks(read), expected);
    EXPECT_TRUE(read.result) << read.error;
}

TEST_F(frameMifStatementsTest, ATagInTheTablesOwnFormatIsTheTablesTag) {
    // Without it the table would keep the tag of the table read before it.
    const ReadResult read = readBody(
        "<Tbls <Tbl <TblID 3> <TblTag `Other'> <Unique 8>>\n"
        " <Tbl <TblID 4> <TblFormat <TblTag `Mapping Table'> <TblAlignment Right>> <Unique 9>>>\n",
        true);
    const Lines lines = hooks(read);
    // The search runs from the back and so finds the second table's line. On a reverse iterator,
    // unique - 1 is the line that follows it in the trace, which is its state line.
    const auto unique = std::find(lines.rbegin(), lines.rend(), "Tbl_Unique");
    ASSERT_NE(unique, lines.rend());
    EXPECT_NE((unique - 1)->find("\tttag=Mapping Table\t"), std::string::npos) << *(unique - 1);
    // The second table makes four reports, and each has a state line after it: eight lines in all.
    // The reports are therefore at the even positions.
    const Lines second(lines.end() - 8, lines.end());
    EXPECT_EQ(second[0], "Tbl_TblTag2");
    EXPECT_EQ(second[2], "Tbl_TblAlignment\t8");
}

TEST_F(frameMifStatementsTest, FramesReportImportsFacetsAndTextRects) {
    takeFacets = true;
    // A line with = names a facet and one with & carries its data. Text between a pair of \x marks
    // is hexadecimal: 41 gives A, and the single F left over is filled up with a zero to the byte
    // f0. After the second mark, AB is plain text again.
    const ReadResult read = readBody(R"(<AFrames
 <Frame <ID 5> <Unique 500> <ImportObject <ImportObFileDI `<c\>pic.gif'> <BitMapDpi 72>
=SVG
&\x
&41F
&\x
&AB
=GIF
&%v
&GIF\x0A\x
=EndInset
 >>
 <Frame <ID 6> <FrameType Inline> <TextRect <ID 20> <ShapeRect 0.5" 0.5" 2.0" 1.0">>
  <PolyLine <Pen 0>> <ObjectAttribute <Tag `k'> <Value `v'>>>
 <Frame <ID 7> <ImportObject <ImportObFile `a.eps'>
=EPSI
&%!PS
&\x41\x
=EndInset
 > <Unique 701>>
>
)");
    // Reports follow the order of the input. Frame 5 has its Unique before the import, so the
    // import's line can carry 500; frame 7 has it after the facet, so its import carries the frame
    // ID only. Inline shows as 24 in Frame_End, and frames without a type show 25. The %v line
    // gives no data, whereas %!PS is data.
    const Lines expected = {
        "Frame_Unique\t5\t500", "ImportObject_ImportObFileDI\t<c\\\\>pic.gif\t5\t500",
        "ImportObject_BitMapDpi\t5\t72", "ImportImageDump_Begin", "ImportImageDump_Data\t",
        "ImportImageDump_Data\tA\\xf0", "ImportImageDump_Data\t", "ImportImageDump_Data\tAB",
        "ImportImageDump_Data\t", "ImportImageDump_End",
        // The next facet ends the SVG facet's bytes and begins its own.
        "ImportFacetDump_Begin\tGIF", "ImportFacetDump_Data\tGIF", "ImportFacetDump_Data\t",
        "ImportFacetDump_Data\t\\n", "ImportFacetDump_Data\t", "ImportFacetDump_Data\t",
        "ImportFacetDump_End", "Frame_End\t5\t0\t25\t6",
        "TextRect_ShapeRect\t20\t0.500000\t0.500000\t2.000000\t1.000000",
        "ObjectAttribute_End\tk\tv", "Frame_End\t6\t1\t24\t6",
        "ImportObject_ImportObFile\ta.eps\t7", "ImportFacetDump_Begin\tEPSI",
        "ImportFacetDump_Data\t%!PS", "ImportFacetDump_Data\t", "ImportFacetDump_Data\tA",
        "ImportFacetDump_Data\t", "ImportFacetDump_Data\t", "ImportFacetDump_End",
        "Frame_Unique\t7\t701", "Frame_End\t7\t0\t25\t6"};
    EXPECT_EQ(hooks(read), expected);
    EXPECT_TRUE(read.result) << read.error;
}

TEST_F(frameMifStatementsTest, AFacetCutOffByTheEndOfInputEndsNoDump) {
    // What was decoded is incomplete: a pass must not take it for a whole image.
    const ReadResult read = readBody(R"(<AFrames
 <Frame <ID 5> <Unique 500> <ImportObject
=SVG
&<svg>
&more)");
    const Lines lines = hooks(read);
    // The begin line has to be there, or the missing end line would prove nothing about the facet.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ImportImageDump_Begin"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "ImportImageDump_End"), lines.end());
    EXPECT_FALSE(read.result);
}

TEST_F(frameMifStatementsTest, ParagraphLinesReportElementsConditionsMarkersAndRubi) {
    // The ID attribute is given twice, and the text includes a pair of rubi strings, so the test
    // covers repeated values as well as strings that belong to an enclosing statement.
    const ReadResult read = readBody(R"(<TextFlow <Para <Unique 1> <PgfTag `Body'>
 <ParaLine <ElementBegin <ETag `Sec'> <Attributes <Attribute <AttrName `ID'> <AttrValue `s1'>>
   <Attribute <AttrName `ID'> <AttrValue `s2'>>> <Unique 9>>
  <Conditional <InCondition `Draft'> <InCondition `Print'>> <String `a'> <Unconditional >
  <Marker <MType 8> <MText `newlink intro'> <Unique 77>>
  <RubiCompositeBegin > <String `kanji'> <RubiTextBegin > <String `kana'> <RubiTextEnd >
  <RubiCompositeEnd >
  <Char HardReturn> <ElementEnd `Sec'>>>
>
)",
                                     true);
    const Lines all = hooks(read);
    Lines lines;
    std::string afterMarker;
    std::string afterChar;
    // The loop stops one line early so that all[i + 1] exists. Nothing is lost, because the last
    // line is a state line, which would be skipped anyway.
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        const std::string& line = all[i];
        if (line.rfind("  ", 0) == 0) {
            continue;
        }
        lines.push_back(line);
        // The line after a report holds the state at that moment. It is kept for the marker and
        // the character, whose own lines do not show the marker type or the open element.
        if (line == "Marker_End") {
            afterMarker = all[i + 1];
        } else if (line.rfind("ParaLine_Char", 0) == 0) {
            afterChar = all[i + 1];
        }
    }
    // Both values of the repeated attribute are reported, in order. The two conditions arrive as
    // one value joined with a bar, and the two rubi strings come with RubiComposite_End instead of
    // as ParaLine_String lines.
    const Lines expected = {"Para_Unique2\t1",
                            "Element_Attribute\tID\ts1",
                            "Element_Attribute\tID\ts2",
                            "Element_Unique\t9",
                            "ElementBegin_End",
                            "Conditional_End\tDraft|Print",
                            "ParaLine_String\ta",
                            "Unconditional",
                            "Marker_End",
                            "RubiComposite_End\tkanji\tkana",
                            "ParaLine_Char\t72\tHardReturn",
                            "ElementEnd_Begin\t39",
                            "ParaLine_End",
                            "Para_End2",
                            "TextFlow_End"};
    EXPECT_EQ(lines, expected);
    // MType 8 has been turned into a name by the time the marker ends.
    EXPECT_NE(afterMarker.find("\tmtype=Hyper Tag\t"), std::string::npos) << afterMarker;
    // ElementEnd comes after the Char, so the element Sec must still be open here.
    EXPECT_NE(afterChar.find("\telem=Sec\t"), std::string::npos) << afterChar;
    EXPECT_TRUE(read.result) << read.error;
}

// A variable reaches the pass as the String its catalog definition stands for; one FrameMaker
// must fill in, one the catalog lacks and one defined only after the text are reported
// unexpanded. The first definition of a name stands.
TEST_F(frameMifStatementsTest, VariablesBecomeTheirTextOrAreReportedUnexpanded) {
    // The definition of Co wraps its text in two building blocks that change the font; they drop
    // out and ACME remains. Pages is defined by a $ building block, Nobody has no definition, and
    // Late is defined below the flow that uses it.
    const ReadResult read = readBody(R"(<VariableFormats
 <VariableFormat <VariableName `Co'> <VariableDef `<Emphasis\>ACME<Default Font\>'>>
 <VariableFormat <VariableName `Pages'> <VariableDef `<$lastpagenum\>'>>
 <VariableFormat <VariableName `Co'> <VariableDef `Other'>>
>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <String `by '>
 <Variable <VariableName `Co'> <Unique 5>> <Variable <VariableName `Pages'>>
 <Variable <VariableName `Nobody'>> <Variable <VariableName `Late'>>>>>
<VariableFormats <VariableFormat <VariableName `Late'> <VariableDef `late'>>>
)");
    // An unexpanded variable is reported by its name, not by its definition. ACME and not Other
    // shows that the second Co was ignored, and the XRef-like Unique inside the Variable gives no
    // line.
    const Lines expected = {"Para_Unique2\t1",
                            "ParaLine_String\tby ",
                            "ParaLine_String\tACME",
                            "Variable_Unexpanded\tPages",
                            "Variable_Unexpanded\tNobody",
                            "Variable_Unexpanded\tLate",
                            "ParaLine_End",
                            "Para_End2",
                            "TextFlow_End"};
    EXPECT_EQ(hooks(read), expected);
    EXPECT_TRUE(read.result) << read.error;
}

TEST_F(frameMifStatementsTest, FootnotesTitlesAndFormatsInParagraphs) {
    // The first Element of a footnote, title, row group or cell opens its element and a later
    // one is ignored; each closes with its own statement's token.
    const ReadResult read = readBody(R"(<TextFlow
 <Notes <FNote <ID 3> <Element <ETag `Fn'>> <Element <ETag `Ignored'>>
   <Para <Unique 20> <ParaLine <String `note'>>>>>
 <Para <Unique 21> <Pgf <PgfTag `Head'> <PgfFIndent 36 pt>> <PgfNumString `1.'>
  <ParaLine <Font <FTag `Emphasis'> <FWeight `Bold'>> <String `a'> <FNote 3>
   <Variable <VariableName `v'>>>>
>
<Tbls <Tbl <TblID 2> <TblTitle <Element <ETag `Title'>> <TblTitleContent
  <Para <ParaLine <String `t'>>>>>
 <TblF <Element <ETag `Foot'>> <Row <Cell <Element <ETag `C'>> <CellRows 2> <CellContent >>>>>>
)",
                                     true);
    const Lines all = hooks(read);
    Lines lines;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].rfind("  ", 0) == 0) {
            continue;
        }
        lines.push_back(all[i]);
        // This loop runs to the last line, so the bound is checked before all[i + 1] is read.
        if (all[i] == "Para_PgfNumString\t1." && i + 1 < all.size()) {
            // The paragraph's own Pgf named its format as it was read.
            EXPECT_NE(all[i + 1].find("\tpgf=Head\t"), std::string::npos) << all[i + 1];
        }
    }
    // The second Element of the footnote adds no ElementBegin_End. The ends carry 34 for the
    // footnote, 85 for the title, 91 for the cell and 89 for the footing group. A paragraph
    // without a Unique has no Para_Unique2 but still ends with Para_End2, and CellRows 2 shows as
    // the second number of CellContent_End.
    const Lines expected = {"Notes_Begin2",
                            "FNote_Begin\t3",
                            "ElementBegin_End",
                            "Para_Unique2\t20",
                            "ParaLine_String\tnote",
                            "ParaLine_End",
                            "Para_End2",
                            "ElementEnd_Begin\t34",
                            "FNote_End",
                            "Para_Unique2\t21",
                            "Para_PgfNumString\t1.",
                            "Font_End2",
                            "ParaLine_String\ta",
                            "ParaLine_FNote\t3",
                            "Variable_Unexpanded\tv",
                            "ParaLine_End",
                            "Para_End2",
                            "TextFlow_End",
                            "ElementBegin_End",
                            "TblTitleContent_Begin",
                            "ParaLine_String\tt",
                            "ParaLine_End",
                            "Para_End2",
                            "TblTitleContent_End",
                            "ElementEnd_Begin\t85",
                            "ElementBegin_End",
                            "Row_Begin",
                            "ElementBegin_End",
                            "CellContent_Begin",
                            "CellContent_End\t1\t2",
                            "ElementEnd_Begin\t91",
                            "Row_End",
                            "ElementEnd_Begin\t89",
                            "Tbl_End"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(read.result) << read.error;
}

TEST_F(frameMifStatementsTest, ParagraphFlagsAndCellDefaults) {
    // The values expected from the reader's two paragraph flags once the body has been read.
    struct Case {
        const char* body;
        bool empty;
        bool holdsFrame;
    };
    // A frame alone leaves the paragraph empty but sets holdsFrame, so the two flags have to be
    // read together to find a paragraph with nothing in it. Text or a marker makes it non-empty; a
    // TextRectID or an Unconditional does not.
    const Case cases[] = {
        {"<TextFlow <Para <ParaLine <AFrame 3>>>>", true, true},
        {"<TextFlow <Para <ParaLine <String `x'> <AFrame 3>>>>", false, true},
        {"<TextFlow <Para <ParaLine <Marker <MType 2>>>>>", false, false},
        {"<TextFlow <Para <ParaLine <TextRectID 4> <Unconditional >>>>", true, false},
    };
    for (const Case& c : cases) {
        writeFile("doc.mif", std::string("<MIFFile 7.00>\n") + c.body + "\n");
        // The flags are read from the reader itself, so the pass and the reader are built here
        // instead of through readBody. Both are new for each case, and no flag carries over from
        // the one before.
        passtest::ProbePass pass(project, 1, file("doc.mif"));
        frameMif reader(project);
        EXPECT_TRUE(reader.fRunPass(pass)) << c.body;
        EXPECT_EQ(reader.aParaEmpty(), c.empty) << c.body;
        EXPECT_EQ(reader.aParaHoldsFrame(), c.holdsFrame) << c.body;
    }
    // A cell with neither CellColumns nor CellRows must count as one column by one row, whatever
    // an earlier cell had.
    const ReadResult read = readBody("<Tbls <Tbl <TblBody <Row <Cell <CellContent >>>>>>\n");
    EXPECT_NE(std::find(read.lines.begin(), read.lines.end(), "CellContent_End\t1\t1"),
              read.lines.end());
}

TEST_F(frameMifStatementsTest, StringsConvertedToACharsetFollowTheMIFVersion) {
    // MIF 8 and later write UTF-8; older MIF FrameRoman, where the two bytes of the UTF-8
    // copyright sign are the not sign and the copyright sign.
    struct Case {
        const char* version;
        const char* converted;
    };
    // As UTF-8, c2 a9 is one character, which ISO-8859-1 writes as the single byte a9. As
    // FrameRoman the same bytes are two characters, written as ac and a9.
    const Case cases[] = {{"9.00", "\\xa9"}, {"7.00", "\\xac\\xa9"}};
    for (const Case& c : cases) {
        // The quote after \xa9 also ends the escape. A hexadecimal digit in its place would be
        // read as part of the number.
        writeFile("doc.mif", std::string("<MIFFile ") + c.version +
                                 ">\n<TextFlow <Para <ParaLine <String `\xc2\xa9'>>>>\n");
        passtest::ProbePass pass(project, 1, file("doc.mif"));
        // The charset is set before the run, since the strings are converted while the file is
        // read.
        pass.fSetCharset(bString("ISO-8859-1"));
        frameMif reader(project);
        ASSERT_TRUE(reader.fRunPass(pass)) << c.version;
        const Lines& lines = pass.aLines();
        // The line holds the string's bytes as they stand in the file and then the converted ones.
        // The first part is equal for both versions, so only the second shows which encoding was
        // assumed.
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            std::string("ParaLine_String\t\\xc2\\xa9\t") + c.converted),
                  lines.end())
            << c.version;
    }
}

}  // namespace
