// What the scanner's reading by hand must keep to: time linear in the input whatever bytes it
// holds, a buffer that grows only for a token, lines counted at every kind of line end, the same
// tokens wherever the buffer's refills fall, and a file stack that stays sound when memory runs
// out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "MifscanFixture.h"
#include "scan/frameMifscan.h"

namespace {

// Inputs of a few hundred kilobytes: enough that quadratic time would take minutes, while
// linear time takes milliseconds even in a sanitised build on a busy machine.
constexpr std::size_t kLong = 300 * 1000;
constexpr double kSeconds = 5.0;

struct TimedCase {
    const char* name;
    std::string body;  // follows "<MIFFile 7.00>\n"
    Tokens expected;   // after 7 and 2 "7.00"
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(MifscanTest, LongRunsOfAwkwardBytesScanInLinearTime) {
    const std::string nuls(kLong, '\0');
    const std::vector<TimedCase> cases = {
        {"NUL bytes in a statement passed over",
         "<Foo " + nuls + ">\n<AFrames >",
         {{95, "<AFrames "}, {4, ">"}}},
        {"NUL bytes in a string come back whole",
         "<MIFEncoding `" + nuls + "'>\n<AFrames >",
         {{8, "<MIFEncoding "}, {3, nuls + "'"}, {95, "<AFrames "}, {4, ">"}}},
        {"NUL bytes in a comment", "# " + nuls + "\n<AFrames >", {{95, "<AFrames "}, {4, ">"}}},
        {"NUL bytes in the data of a facet",
         "<AFrames <Frame <ImportObject \n=TIFF\n&" + nuls + "\n=EndInset\n>>>",
         {{95, "<AFrames "},
          {96, "<Frame "},
          {101, "<ImportObject "},
          {105, "=TIFF"},
          {111, nuls},
          {112, "=EndInset\n"},
          {4, ">"},
          {4, ">"},
          {4, ">"}}},
        {"NUL bytes in an inset passed over",
         "<Foo \n=TIFF\n&" + nuls + "\n=EndInset\n>\n<AFrames >",
         {{95, "<AFrames "}, {4, ">"}}},
        {"a line of backquotes without a closing quote",
         "<MIFEncoding " + std::string(kLong, '`') + "\n>\n<AFrames >",
         {{8, "<MIFEncoding "}, {95, "<AFrames "}, {4, ">"}}},
        {"a line of backquotes in a statement passed over",
         "<Foo " + std::string(kLong, '`') + "\n'>\n<AFrames >",
         {{95, "<AFrames "}, {4, ">"}}},
    };
    for (const TimedCase& c : cases) {
        Tokens expected = {{7, "<MIFFile "}, {2, "7.00"}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.emplace_back(0, "");
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(fScan(kDoc + c.body), expected) << c.name;
        EXPECT_LT(secondsSince(start), kSeconds) << c.name;
    }
}

TEST_F(MifscanTest, PassedOverTextNeedsNoRoomInTheBuffer) {
    // Blanks, comments and statements passed over are no tokens: however long, they are read
    // through in blocks and the buffer keeps its size.
    std::string lines;
    for (int i = 0; i < 2000; ++i) {
        lines += "  <Bar 12 `ab' # x\n   cd ef 34 56>\n";
    }
    const std::vector<std::pair<const char*, std::string>> bodies = {
        {"a run of blanks", std::string(100 * 1000, ' ') + "\n"},
        {"a comment", "# " + std::string(100 * 1000, 'c') + "\n"},
        {"a statement passed over", "<Foo\n" + lines + ">\n"},
        {"a passed-over body without a '<', '>' or backquote",
         "<Foo " + std::string(100 * 1000, 'x') + ">\n"},
        {"blanks inside a known statement", "<AFrames " + std::string(100 * 1000, '\n') + ">\n"},
    };
    constexpr std::size_t kLimit = 64 * 1024;
    for (const auto& [name, body] : bodies) {
        frameMifscan scanner;
        scanner.fSetBufferLimit(kLimit);
        ASSERT_TRUE(scanner.BeginFile(fWrite(kDoc + body + "<Page >").c_str()));
        Tokens tokens = sfScan(scanner);
        EXPECT_FALSE(scanner.aFailed()) << name << ": " << scanner.aError();
        ASSERT_GE(tokens.size(), 3u) << name;
        EXPECT_EQ(tokens[tokens.size() - 3], (std::pair<int, std::string>{162, "<Page "})) << name;
        EXPECT_EQ(tokens[tokens.size() - 2], (std::pair<int, std::string>{4, ">"})) << name;
    }
}

TEST_F(MifscanTest, AFileBegunInsideAnotherReadsBeforeTheRestOfIt) {
    // The outer file is read ahead of the scanner well past the point where the inner one
    // begins; the inner file's tokens come first, then the outer file's from where it stood.
    std::string passed;
    for (int i = 0; i < 15000; ++i) {
        passed += "<Foo " + std::to_string(i) + ">\n";
    }
    const std::string outer = fWrite(kDoc + "<AFrames >\n" + passed + "<Page >\n");
    const std::string inner = fWrite(passed + "<AFrames >\n<Page >\n");
    frameMifscan scanner;
    ASSERT_TRUE(scanner.BeginFile(outer.c_str()));
    Tokens tokens = sfTake(scanner, 4);
    ASSERT_TRUE(scanner.BeginFile(inner.c_str()));
    Tokens rest = sfScan(scanner);
    tokens.insert(tokens.end(), rest.begin(), rest.end());
    const Tokens expected = {
        {7, "<MIFFile "}, {2, "7.00"},     {95, "<AFrames "}, {4, ">"},        {95, "<AFrames "},
        {4, ">"},         {162, "<Page "}, {4, ">"},          {162, "<Page "}, {4, ">"},
        {0, ""}};
    EXPECT_EQ(tokens, expected);
    EXPECT_FALSE(scanner.aFailed()) << scanner.aError();
    EXPECT_EQ(scanner.aBytesRead(),
              std::filesystem::file_size(outer) + std::filesystem::file_size(inner));
}

TEST_F(MifscanTest, EveryKindOfLineEndEndsALine) {
    // A carriage return alone ends a line, and so does a carriage return and line feed together.
    const std::vector<std::string> lines = {"<MIFFile 7.00>",    "<Foo",   "<Bar>", ">",
                                            "  <PgfCatalog # c", "\t<Pgf", ">>"};
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 10}, {5, 3},
                                                       {6, 2}, {7, 1},  {7, 2}};
    for (const char* end : {"\n", "\r", "\r\n"}) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + end;
        }
        frameMifscan scanner;
        ASSERT_TRUE(scanner.BeginFile(fWrite(text).c_str()));
        std::vector<std::pair<int, int>> where;
        while (scanner.GetToken() != 0) {
            where.emplace_back(scanner.aLine(), scanner.aColumn());
        }
        EXPECT_EQ(where, expected)
            << "line end " << static_cast<int>(end[0]) << " " << std::string(end).size();
    }
}

TEST_F(MifscanTest, EveryConstructReadsTheSameWhereverTheFirstRefillFalls) {
    // The first read fills 8192 bytes. Behind a pad of line feeds the document slides across
    // that boundary one byte at a time, so that each of its constructs is cut there once: a
    // '=' that starts a line and one behind other characters of its line, carriage returns, facet
    // lines, names, strings, numbers, comments.
    const std::string document =
        kDoc +
        "<PgfCatalog <Pgf <PgfTag `Body'> <PgfFIndent 0.5\"> # comment\r\n"
        " <PgfNumTabs 0> <PgfLIndent 12.25 pt>>>\r"
        "<Foo\r=TIFF\r<<\r=EndInset\r> <ColorCatalog <Color <ColorCyan 12.5.6>>>\n"
        "=EndInset\n"
        "<AFrames <Frame <ImportObject <ImportObFile `a.tif'>\r\n"
        "=TIFF\r\n&%v\r\n&\\x0A\\\\ab&cd\r\n=\r\n=EndInset\r\n"
        "<BitMapDpi 72>>>>\n"
        "<TextFlow <Para <Unique 42> <ParaLine <String `a\\>b'> <Char Tab> <Unconditional>>>>\n"
        "<MIFEncoding `no quote\n`x'>\n"
        // A '=' behind other characters of a line, in a statement and in an inset passed over.
        "<ColorCatalog <Color <Unknown\nX=1 <Y 2>> <ColorCyan 5>>>\n"
        "=TIFF\nX=EndInset\n<ColorCatalog <Color <ColorCyan 6>>>\n=EndInset\n";
    const Tokens expected = fScan(document);
    ASSERT_GT(expected.size(), 40u);
    for (std::size_t pad = 8192 - document.size() - 2; pad <= 8193; ++pad) {
        EXPECT_EQ(fScan(std::string(pad, '\n') + document), expected) << "pad " << pad;
    }
}

TEST_F(MifscanTest, ImportFacetOfACrlfFileEndsAtItsEndLine) {
    Tokens expected = {{7, "<MIFFile "},
                       {2, "7.00"},
                       {95, "<AFrames "},
                       {96, "<Frame "},
                       {101, "<ImportObject\r"},
                       {105, "=TIFF"},
                       {111, "abc"},
                       {112, "=EndInset\r"},
                       {113, "<BitMapDpi "},
                       {1, "72"},
                       {4, ">"},
                       {4, ">"},
                       {4, ">"},
                       {0, ""}};
    EXPECT_EQ(fScan("<MIFFile 7.00>\r\n<AFrames <Frame <ImportObject\r\n=TIFF\r\n&abc\r\n"
                    "=EndInset\r\n<BitMapDpi 72>>>>\r\n"),
              expected);
}

TEST_F(MifscanTest, RunTogetherNumbersAndNamesThatOnlyBeginAsAStatement) {
    // A second separator starts a new number; a number without a unit is passed over up to
    // where a unit could start. A name that goes on after a known one is another name.
    Tokens expected = {{7, "<MIFFile "},
                       {2, "7.00"},
                       {183, "<ColorCatalog "},
                       {184, "<Color "},
                       {186, "<ColorCyan "},
                       {2, "12.5"},
                       {2, ".6"},
                       {189, "<ColorBlack "},
                       {2, "7,5"},
                       {2, "$5"},
                       {188, "<ColorYellow "},
                       {2, "3"},
                       {187, "<ColorMagenta "},
                       {2, ".5"},
                       {4, ">"},
                       {4, ">"},
                       {31, "<TextFlow "},
                       {35, "<Para "},
                       {166, "<Unique "},
                       {1, "12"},
                       {1, "-34"},  // the minus begins a number of its own
                       {39, "<ParaLine "},
                       {15, "<Unconditional"},
                       {52, "<XRefEnd"},
                       {4, ">"},
                       {4, ">"},
                       {4, ">"},
                       {162, "<Page "},
                       {164, "<TextRect "},
                       {168, "<ShapeRect "},
                       {77, ".5"},
                       {78, "3"},
                       {78, "5"},
                       {4, ">"},
                       {4, ">"},
                       {4, ">"},
                       {0, ""}};
    EXPECT_EQ(
        fScan(kDoc + "<ColorCatalog <Color <ColorCyan 12.5.6> <ColorBlack 7,5$5> <ColorYellow 3.> "
                     "<ColorMagenta .5.>>>\n"
                     "<TextFlow <Para <Unique 12-34> <ParaLine <UnconditionalX> <Unconditional5> "
                     "<Unconditional> <XRefEnd>>>>\n"
                     "<Page <TextRect <ShapeRect 1.5.5pt 2 3in 4.pt 5 in>>>\n"),
        expected);
}

TEST_F(MifscanTest, AFileThatCannotBeSwitchedToIsForgotten) {
    // Memory runs out at each allocation that beginning a file makes in turn. A file whose
    // buffer cannot be made current is closed and off the file stack: the scanner must not
    // close its descriptor number again when it goes (here it belongs to the probe by then).
    std::string path = fWrite(kDoc + "<AFrames >");
    for (long allowed = 0; allowed <= 4; ++allowed) {
        auto* scanner = new frameMifscan;
        scanner->fLimitAllocations(allowed);
        bool begun = scanner->BeginFile(path.c_str());
        int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(probe, 0);
        if (!begun) {
            EXPECT_EQ(scanner->aOpenFiles(), 0u) << allowed;
            EXPECT_EQ(scanner->GetToken(), frameMifscan::tkEndOfInput) << allowed;
        }
        delete scanner;
        EXPECT_NE(::fcntl(probe, F_GETFD), -1) << "allocations allowed: " << allowed;
        ::close(probe);
    }
}

}  // namespace
