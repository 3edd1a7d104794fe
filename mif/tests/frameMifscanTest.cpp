/*
 * Feeds short MIF texts to frameMifscan and compares the number and matched text of its tokens
 * with lists written out by hand. Texts go through files, since the scanner reads from a path:
 * BeginFile opens one, GetToken steps through it, and rere, string, aLine, aDepth and the like
 * describe the token just read. Many cases begin with kDoc, whose MIFFile statement brings the
 * scanner to a document's top level. Later tests drive the scanner directly to check its limits,
 * its stacks of files and contexts, passing over statements, and positions.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "MifscanFixture.h"
#include "scan/frameMifscan.h"
#include "scan/frameScanBuffer.h"

namespace {

// Not each '>' gives a token: those closing MIFFile and PgfTag are absent from the list, while
// those of the two indents are there. PgfNumTabs is passed over whole. A string's text keeps its
// closing quote but not its backquote, and a measurement's text leaves out the unit, so 0.5" reads
// as 78 with "0.5". In the second indent two blanks part the number from pt, and no value comes
// back at all.
TEST_F(MifscanTest, ExampleFromTheFormatDescription) {
    Tokens expected = {{7, "<MIFFile "},
                       {2, "7.00"},
                       {16, "<PgfCatalog "},
                       {17, "<Pgf "},
                       {18, "<PgfTag "},
                       {3, "Body'"},
                       {23, "<PgfFIndent "},
                       {78, "0.5"},
                       {4, ">"},
                       {27, "<PgfLIndent "},
                       {4, ">"},
                       {4, ">"},
                       {4, ">"},
                       {0, ""}};
    EXPECT_EQ(fScan(kDoc + "<PgfCatalog <Pgf <PgfTag `Body'> <PgfFIndent 0.5\"> "
                           "<PgfNumTabs 0> <PgfLIndent 0.5  pt>>>"),
              expected);
}

struct Case {
    const char* name;
    std::string body;  // follows "<MIFFile 7.00>\n"
    // The closing {0, ""} is left out as well, since the loop below adds it to each case.
    Tokens expected;   // after 7 and 2 "7.00"
};

// A token number has a meaning only together with its context: 80 is both "<Tbls " and a value in
// centimeters, and 4 is both '>' and the keyword CShown. That is why the lists compare number and
// text as a pair.
TEST_F(MifscanTest, ContextsValuesAndPassingOver) {
    // Zero alone does not mean the end of input: in the CState case "yes" and "Hidden" come back
    // as 0 with their text, and tokens go on after them. Only the 0 with empty text closes a list.
    // A value that fits no pattern is dropped without a token, like the bare 16 that ends the
    // ShapeRect, and the rest of the statement is still read. After the unbalanced '>' the catalog
    // is not recognized any more, so neither PgfCatalog nor Pgf shows up.
    const std::vector<Case> cases = {
        {"Tbls followed by > is passed over",
         "<Tbls><Tbls <Tbl >>",
         {{80, "<Tbls "}, {81, "<Tbl "}, {4, ">"}, {4, ">"}}},
        {"Tbls followed by a letter is passed over",
         "<Tblsx <Tbl >><AFrames >",
         {{95, "<AFrames "}, {4, ">"}}},
        {"Unconditional needs no white space",
         "<TextFlow <Para <ParaLine <Unconditional><XRefEnd><String `a'>>>>",
         {{31, "<TextFlow "},
          {35, "<Para "},
          {39, "<ParaLine "},
          {15, "<Unconditional"},
          {52, "<XRefEnd"},
          {41, "<String "},
          {3, "a'"},
          {4, ">"},
          {4, ">"},
          {4, ">"}}},
        {"a minus sign stays with its digits; a lone one is skipped",
         "<TextFlow <Para <Unique -12>>><TextFlow <Para <Unique - 12>>>",
         {{31, "<TextFlow "},
          {35, "<Para "},
          {166, "<Unique "},
          {1, "-12"},
          {4, ">"},
          {4, ">"},
          {31, "<TextFlow "},
          {35, "<Para "},
          {166, "<Unique "},
          {1, "12"},
          {4, ">"},
          {4, ">"}}},
        {"a string holds < > and backquotes",
         "<MIFEncoding `a<b>`c\\q'>",
         {{8, "<MIFEncoding "}, {3, "a<b>`c\\q'"}}},
        {"a > inside a string does not end a statement passed over",
         "<PgfCatalog <Pgf <PgfNumTabs `x>y' <Tab `>'>> # c <PgfTag x>\n <PgfTag `T'>>>",
         {{16, "<PgfCatalog "}, {17, "<Pgf "}, {18, "<PgfTag "}, {3, "T'"}, {4, ">"}, {4, ">"}}},
        {"FOverline only in a catalog paragraph format",
         "<PgfCatalog <Pgf <PgfFont <FOverline Yes>>>>"
         "<TextFlow <Para <Pgf <PgfFont <FOverline Yes> <FSize 9 pt>>>>>",
         {{16, "<PgfCatalog "},
          {17, "<Pgf "},
          {20, "<PgfFont "},
          {74, "<FOverline "},
          {2, "Yes"},
          {4, ">"},
          {4, ">"},
          {4, ">"},
          {31, "<TextFlow "},
          {35, "<Para "},
          {17, "<Pgf "},
          {20, "<PgfFont "},
          {71, "<FSize "},
          {77, "9"},
          {4, ">"},
          {4, ">"},
          {4, ">"},
          {4, ">"},
          {4, ">"}}},
        {"keywords match with exact case",
         "<ConditionCatalog <Condition <CState yes> <CState CShown> <CState Hidden>>>",
         {{9, "<ConditionCatalog "},
          {10, "<Condition "},
          {12, "<CState "},
          {0, "yes"},
          {12, "<CState "},
          {4, "CShown"},
          {12, "<CState "},
          {0, "Hidden"},
          {4, ">"},
          {4, ">"}}},
        {"every unit",
         "<Page <TextRect <ShapeRect 1pt 2point 3\" 4in 5mm 6millimeter 7cm 8centimeter 9pc "
         "10pica 11dd 12didot 13cc 14 cicero 15\tpt 16>>>",
         {{162, "<Page "},
          {164, "<TextRect "},
          {168, "<ShapeRect "},
          {77, "1"},
          {77, "2"},
          {78, "3"},
          {78, "4"},
          {79, "5"},
          {79, "6"},
          {80, "7"},
          {80, "8"},
          {81, "9"},
          {81, "10"},
          {82, "11"},
          {82, "12"},
          {83, "13"},
          {83, "14"},
          {77, "15"},
          {4, ">"},
          {4, ">"},
          {4, ">"}}},
        {"decimal separators",
         "<ColorCatalog <Color <ColorCyan 1,5> <ColorBlack $25> "
         "<ColorYellow 7.>>>",
         {{183, "<ColorCatalog "},
          {184, "<Color "},
          {186, "<ColorCyan "},
          {2, "1,5"},
          {189, "<ColorBlack "},
          {2, "$25"},
          {188, "<ColorYellow "},
          {2, "7"},
          {4, ">"},
          {4, ">"}}},
        {"a string without its closing quote on the line",
         "<MIFEncoding `abc\n'>",
         {{8, "<MIFEncoding "}}},
        {"an unbalanced > leads to the after-end context",
         "> <PgfCatalog <Pgf >> >",
         {{4, ">"}, {4, ">"}}},
        {"an inset inside a statement passed over",
         "<Foo \n=TIFF\n&<<<>\n&\\x00\n=EndInsetx\n=EndInset\n<Bar>> <AFrames >",
         {{95, "<AFrames "}, {4, ">"}}},
        {"=EndInset at line start outside an inset is skipped",
         "=EndInset\n<AFrames >",
         {{95, "<AFrames "}, {4, ">"}}},
        {"an inset met at top level",
         "=GIF\n&<AFrames >\n=EndInset\n<AFrames >",
         {{95, "<AFrames "}, {4, ">"}}},
        {"a carriage return starts a line",
         "<Foo\r=TIFF\r<<\r=EndInset\r> <AFrames >",
         {{95, "<AFrames "}, {4, ">"}}},
        {"rubi sequence",
         "<TextFlow <Para <ParaLine <RubiCompositeBegin \n> <String `k'>\n"
         "<RubiTextBegin > <String `r'>\n<RubiTextEnd >\n<RubiCompositeEnd >\n<String `x'>>>>",
         {{31, "<TextFlow "},
          {35, "<Para "},
          {39, "<ParaLine "},
          {53, "> "},
          {41, "<String "},
          {3, "k'"},
          {55, "> "},
          {41, "<String "},
          {3, "r'"},
          {56, "<RubiTextEnd >\n"},
          {54, "<RubiCompositeEnd >\n"},
          {41, "<String "},
          {3, "x'"},
          {4, ">"},
          {4, ">"},
          {4, ">"}}},
        // Each statement on a line of its own: an opening's '>' is followed by a line break
        // and the next line's indent.
        {"rubi sequence as FrameMaker lays it out",
         "<TextFlow\n <Para\n  <ParaLine\n   <RubiCompositeBegin >\n    <String `k'>\n"
         "    <RubiTextBegin >\n     <String `r'>\n    <RubiTextEnd >\n"
         "   <RubiCompositeEnd >\n   <String `x'>\n  >\n >\n>\n",
         {{31, "<TextFlow\n"},
          {35, "<Para\n"},
          {39, "<ParaLine\n"},
          {53, ">\n"},
          {41, "<String "},
          {3, "k'"},
          {55, ">\n"},
          {41, "<String "},
          {3, "r'"},
          {56, "<RubiTextEnd >\n"},
          {54, "<RubiCompositeEnd >\n"},
          {41, "<String "},
          {3, "x'"},
          {4, ">"},
          {4, ">"},
          {4, ">"}}},
    };
    for (const Case& c : cases) {
        // kDoc stands before each body, so its two tokens come first in each expected list.
        Tokens expected = {{7, "<MIFFile "}, {2, "7.00"}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.emplace_back(0, "");
        // All cases run even when one fails, and the name tells which one it was.
        EXPECT_EQ(fScan(kDoc + c.body), expected) << c.name;
    }
}

// Inside an import statement the facet lines are read as tokens instead of being passed over as an
// inset. The name SVG gives 104 with its line feed, while other names, the empty one included,
// give 105 without it.
TEST_F(MifscanTest, FacetsOfAnImportStatement) {
    std::string text = kDoc +
                       "<AFrames <Frame <ImportObject <ImportObFile `a.svg'>\n"
                       "=SVG\n"
                       "&%v\n"
                       "&<svg a=\"1\">\\\\\\r\\n\\x0A\\q&b\n"
                       "=\n"
                       "=other\n"
                       "=SVG\n"
                       "=EndInset\n"
                       "=TIFF\n"
                       "&\\x\n"
                       "=EndInset\n"
                       "<BitMapDpi 72>>>>";
    // The data line is cut at its escapes: plain text is 111, a double backslash 106, \r 107, \n
    // 108 and \x 110, with the hex digits "0A" following as plain text. The unknown escape \q
    // vanishes, and an ampersand within the line is a token of its own, 109, whereas the one that
    // starts the line is not reported. The line "&%v" gives nothing. Four '>' end the text but
    // three are listed, because the one of BitMapDpi is not reported.
    Tokens expected = {{7, "<MIFFile "},
                       {2, "7.00"},
                       {95, "<AFrames "},
                       {96, "<Frame "},
                       {101, "<ImportObject "},
                       {102, "<ImportObFile "},
                       {3, "a.svg'"},
                       {104, "=SVG\n"},
                       {111, "<svg a=\"1\">"},
                       {106, "\\\\"},
                       {107, "\\r"},
                       {108, "\\n"},
                       {110, "\\x"},
                       {111, "0A"},
                       {109, "&"},
                       {111, "b"},
                       {105, "="},
                       // A line that begins with "=" names the next facet.
                       {105, "=other"},
                       {104, "=SVG\n"},
                       {112, "=EndInset\n"},
                       {105, "=TIFF"},
                       {110, "\\x"},
                       {112, "=EndInset\n"},
                       {113, "<BitMapDpi "},
                       {1, "72"},
                       {4, ">"},
                       {4, ">"},
                       {4, ">"},
                       {0, ""}};
    EXPECT_EQ(fScan(text), expected);
}

// Book takes the place of MIFFile as the first statement, so kDoc is not used here. It leads to a
// top level of its own, where BookComponent is known and PgfCatalog is passed over: the last
// statement of the text leaves no token. The escaped bracket in the file name comes back as
// written, backslash included.
TEST_F(MifscanTest, BookTopLevel) {
    Tokens expected = {{165, "<Book "},     {2, "7.00"},       {147, "<BookComponent "},
                       {148, "<FileName "}, {3, "<c\\>a.fm'"}, {150, "<DeriveType "},
                       {49, "TOC"},         {4, ">"},          {0, ""}};
    EXPECT_EQ(fScan("<Book 7.00>\n<BookComponent <FileName `<c\\>a.fm'> <DeriveType TOC>>\n"
                    "<PgfCatalog >"),
              expected);
}

TEST_F(MifscanTest, DeepNestingPassesOverTheStatementThatWouldOverflowTheStack) {
    // MIFFile's own entry is gone after its '>'; AFrames and the first frame take two entries,
    // so 30 nested frames fill the 32 entries and the 31st is passed over with all it holds.
    std::string text = kDoc + "<AFrames ";
    // Forty frames are more than the stack can hold, so nine of them must be passed over.
    for (int i = 0; i < 40; ++i) {
        text += "<Frame <ID 1> ";
    }
    // Forty '>' close the frames and one more closes AFrames. Page can only be recognized if the
    // ends of the frames passed over were not taken for ends of open ones.
    text += std::string(40, '>') + "> <Page >";
    frameMifscan scanner;
    ASSERT_TRUE(scanner.BeginFile(fWrite(text).c_str()));
    int frames = 0, ends = 0, maxDepth = 0;
    std::vector<int> tail;
    for (int token; (token = scanner.GetToken()) != 0;) {
        // The depth is sampled after each token, so its peak is seen even though the stack is
        // empty again at the end.
        maxDepth = std::max(maxDepth, scanner.aDepth());
        frames += token == frameMifscan::stFrame;
        ends += token == frameMifscan::tkEnd;
        tail.push_back(token);
    }
    // The first frame plus the 30 nested in it. The other nine, with the ID statements they hold,
    // give no tokens.
    EXPECT_EQ(frames, 31);
    // The ends of the 31 frames, of AFrames and of Page. The '>' of an ID statement is not
    // reported as an end.
    EXPECT_EQ(ends, 31 + 1 + 1);
    EXPECT_EQ(maxDepth, frameMifscan::kStackSize);
    ASSERT_GE(tail.size(), 3u);
    // The last token is the '>' of Page, so the one before it must be its opening.
    EXPECT_EQ(tail[tail.size() - 2], frameMifscan::stPage);
    EXPECT_EQ(scanner.aContext(), frameMifscan::cxDocumentTop);
}

TEST_F(MifscanTest, LongStringComesBackWholeAndTheBufferGrows) {
    for (std::size_t length : {20000u, 300000u}) {
        std::string body(length, 'x');
        // The step of 97 leaves 1 when divided by 6, so the marks take turns: '<' at 0, '>' at 97,
        // the backquote at 194 and so on through all six. Each of them means something outside a
        // string and must count as plain text here. The closing quote is not among them, as it
        // would end the string early.
        for (std::size_t i = 0; i < length; i += 97) {
            body[i] = "<>`#=\\"[i % 6];
        }
        frameMifscan scanner;
        ASSERT_TRUE(
            scanner.BeginFile(fWrite(kDoc + "<MIFEncoding `" + body + "'>\n<AFrames >").c_str()));
        EXPECT_EQ(scanner.GetToken(), frameMifscan::stMIFFile);
        EXPECT_EQ(scanner.GetToken(), frameMifscan::tkDecimal);
        EXPECT_EQ(scanner.GetToken(), frameMifscan::stMIFEncoding);
        EXPECT_EQ(scanner.GetToken(), frameMifscan::tkString);
        // rere gives the matched text with the closing quote, string gives the content without it.
        EXPECT_EQ(scanner.rere(), body + "'");
        EXPECT_EQ(scanner.string(), body);
        // Never much more than twice the longest token.
        EXPECT_LE(scanner.aBufferSize(), 4 * length + kScanInitialBuffer);
        // Reading on shows that the scanner still stands at the right place after its buffer has
        // grown.
        EXPECT_EQ(scanner.GetToken(), frameMifscan::stAFrames);
        EXPECT_EQ(scanner.GetToken(), frameMifscan::tkEnd);
        EXPECT_EQ(scanner.GetToken(), frameMifscan::tkEndOfInput);
        EXPECT_FALSE(scanner.aFailed());
    }
}

TEST_F(MifscanTest, TokenBeyondTheBufferLimitIsAnInternalError) {
    frameMifscan scanner;
    // The limit is set before the file is opened and is smaller than the string of 100000
    // characters below, so that token can never fit.
    scanner.fSetBufferLimit(65536);
    ASSERT_TRUE(scanner.BeginFile(
        fWrite(kDoc + "<MIFEncoding `" + std::string(100000, 'y') + "'>").c_str()));
    EXPECT_EQ(scanner.GetToken(), frameMifscan::stMIFFile);
    EXPECT_EQ(scanner.GetToken(), frameMifscan::tkDecimal);
    EXPECT_EQ(scanner.GetToken(), frameMifscan::stMIFEncoding);
    // A failure looks like the end of input to someone who only reads tokens. Callers must ask
    // aFailed afterwards to tell a broken-off scan from a finished one.
    EXPECT_EQ(scanner.GetToken(), frameMifscan::tkEndOfInput);
    EXPECT_TRUE(scanner.aFailed());
    EXPECT_NE(scanner.aError(), "");
    // No part of the oversized token is handed out, and the next call gives the end of input again
    // instead of going on behind it.
    EXPECT_EQ(scanner.rere(), "");
    EXPECT_EQ(scanner.GetToken(), frameMifscan::tkEndOfInput);
    EXPECT_LE(scanner.aBufferSize(), 65536u);
}

// A scanner without an open file can still be asked for tokens and keeps answering with the end of
// input.
TEST_F(MifscanTest, FilesThatCannotBeOpenedReadAsEmpty) {
    frameMifscan scanner;
    EXPECT_FALSE(scanner.BeginFile("/nonexistent/file.mif"));
    EXPECT_EQ(scanner.GetToken(), frameMifscan::tkEndOfInput);
    EXPECT_EQ(scanner.GetToken(), frameMifscan::tkEndOfInput);
    // This path exists, unlike the one above, but it is a folder, and BeginFile must refuse it
    // too.
    frameMifscan folder;
    EXPECT_FALSE(folder.BeginFile(::testing::TempDir().c_str()));
    EXPECT_EQ(folder.GetToken(), frameMifscan::tkEndOfInput);
    // Not being able to open a path does not count as a scan failure, so the result of BeginFile
    // has to be checked for it.
    EXPECT_FALSE(folder.aFailed());
}

TEST_F(MifscanTest, FileStackContinuesBelowAndCloseFileStopsEarly) {
    std::string outer = fWrite(kDoc + "<PgfCatalog <Pgf >>");
    std::string inner = fWrite("<PgfTag `in'> <Foo <PgfTag x>>");
    frameMifscan scanner;
    ASSERT_TRUE(scanner.BeginFile(outer.c_str()));
    // Stops the outer file inside its open Pgf, after MIFFile, 7.00, PgfCatalog and Pgf.
    Tokens seen = sfTake(scanner, 4);
    // Nine files deep: more than the first room of the file stack.
    for (int i = 0; i < 9; ++i) {
        // BeginFile puts the new file on top of those already open and leaves the context alone.
        // The inner text starts with PgfTag, which is recognized because Pgf is still open from
        // the outer file.
        ASSERT_TRUE(scanner.BeginFile(inner.c_str()));
    }
    EXPECT_EQ(scanner.aOpenFiles(), 10u);
    Tokens rest = sfScan(scanner);
    seen.insert(seen.end(), rest.begin(), rest.end());
    Tokens expected = {{7, "<MIFFile "}, {2, "7.00"}, {16, "<PgfCatalog "}, {17, "<Pgf "}};
    // Each inner file adds two tokens, as its Foo is passed over together with the PgfTag inside.
    // After the ninth the outer file goes on where it was left and gives its two remaining ends.
    for (int i = 0; i < 9; ++i) {
        expected.insert(expected.end(), {{18, "<PgfTag "}, {3, "in'"}});
    }
    expected.insert(expected.end(), {{4, ">"}, {4, ">"}, {0, ""}});
    EXPECT_EQ(seen, expected);

    frameMifscan early;
    ASSERT_TRUE(early.BeginFile(outer.c_str()));
    EXPECT_EQ(early.GetToken(), frameMifscan::stMIFFile);
    // Drops the rest of the only open file, so the catalog in it is never read.
    early.CloseFile();
    EXPECT_EQ(early.aOpenFiles(), 0u);
    EXPECT_EQ(early.GetToken(), frameMifscan::tkEndOfInput);
}

TEST_F(MifscanTest, ContextStackOperations) {
    frameMifscan scanner;
    EXPECT_EQ(scanner.aContext(), frameMifscan::cxInitial);
    // Popping an empty stack is allowed: it gives the after-end context and the depth stays at 0
    // instead of going negative.
    EXPECT_EQ(scanner.popState(), frameMifscan::cxAfterEnd);
    EXPECT_EQ(scanner.aDepth(), 0);
    for (int i = 0; i < frameMifscan::kStackSize; ++i) {
        ASSERT_TRUE(scanner.pushState(frameMifscan::cxPgfCatalog));
    }
    // The stack is full, so the push is refused, and the pop below still finds the old top entry.
    EXPECT_FALSE(scanner.pushState(frameMifscan::cxPara));
    EXPECT_FALSE(scanner.pushState(frameMifscan::kContextCount));
    EXPECT_EQ(scanner.popState(), frameMifscan::cxPgfCatalog);
    // The pop has freed one entry, so the same context that was refused above now fits.
    ASSERT_TRUE(scanner.pushState(frameMifscan::cxPara));
    EXPECT_EQ(scanner.aContext(), frameMifscan::cxPara);
    EXPECT_EQ(scanner.aPreviousContext(), frameMifscan::cxPgfCatalog);

    // A context set from outside is the one the next token is read in.
    frameMifscan reader;
    ASSERT_TRUE(reader.BeginFile(fWrite("<Unique 5> <PgfTag `x'>").c_str()));
    // Pushed after BeginFile and before the first token. The text has no MIFFile of its own, so
    // this context is what lets Unique and PgfTag be recognized.
    ASSERT_TRUE(reader.pushState(frameMifscan::cxPara));
    EXPECT_EQ(reader.GetToken(), frameMifscan::stUnique);
    EXPECT_EQ(reader.GetToken(), frameMifscan::tkInteger);
    EXPECT_EQ(reader.GetToken(), frameMifscan::stPgfTag);
}

// A table passed over from the token after its Unique: its rest, strings with brackets and
// statements inside statements included, is read through to its own '>', and the next token is
// the first after it, in the context that held the table; lines count on.
TEST_F(MifscanTest, PassingOverTheRestOfAnOpenStatement) {
    struct PassCase {
        const char* name;
        std::string tail;  // after "<Tbls <Tbl <TblID 1> <Unique 5> "
        // With 5, TblBody, Row, Cell, CellContent and Para have been opened, so several contexts
        // lie above the table's. With 1, just the first opening after Unique has been read.
        int taken;         // tokens read after Unique's value before passing over
    };
    const std::vector<PassCase> cases = {
        {"from a sub-statement's opening",
         "<TblBody <Row <Cell <CellContent <Para <ParaLine <String `a > b <c'>>>>>>>>", 1},
        {"from inside nested statements",
         "<TblBody <Row <Cell <CellContent <Para <Unique 7>\n<ParaLine <String `x'>>>>>>>>", 5},
        {"from a measurement's opening", "<TblColumnWidth 1.0\">\n>", 1},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        frameMifscan scanner;
        ASSERT_TRUE(scanner.BeginFile(fWrite(kDoc + "<Tbls <Tbl <TblID 1> <Unique 5> " + c.tail +
                                             "\n<Tbl <TblID 2>>> <Page >")
                                          .c_str()));
        Tokens head = sfTake(scanner, 4);
        ASSERT_EQ(head.back().first, frameMifscan::stTbl);
        // Taken while Tbl is the innermost open statement, so this number names the table's own
        // entry on the stack.
        const int depth = scanner.aDepth();
        // The four fixed tokens are TblID, 1, Unique and 5; the case's own count comes on top.
        Tokens middle = sfTake(scanner, 4 + c.taken);
        ASSERT_EQ(middle[2].first, frameMifscan::stUnique);
        // No statement is open that deep, so there is nothing to pass over from there.
        EXPECT_FALSE(scanner.aCanPassOverFrom(depth + 20));
        ASSERT_TRUE(scanner.aCanPassOverFrom(depth));
        ASSERT_TRUE(scanner.fPassOverFrom(depth));
        // The table's entry is gone with its '>', which leaves Tbls innermost.
        EXPECT_EQ(scanner.aDepth(), depth - 1);
        Tokens rest = sfScan(scanner);
        // Nothing of the first table is left. Of the three ends, the first two close the second
        // table and Tbls, the last closes Page.
        const Tokens expected = {{frameMifscan::stTbl, "<Tbl "}, {frameMifscan::stTblID, "<TblID "},
                                 {frameMifscan::tkInteger, "2"}, {frameMifscan::tkEnd, ">"},
                                 {frameMifscan::tkEnd, ">"},     {frameMifscan::stPage, "<Page "},
                                 {frameMifscan::tkEnd, ">"},     {frameMifscan::tkEndOfInput, ""}};
        EXPECT_EQ(rest, expected);
        EXPECT_FALSE(scanner.aFailed()) << scanner.aError();
    }

    // A scanner with no file open has nothing to pass over.
    frameMifscan idle;
    EXPECT_FALSE(idle.aCanPassOverFrom(1));
    EXPECT_FALSE(idle.fPassOverFrom(1));
}

// While watched, the places that passing over would read otherwise are counted: comments that
// hold a structure character and stray backquotes (one in a string context without its quote on
// the line, one in any other context). Plain comments and whole strings are not.
TEST_F(MifscanTest, WatchedPlacesThatPassingOverWouldMisreadAreCounted) {
    const struct {
        const char* name;
        std::string body;  // follows kDoc
        bool watched;
        std::uint64_t misreads;
    } cases[] = {
        // "# a > b", "# x`" and "# <"; not "# plain" nor "# end of TblID".
        {"comments", "<Tbls # a > b\n<Tbl # plain\n<TblID 1 # x`\n> # end of TblID\n>> # <\n", true,
         3},
        {"stray backquotes",
         "<TextFlow <Para <ParaLine <String `whole'> <String `open\n'>>>> ` <Page >", true, 2},
        // Comments longer than sixteen characters, a mark far in the second: only it counts.
        {"long comments",
         "<Tbls # this comment runs well past sixteen characters\n"
         "<Tbl # and this one holds a mark beyond them: >\n>>\n",
         true, 1},
        {"unwatched", "<Tbls # a > b\n>", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frameMifscan scanner;
        ASSERT_TRUE(scanner.BeginFile(fWrite(kDoc + c.body).c_str()));
        EXPECT_EQ(scanner.GetToken(), frameMifscan::stMIFFile);
        // Watching starts after the first token, which does no harm to the counts since the rest
        // of kDoc holds neither a comment nor a backquote.
        scanner.fWatchPassOver(c.watched);
        sfScan(scanner);
        // The count is read after the whole text has been scanned, as it grows while tokens are
        // taken.
        EXPECT_EQ(scanner.aMisreads(), c.misreads);
    }
}

TEST_F(MifscanTest, LineAndColumnOfTokens) {
    frameMifscan scanner;
    ASSERT_TRUE(scanner.BeginFile(
        fWrite("<MIFFile 7.00>\n<Foo\n<Bar>\n>\n  <PgfCatalog # c\n\t<Pgf\n>>").c_str()));
    std::vector<std::pair<int, int>> where;
    while (scanner.GetToken() != 0) {
        where.emplace_back(scanner.aLine(), scanner.aColumn());
    }
    std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 10}, {5, 3}, {6, 2}, {7, 1}, {7, 2}};
    EXPECT_EQ(where, expected);
}

}  // namespace
