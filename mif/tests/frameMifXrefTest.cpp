// The cross-reference path filter and the copying scanner under it: copies byte for byte, the
// rewrite of XRefSrcFile where the contexts reach it, the MIF 8 path bytes, and the failures
// that must leave no output behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/bApp.h"
#include "filters/frameMifXref.h"
#include "frameApp.h"
#include "frameMifXrefscan.h"
#include "paths/bPathType.h"

namespace {

namespace fs = std::filesystem;

// Passed-over statements of every kind the scanner must count through: strings holding '<' and
// '>', a string broken by a line end, comments holding them, an inset holding them, CR LF lines.
const std::string kPassedOver =
    "<PgfCatalog\n"
    " <Pgf <PgfTag `Body <x>'> # a comment with > and <\n"
    "  <PgfNumString `broken\n"
    "across a line > <'>\n"
    " > # closes Pgf\n"
    ">\r\n"
    "<Frame\n"
    "=FrameImage\n"
    "&%v\n"
    "&<Para >> <<\n"
    "=EndInset\n"
    ">\n"
    "=EndInset at line start outside an inset is text\n";

std::string sfRepeatTo(const std::string& piece, std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += piece;
    }
    return text;
}

class frameMifXrefTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("mifxref_" + std::to_string(::getpid()));
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    bFile fFile(const std::string& name) const {
        return bFile(bPathType::eNative, bString((mDir / name).string()), bString());
    }

    std::string fWrite(const std::string& name, const std::string& text) const {
        std::ofstream(mDir / name, std::ios::binary) << text;
        return (mDir / name).string();
    }

    std::string fRead(const std::string& name) const {
        std::ifstream in(mDir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Copies `text` through the filter against /proj/docs/ch1.fm; the copy, or "(failed)".
    std::string fCopy(const std::string& text, frameMifXref& filter) {
        fWrite("in.mif", text);
        bool result = filter.fPassThru(fFile("in.mif"), fFile("out.mif"), sfBase());
        return result ? fRead("out.mif") : "(failed)";
    }
    std::string fCopy(const std::string& text) {
        frameMifXref filter;
        return fCopy(text, filter);
    }

    static bFile sfBase() { return bFile(bPathType::eNative, "/proj/docs/ch1.fm", bString()); }

    bApp mApp{"Fam", "Prod", "7.0"};
    frameApp mEngine{vdtApp::eMainProgram};
    fs::path mDir;
};

TEST_F(frameMifXrefTest, CopiesWhatItDoesNotRewriteByteForByte) {
    const std::string xrefWithoutPath =
        "<TextFlow <Para <ParaLine <XRef <XRefName `H'> <XRefSrcText `a>b'>> <String `s'>>>>\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"nothing known, many chunks", "<MIFFile 8.00>\n" + sfRepeatTo(kPassedOver, 5000)},
        {"known statements between", sfRepeatTo(kPassedOver + xrefWithoutPath, 6000)},
        {"names that are not the statement",
         sfRepeatTo("<Tbls> <Tblsx <Tbl>> <TextFlow> <Tbls\n<Tblx >> <TextFlow\t<Para\r>>\n",
                    3000)},
        {"NUL bytes and high bytes", sfRepeatTo(std::string("<Tbls <Tbl \0\xff>>\n", 15), 2000)},
        {"a string value left open at the end", "<TextFlow <Para <ParaLine <XRef <XRefName `open"},
        {"a '>' that closes nothing, then more",
         "<MIFFile 7.00>\n>\n" + sfRepeatTo("<TextFlow <Para <ParaLine <XRef >>>> ", 5000)},
        {"an inset left open at the end", "<Frame\n=Data\n<<<\n"},
        {"empty", ""},
    };
    for (const auto& [what, text] : cases) {
        EXPECT_EQ(fCopy(text), text) << what;
    }
}

TEST_F(frameMifXrefTest, RewritesTheSourceFileWhereTheContextsReachIt) {
    const std::string xref = "<XRef <XRefName `Heading'> <XRefSrcFile  `<c\\>other.fm'>>";
    const std::string rewritten =
        "<XRef <XRefName `Heading'> <XRefSrcFile `<r\\><c\\>proj<c\\>docs<c\\>other.fm'>>";
    const std::string para = "<Para <ParaLine @>>";
    const std::string cell = "<Tbls <Tbl <TblBody <Row <Cell <CellContent " + para + ">>>>>>";
    const std::vector<std::pair<const char*, std::string>> wrappers = {
        {"text flow", "<TextFlow " + para + ">"},
        {"footnote of the text flow", "<TextFlow <Notes <FNote " + para + ">>>"},
        {"table cell", cell},
        {"table title", "<Tbls <Tbl <TblTitle <TblTitleContent " + para + ">>>>"},
        {"heading row", "<Tbls <Tbl <TblH <Row <Cell <CellContent " + para + ">>>>>>"},
        {"footnote of a table cell",
         "<Tbls <Tbl <TblBody <Row <Cell <CellContent <Notes <FNote " + para + ">>>>>>>>"},
    };
    auto with = [](std::string text, const std::string& in) {
        return text.replace(text.find('@'), 1, in);
    };
    for (const auto& [what, wrapper] : wrappers) {
        EXPECT_EQ(fCopy("<MIFFile 7.00>\n" + with(wrapper, xref) + "\n"),
                  "<MIFFile 7.00>\n" + with(wrapper, rewritten) + "\n")
            << what;
    }

    const std::vector<std::pair<const char*, std::string>> unchanged = {
        {"in a marker", "<TextFlow <Para <ParaLine <Marker " + xref + ">>>>"},
        {"in a page", "<Page <TextFlow <Para <ParaLine " + xref + ">>>>"},
        {"outside a paragraph line", "<TextFlow <Para " + xref + ">>"},
    };
    for (const auto& [what, text] : unchanged) {
        EXPECT_EQ(fCopy(text), text) << what;
    }

    EXPECT_EQ(fCopy("<TextFlow <Para <ParaLine <XRef <XRefSrcFile `'>>>>"),
              "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `'>>>>");
    // Empty ones stand as they were beside one that is rewritten (a file holding no other is
    // copied without the scanner).
    const std::string empties = sfRepeatTo(
        "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `'> <XRefSrcFile\t`'>>>>>\n<XRefSrcFile`'>\n",
        100000);
    EXPECT_EQ(fCopy(empties + with(wrappers[0].second, xref)),
              empties + with(wrappers[0].second, rewritten));
    // Without a string the empty one is put in before what follows.
    EXPECT_EQ(fCopy("<TextFlow <Para <ParaLine <XRef <XRefSrcFile >>>>"),
              "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `'>>>>");
    // An absolute path is kept, its escapes written as the string notation writes them.
    EXPECT_EQ(fCopy("<TextFlow <Para <ParaLine <XRef <XRefSrcFile `<r\\><c\\>a b<c\\>c.fm'>>>>"),
              "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `<r\\><c\\>a b<c\\>c.fm'>>>>");
    // White space longer than a chunk before the string stays; the rewrite still happens.
    const std::string blanks(3000, ' ');
    EXPECT_EQ(
        fCopy("<TextFlow <Para <ParaLine <XRef <XRefSrcFile " + blanks + "`<c\\>x.fm'>>>> tail"),
        "<TextFlow <Para <ParaLine <XRef <XRefSrcFile " + blanks.substr(0, 2048) +
            "`<r\\><c\\>proj<c\\>docs<c\\>x.fm'>>>> tail");
}

TEST_F(frameMifXrefTest, WritesPathBytesByTheFilesVersion) {
    const std::string body =
        "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `<c\\>\xC3\x9C"
        "bersicht.fm'>>>>\n";
    const std::string utf8 =
        "<TextFlow <Para <ParaLine <XRef <XRefSrcFile "
        "`<r\\><c\\>proj<c\\>docs<c\\>\xC3\x9C"
        "bersicht.fm'>>>>\n";
    const std::string escaped =
        "<TextFlow <Para <ParaLine <XRef <XRefSrcFile "
        "`<r\\><c\\>proj<c\\>docs<c\\>\\xc3 \\x9c bersicht.fm'>>>>\n";
    EXPECT_EQ(fCopy("<MIFFile 9.00>\n" + body), "<MIFFile 9.00>\n" + utf8);
    EXPECT_EQ(fCopy("# written by hand\n\n<MIFFile 2019> # ok\n" + body),
              "# written by hand\n\n<MIFFile 2019> # ok\n" + utf8);
    EXPECT_EQ(fCopy("<MIFFile 7.00>\n" + body), "<MIFFile 7.00>\n" + escaped);
    EXPECT_EQ(fCopy(body), escaped);
    // In MIF 8 an escape is a FrameRoman character: 0x80 is the A with diaeresis.
    EXPECT_EQ(fCopy("<MIFFile 8.00>\n<TextFlow <Para <ParaLine <XRef <XRefSrcFile "
                    "`<c\\>\\x80 .fm'>>>>"),
              "<MIFFile 8.00>\n<TextFlow <Para <ParaLine <XRef <XRefSrcFile "
              "`<r\\><c\\>proj<c\\>docs<c\\>\xC3\x84.fm'>>>>");
}

TEST_F(frameMifXrefTest, FindsTheStatementAcrossTheReadBlocks) {
    // A file is searched for the statement's name, and the head of its value, before it is
    // scanned; here they meet the end of the first 64 KiB block, after an empty value that
    // alone would leave the file as it stands.
    const std::string empty = "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `'>>>>>\n";
    const std::string head = "<MIFFile 7.00>\n" + empty + "<TextFlow <Para <ParaLine <XRef <";
    for (const std::size_t before :
         {std::size_t{5}, std::size_t{11}, std::size_t{12}, std::size_t{13}}) {
        const std::string filler = "# " + std::string(65536 - before - head.size() - 3, 'x') + "\n";
        const std::string text = filler + head + "XRefSrcFile `<c\\>other.fm'>>>>>\n";
        ASSERT_EQ(text.rfind("XRefSrcFile"), 65536U - before);
        EXPECT_EQ(fCopy(text),
                  filler + head + "XRefSrcFile `<r\\><c\\>proj<c\\>docs<c\\>other.fm'>>>>>\n")
            << before;
    }
}

TEST_F(frameMifXrefTest, AFailedCopyLeavesNoOutput) {
    frameMifXref filter;
    EXPECT_FALSE(filter.fPassThru(fFile("missing.mif"), fFile("out.mif"), sfBase()));
    EXPECT_FALSE(fs::exists(mDir / "out.mif"));

    fWrite("in.mif", "<MIFFile 7.00>\n");
    EXPECT_FALSE(filter.fPassThru(fFile("in.mif"), fFile("no/such/out.mif"), sfBase()));
    EXPECT_FALSE(fs::exists(mDir / "no"));

    // A copy onto its own input would truncate it before reading it.
    EXPECT_FALSE(filter.fPassThru(fFile("in.mif"), fFile("in.mif"), sfBase()));
    EXPECT_EQ(fRead("in.mif"), "<MIFFile 7.00>\n");

    // A string value longer than the scanner's buffer may grow.
    fWrite("out.mif", "old");
    frameMifXref limited;
    limited.fSetScannerBufferLimit(64 * 1024);
    const std::string longValue =
        "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `" + std::string(300000, 'a') + "'>>>>";
    EXPECT_EQ(fCopy(longValue, limited), "(failed)");
    EXPECT_FALSE(fs::exists(mDir / "out.mif"));
    EXPECT_NE(fCopy(longValue, filter), "(failed)");
}

// A work file of the caller's with nothing to rewrite takes the output's name, replacing what
// stood there; one with a cross-reference source is copied, rewritten, and stays.
TEST_F(frameMifXrefTest, AWorkFileWithNothingToRewriteIsMovedNotCopied) {
    const std::string plain = "<MIFFile 7.00>\n" + sfRepeatTo(kPassedOver, 3000);
    const std::string xref = "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `<c\\>o.fm'>>>>>\n";
    const std::string rewritten =
        "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `<r\\><c\\>proj<c\\>docs<c\\>o.fm'>>>>>\n";
    const std::string empty = "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `'>>>>>\n";
    const std::string twoSpaces = "<TextFlow <Para <ParaLine <XRef <XRefSrcFile  `'>>>>>\n";
    struct Case {
        const char* what;
        std::string text;
        bool moved;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"nothing to rewrite", plain, true, plain},
        {"an empty cross-reference source", plain + empty, true, plain + empty},
        {"an empty one after two spaces", plain + twoSpaces, false,
         plain + "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `'>>>>>\n"},
        {"a cross-reference source", plain + xref, false, plain + rewritten},
    };
    for (const Case& each : cases) {
        fWrite("work.mif", each.text);
        fWrite("out.mif", "old");
        frameMifXref filter;
        bool moved = !each.moved;
        EXPECT_TRUE(filter.fPassThruOrMove(fFile("work.mif"), fFile("out.mif"), sfBase(), moved))
            << each.what;
        EXPECT_EQ(moved, each.moved) << each.what;
        EXPECT_EQ(fs::exists(mDir / "work.mif"), !each.moved) << each.what;
        EXPECT_EQ(fRead("out.mif"), each.out) << each.what;
    }

    // Where the name cannot be taken (a folder stands there) the copy fails as fPassThru's
    // does, and the work file stays.
    fWrite("work.mif", plain);
    fs::create_directories(mDir / "folder.mif");
    frameMifXref filter;
    bool moved = true;
    EXPECT_FALSE(filter.fPassThruOrMove(fFile("work.mif"), fFile("folder.mif"), sfBase(), moved));
    EXPECT_FALSE(moved);
    EXPECT_EQ(fRead("work.mif"), plain);
}

// The bytes scanned as a writer gives them, in pieces cut anywhere (within the name, between
// it and its value, inside the value), answer as the filter's own reading of the file does, and
// the filter taking that answer moves or rewrites as it would have.
TEST_F(frameMifXrefTest, AScanOfWrittenPiecesAnswersAsTheFilesReading) {
    const std::string head = "<MIFFile 7.00>\n<Pgf <PgfTag `XRef'>>\n";
    const std::string tail = "\n<Para >\n";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"<XRefSrcFile `'>", false}, {"<XRefSrcFile\t`'>", false},
        {"<XRefSrcFile  `'>", true}, {"<XRefSrcFile `<c\\>o.fm'>", true},
        {"<XRefSrcFile", true},      {"<XRefSrcFile `", true},
        {"<XRefSrcFil `a'>", false},
    };
    for (const auto& [statement, mayHold] : cases) {
        const std::string text = head + statement + (statement.back() == '>' ? tail : "");
        for (std::size_t cut = head.size() - 2; cut <= text.size(); ++cut) {
            for (std::size_t second = cut; second <= std::min(text.size(), cut + 3); ++second) {
                frameMifXrefSourceScan scan;
                scan.fFeed(std::string_view(text).substr(0, cut));
                scan.fFeed(std::string_view(text).substr(cut, second - cut));
                scan.fFeed(std::string_view(text).substr(second));
                EXPECT_EQ(scan.fFinish(), mayHold)
                    << statement << " cut at " << cut << ", " << second;
            }
        }
        fWrite("work.mif", text);
        frameMifXref filter;
        bool moved = false;
        const frameMifXrefContent content =
            mayHold ? frameMifXrefContent::eMaySource : frameMifXrefContent::eNoSource;
        EXPECT_TRUE(
            filter.fPassThruOrMove(fFile("work.mif"), fFile("out.mif"), sfBase(), moved, content));
        EXPECT_EQ(moved, !mayHold) << statement;
        frameMifXref reader;
        bool readMoved = false;
        fWrite("work.mif", text);
        EXPECT_TRUE(
            reader.fPassThruOrMove(fFile("work.mif"), fFile("read.mif"), sfBase(), readMoved));
        EXPECT_EQ(readMoved, moved) << statement;
        EXPECT_EQ(fRead("out.mif"), fRead("read.mif")) << statement;
    }
}

TEST_F(frameMifXrefTest, AWriteThatFailsRemovesTheOutput) {
    // The file size limit makes a write fail part way (its signal ignored, as a failed write
    // is what is tested).
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction old {};
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old), 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Both ways of copying: through the scanner, and byte for byte when nothing can be
    // rewritten.
    const std::string xref = "<TextFlow <Para <ParaLine <XRef <XRefSrcFile `<c\\>o.fm'>>>>>\n";
    for (const std::string& text :
         {sfRepeatTo(kPassedOver, 200000), xref + sfRepeatTo(kPassedOver, 200000)}) {
        fWrite("in.mif", text);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        frameMifXref filter;
        bool result = filter.fPassThru(fFile("in.mif"), fFile("out.mif"), sfBase());
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(result);
        EXPECT_FALSE(fs::exists(mDir / "out.mif"));
    }
    ::sigaction(SIGXFSZ, &old, nullptr);
}

// The scanner's tokens and what its text buffer holds at each.
TEST_F(frameMifXrefTest, ScannerKeepsAllButValuesInItsTextBuffer) {
    using Step = std::pair<int, std::string>;  // token, then rere() for a value or aText()
    const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
        {"<Tbls> <Tbls\n>", {{10, "<Tbls> <Tbls\n"}, {6, "<Tbls> <Tbls\n>"}, {0, ""}}},
        {"<Tbls<Tbl >>", {{0, "<Tbls<Tbl >>"}}},
        {"<TextFlow <Para <ParaLine <XRef <XRefSrcFile\t `a\nb>c'> x",
         {{20, "<TextFlow "},
          {23, "<TextFlow <Para "},
          {24, "<TextFlow <Para <ParaLine "},
          {25, "<TextFlow <Para <ParaLine <XRef "},
          {26, "<TextFlow <Para <ParaLine <XRef <XRefSrcFile\t"},
          {5, "b>c'"},
          {0, ""}}},
    };
    for (const auto& [text, steps] : cases) {
        fWrite("scan.mif", text);
        frameMifXrefscan scanner;
        ASSERT_TRUE(scanner.BeginFile((mDir / "scan.mif").c_str()));
        for (const auto& [token, seen] : steps) {
            int got = scanner.getNext();
            EXPECT_EQ(got, token) << text;
            if (got == frameMifXrefscan::tkString) {
                EXPECT_EQ(std::string(scanner.rere().view()), seen) << text;
                EXPECT_EQ(std::string(scanner.aText().view()),
                          "<TextFlow <Para <ParaLine <XRef <XRefSrcFile\t `a\n")
                    << text;
            } else if (got != frameMifXrefscan::tkEndOfInput) {
                EXPECT_EQ(std::string(scanner.aText().view()), seen) << text;
            }
        }
    }

    // The buffer is handed out once it holds a chunk.
    fWrite("scan.mif", std::string(3000, ' '));
    frameMifXrefscan scanner;
    ASSERT_TRUE(scanner.BeginFile((mDir / "scan.mif").c_str()));
    EXPECT_EQ(scanner.getNext(), frameMifXrefscan::tkChunk);
    EXPECT_GE(scanner.aText().length(), frameMifCopyscan::kChunkSize);
    EXPECT_LT(scanner.aText().length(), frameMifCopyscan::kChunkSize + 64);
    EXPECT_FALSE(scanner.BeginFile((mDir / "missing.mif").c_str()));
}

}  // namespace
