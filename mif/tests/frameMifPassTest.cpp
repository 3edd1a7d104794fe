// The one-page MIF writer: the page written out in full for a frame, the placement, the captured
// paragraph format and font, table requests, the delete sets, and the failures that leave no
// output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RWSet.h"
#include "app/bApp.h"
#include "bFloat.h"
#include "bInt.h"
#include "bSet.h"
#include "filters/frameMifPass.h"
#include "paths/bPathType.h"
#include "read/frameMifUnits.h"

namespace {

namespace fs = std::filesystem;

// The document of the examples: frame 4 anchored in the body text and holding a text line, the
// requested frame 5 anchored there too and holding text rectangle 20, and frame 7 anchored
// nowhere.
const std::string kDocument =
    "<MIFFile 7.00>\n"
    "<Document <DPageSize 8.5\" 11.0\"> <DStartPage 1>>\n"
    "<TblCatalog <TblFormat <TblTag `Format A'> <TblTitlePgf1 <Pgf <PgfTag `TableTitle'>>>>>\n"
    "<AFrames\n"
    " <Frame <ID 4> <TextLine <Font <FTag `Callout'>> <String `x'>> <ShapeRect 1.0\" 1.0\" 2.0\" "
    "2.0\">\n"
    "  <Element <ETag `Figure'>>>\n"
    " <Frame <ID 5> <ShapeRect 3.0\" 1.0\" 4.0\" 6.0\"> <BRect 3.0\" 1.0\" 4.0\" 6.0\"> "
    "<FrameType Below> <AnchorAlign Center> <TextRect <ID 20>>>\n"
    " <Frame <ID 7> <FrameType Below> <Element <ETag `Note'>>>\n"
    ">\n"
    "<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
    "<TextFlow <Para <ParaLine <TextRectID 11> <AFrame 4> <AFrame 5>>>>\n"
    "<TextFlow <Para <ParaLine <TextRectID 20> <String `inside'>>>>\n";

// The body page, with the two captured lines and the frame to print as given.
std::string sfBodyPage(const std::string& pgf, const std::string& font, const std::string& frame) {
    std::string lines =
        "<Page \n"
        " <PageType BodyPage>\n"
        " <PageNum `1'>\n"
        " <PageTag `'>\n"
        "<PageSize 17.000000\" 17.000000\">\n"
        " <PageOrientation Portrait>\n"
        " <PageAngle 0.0>\n"
        " <PageBackground `Default'>\n";
    if (pgf != "-") {
        lines += pgf + "\n" + font + "\n";
    }
    return lines +
           " <Frame\n"
           "  <Fill 7>\n"
           "  <ShapeRect 0.05\" 0.05\" 0.1\" 0.1\">\n"
           "  <BRect 0.05\" 0.05\" 0.1\" 0.1\">\n"
           "  <FrameType NotAnchored>\n"
           "   <Rectangle \n"
           "   <Unique 1000000005>\n"
           "   <Pen 0>\n"
           "   <PenWidth  1.0 pt>\n"
           "   <ShapeRect  0.02865\" 0.01823\" 0.03906\" 0.03125\">\n"
           "   <BRect  0.02865\" 0.01823\" 0.03906\" 0.03125\">\n"
           "  > # end of Rectangle\n"
           " >\n"
           "# Frame to print\n" +
           frame + "# end of Frame to print\n>\n";
}

// The lines of a text, without their line feeds.
std::vector<std::string> sfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// Line `number` (from 1) of the body page in `text`.
std::string sfPageLine(const std::string& text, std::size_t number) {
    std::vector<std::string> lines = sfLines(text);
    auto page = std::find(lines.begin(), lines.end(), "<Page ");
    if (page == lines.end() || static_cast<std::size_t>(lines.end() - page) < number) {
        return "(no such line)";
    }
    return page[static_cast<std::ptrdiff_t>(number) - 1];
}

std::vector<int> sfIds(const bSet& set) {
    std::vector<int> ids;
    bSetIterator next(const_cast<bSet&>(set));
    while (RWCollectable* member = next()) {
        ids.push_back(static_cast<bInt*>(member)->aValue());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

class frameMifPassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("mifpass_" + std::to_string(::getpid()));
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    bFile fFile(const std::string& name) const {
        return bFile(bPathType::eNative, bString((mDir / name).string()), bString());
    }
    bFile fWrite(const std::string& text) const {
        std::ofstream(mDir / "doc.mif", std::ios::binary | std::ios::trunc) << text;
        return fFile("doc.mif");
    }
    std::string fRead(const std::string& name) const {
        std::ifstream in(mDir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // One request on `pass`: the output, or "(failed)" when it returned false.
    std::string fRequest(frameMifPass& pass, int id, double width, double height,
                         frameMifPass::MIFToken kind = frameMifPass::stAFrames) {
        fs::remove(mDir / "out.mif");
        if (!pass.fPassThru(fFile("out.mif"), kind, id, bFloat(width), bFloat(height))) {
            EXPECT_FALSE(fs::exists(mDir / "out.mif"));
            return "(failed)";
        }
        return fRead("out.mif");
    }
    std::size_t fEntries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(mDir), fs::directory_iterator()));
    }

    bApp mApp{"Fam", "Prod", "7.0"};
    fs::path mDir;
};

TEST_F(frameMifPassTest, PutsTheRequestedFrameAloneOnABodyPage) {
    frameMifPass pass(fWrite(kDocument));
    ASSERT_FALSE(pass.aFailed());
    const std::string frame5 =
        " <Frame <ID 5> <ShapeRect 0\" 11.000000\" 4.000000\" 6.000000\"> <BRect 0\" 11.000000\" "
        "4.000000\" 6.000000\"> <FrameType NotAnchored> <AnchorAlign Left> <TextRect <ID 20>>>";
    EXPECT_EQ(
        fRequest(pass, 5, 4, 6),
        "<MIFFile 7.00>\n"
        "<Document <DPageSize  17.000000\" 17.000000\"> <DStartPage 1>>\n"
        "<TblCatalog <TblFormat <TblTag `Format A'> <TblTitlePgf1 <Pgf <PgfTag "
        "`TableTitle'>>>>>\n"
        "<AFrames\n"
        " \n"
        " \n"
        " <Frame <ID 7> <FrameType Below>>\n"
        ">\n"
        "\n"
        "\n" +
            sfBodyPage("   <Pgf <PgfTag `TableTitle'>>", "   <Font <FTag `Callout'>>", frame5) +
            "<TextFlow <Para <ParaLine <TextRectID 20> <String `inside'>>>>\n");

    // A frame as high as the page or higher starts at its top.
    EXPECT_NE(fRequest(pass, 5, 4, 20)
                  .find("<ShapeRect 0\" 0.000000\" 4.000000\" 20.000000\"> "
                        "<BRect 0\" 0.000000\" 4.000000\" 20.000000\">"),
              std::string::npos);
    // No frame has the id: no page of an empty frame.
    EXPECT_EQ(fRequest(pass, 99, 4, 6), "(failed)");
}

TEST_F(frameMifPassTest, KeepsTheFontCapturedBeforeFromRequestToRequest) {
    // Frame 4's text line follows its ID, so a request for it captures no font of its own.
    frameMifPass pass(fWrite(kDocument));
    ASSERT_NE(fRequest(pass, 5, 4, 6), "(failed)");
    const std::string second = fRequest(pass, 4, 2, 2);
    EXPECT_EQ(sfPageLine(second, 10), "   <Font <FTag `Callout'>>");
    // Frame 5 and the flow of its text rectangle are body text now.
    EXPECT_EQ(second.find("<ID 5>"), std::string::npos);
    EXPECT_EQ(second.find("inside"), std::string::npos);
    EXPECT_NE(second.find("# Frame to print\n <Frame <ID 4> <TextLine <Font <FTag `Callout'>> "
                          "<String `x'>> <ShapeRect 0\" 15.000000\" 2.000000\" 2.000000\">>"
                          "# end of Frame to print\n"),
              std::string::npos)
        << second;

    frameMifPass fresh(fWrite(kDocument));
    EXPECT_EQ(sfPageLine(fRequest(fresh, 4, 2, 2), 10), "");
}

TEST_F(frameMifPassTest, WritesTheCapturedLinesOnlyBeforeTheFirstTextFlow) {
    // Without text flows the page comes at the end, without the captured lines; a catalog
    // without a title paragraph format gives an empty line where it would stand.
    const std::string frames =
        "<AFrames <Frame <ID 1> <TextLine <Font <FTag `F'>>>>>\n"
        "<AFrames <Frame <ID 2> <BRect 1\" 1\" 1\" 1\">>>\n";
    const std::string frame2 = " <Frame <ID 2> <BRect 0\" 16.000000\" 1.000000\" 1.000000\">>";
    frameMifPass without(fWrite("<TblCatalog <TblFormat <TblTag `A'>>>\n" + frames));
    EXPECT_EQ(fRequest(without, 2, 1, 1),
              "<TblCatalog <TblFormat <TblTag `A'>>>\n<AFrames <Frame <ID 1> <TextLine <Font "
              "<FTag `F'>>>>>\n<AFrames >\n" +
                  sfBodyPage("-", "", frame2));

    frameMifPass with(
        fWrite("<TblCatalog <TblFormat <TblTag `A'>>>\n" + frames + "<TextFlow <Para>>"));
    const std::string out = fRequest(with, 2, 1, 1);
    EXPECT_EQ(sfPageLine(out, 9), "");
    EXPECT_EQ(sfPageLine(out, 10), "   <Font <FTag `F'>>");
    EXPECT_NE(out.find("# end of Frame to print\n>\n<TextFlow <Para>>"), std::string::npos);
}

TEST_F(frameMifPassTest, GivesARequestedTableAFormatAlignedLeftAtThePageTop) {
    struct Case {
        const char* format;
        const char* written;
    };
    const Case cases[] = {
        {"",
         " <TblFormat \n  <TblAlignment Left>\n  <TblPlacement Anywhere>\n >\n"
         " <TblNumColumns \n"},
        {"<TblFormat <TblAlignment Center> <TblPlacement Float>> ",
         "<TblFormat <TblAlignment Left> <TblPlacement PageTop>> <TblNumColumns "},
        {"<TblFormat <TblTag `A'>> ",
         "<TblFormat <TblTag `A'> <TblAlignment Left>\n  <TblPlacement Anywhere>\n >"
         " <TblNumColumns "},
        {"<TblFormat <TblPlacement Float>\n> ",
         "<TblFormat <TblPlacement PageTop>\n <TblAlignment Left>\n > <TblNumColumns "},
        {"<TblFormat <TblAlignment Center>> ",
         "<TblFormat <TblAlignment Left>  <TblPlacement Anywhere>\n > <TblNumColumns "},
    };
    for (const Case& each : cases) {
        const std::string table = std::string("<TblID 3> ") + each.format + "<TblNumColumns 2>";
        frameMifPass pass(fWrite("<Tbls <Tbl " + table + ">\n <Tbl <TblID 4> " + each.format +
                                 "<TblNumColumns 2>>>\n"));
        EXPECT_EQ(fRequest(pass, 3, 1, 1, frameMifPass::stTbls),
                  std::string("<Tbls <Tbl <TblID 3> ") + each.written + "2>>\n <Tbl <TblID 4> " +
                      each.format + "<TblNumColumns 2>>>\n" + sfBodyPage("-", "", ""))
            << each.format;
        EXPECT_EQ(fRequest(pass, 4, 1, 1), "(failed)") << "no frame has the table's id";
        EXPECT_EQ(fRequest(pass, 5, 1, 1, frameMifPass::stTbls), "(failed)");
    }
}

TEST_F(frameMifPassTest, DeletesWhatTheBodyTextAnchorsAtAnyDepth) {
    // Body rectangle 11 anchors frame 12 and table 1; table 1 anchors frame 13; frame 12 holds
    // rectangle 20, which anchors frame 14. The reference page's rectangle 30 and its frame 15
    // are no body text.
    frameMifPass pass(
        fWrite("<AFrames <Frame <ID 12> <TextRect <ID 20>>> <Frame <ID 13>> <Frame <ID 14>> "
               "<Frame <ID 15>>>\n"
               "<Tbls <Tbl <TblID 1> <TblBody <Row <Cell <CellContent <Para <ParaLine <AFrame "
               "13>>>>>>>>>\n"
               "<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
               "<Page <PageType ReferencePage> <TextRect <ID 30>>>\n"
               "<TextFlow <Para <ParaLine <TextRectID 11> <AFrame 12> <ATbl 1>>>>\n"
               "<TextFlow <Para <ParaLine <TextRectID 20> <AFrame 14>>>>\n"
               "<TextFlow <Para <ParaLine <TextRectID 30> <AFrame 15>>>>\n"));
    ASSERT_FALSE(pass.aFailed());
    struct Case {
        frameMifPass::MIFToken kind;
        int id;
        std::vector<int> rects, frames, tables;
    };
    const Case cases[] = {
        {frameMifPass::tkEndOfInput, 0, {11, 20}, {12, 13, 14}, {1}},
        {frameMifPass::stAFrames, 12, {11}, {13}, {1}},
        {frameMifPass::stTbls, 1, {11, 20}, {12, 14}, {}},
        {frameMifPass::stAFrames, 15, {11, 20}, {12, 13, 14}, {1}},
    };
    for (const Case& each : cases) {
        pass.fSetDelSets(each.kind, each.id);
        EXPECT_EQ(sfIds(pass.aDeletedRects()), each.rects) << each.id;
        EXPECT_EQ(sfIds(pass.aDeletedFrames()), each.frames) << each.id;
        EXPECT_EQ(sfIds(pass.aDeletedTables()), each.tables) << each.id;
    }
    // The request for frame 12 keeps the flow of its rectangle and the frame anchored there.
    const std::string out = fRequest(pass, 12, 1, 1);
    EXPECT_NE(out.find("<Frame <ID 14>>"), std::string::npos);
    EXPECT_NE(out.find("<Frame <ID 15>>"), std::string::npos);
    EXPECT_EQ(out.find("<Frame <ID 13>>"), std::string::npos);
    EXPECT_EQ(out.find("<TblID 1>"), std::string::npos);
    EXPECT_NE(out.find("<TextRectID 20>"), std::string::npos);
    EXPECT_NE(out.find("<TextRectID 30>"), std::string::npos);
}

TEST_F(frameMifPassTest, ReplacesThePageSizeWhateverItsUnits) {
    frameMifPass pass(
        fWrite("<Document <DPageSize 612,0 pt 27.94 cm 3\" # comment\n> >\n"
               "<AFrames <Frame <ID 1>>>"));
    EXPECT_EQ(fRequest(pass, 1, 1, 1),
              "<Document <DPageSize  17.000000\" 17.000000\"> >\n<AFrames >" +
                  sfBodyPage("-", "", " <Frame <ID 1>>"));
    const struct {
        double value;
        frameMifUnit unit;
    } halves[] = {{36, frameMifUnit::ePoints},
                  {0.5, frameMifUnit::eInches},
                  {12.7, frameMifUnit::eMillimeters},
                  {1.27, frameMifUnit::eCentimeters},
                  {3, frameMifUnit::ePicas}};
    for (const auto& half : halves) {
        EXPECT_DOUBLE_EQ(frameMifInches(half.value, static_cast<int>(half.unit)), 0.5);
    }
    EXPECT_DOUBLE_EQ(frameMifInches(100, static_cast<int>(frameMifUnit::eDidots)), 1.483);
    EXPECT_DOUBLE_EQ(frameMifInches(10, static_cast<int>(frameMifUnit::eCiceros)), 1.78);
    EXPECT_DOUBLE_EQ(frameMifInches(7, 0), 7);
    EXPECT_DOUBLE_EQ(frameMifLengthNumber(bString("12,5")), 12.5);
    EXPECT_DOUBLE_EQ(frameMifLengthNumber(bString("$25")), 0.25);
}

TEST_F(frameMifPassTest, ReadsEveryLengthToTheSameBitsAsTheFullParse) {
    // Short lengths are read without the full parse; they must round exactly as it does,
    // including the ones whose digits come near the limits of a double's exact integers.
    const std::vector<std::string> written = {"0",
                                              "-0",
                                              "+7",
                                              "12.0",
                                              "0.1",
                                              "0.3",
                                              "72.000",
                                              "-0.25",
                                              "1,5",
                                              "$75",
                                              "3.",
                                              ".5",
                                              "0.1234567",
                                              "123456789012345",
                                              "999999999999999",
                                              "0.000000000000001",
                                              "9007199254740993",
                                              "1.7976931348623157",
                                              "1e3",
                                              " 4",
                                              "4 ",
                                              "-",
                                              ".",
                                              "1.2.3",
                                              "",
                                              "12x",
                                              "0.3333333333333333333"};
    std::vector<std::string> all = written;
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        std::string text = std::to_string((state >> 11) % 1000000000000000ULL);
        const std::size_t point = (state >> 3) % (text.size() + 1);
        text.insert(point, ".");
        all.push_back((state & 1) != 0 ? "-" + text : text);
    }
    for (const std::string& text : all) {
        std::string normal = text;
        std::replace(normal.begin(), normal.end(), ',', '.');
        std::replace(normal.begin(), normal.end(), '$', '.');
        double expected = 0.0;
        bFloat::sfParse(bString(normal), expected);
        const double read = frameMifLengthNumber(std::string_view(text));
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
    }
}

TEST_F(frameMifPassTest, FailsWithoutLeavingFilesBehind) {
    {
        frameMifPass missing(fFile("missing.mif"));
        EXPECT_TRUE(missing.aFailed());
        EXPECT_EQ(fRequest(missing, 1, 1, 1), "(failed)");
    }
    EXPECT_EQ(fEntries(), 0u);
    {
        frameMifPass pass(fWrite("<AFrames <Frame <ID 1>>>"));
        ASSERT_FALSE(pass.aFailed());
        // The reduced MIF lies beside the MIF, readable by its owner alone.
        EXPECT_EQ(pass.aReducedMif().absolutePath(), fFile("doc.mif").absolutePath());
        EXPECT_EQ(fs::status(pass.aReducedMif().aAbsPath().data()).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(pass.fPassThru(fFile("no/such/out.mif"), frameMifPass::stAFrames, 1, bFloat(1),
                                    bFloat(1)));
        EXPECT_FALSE(
            pass.fPassThru(pass.aReducedMif(), frameMifPass::stAFrames, 1, bFloat(1), bFloat(1)));
        EXPECT_NE(fRequest(pass, 1, 1, 1), "(failed)");
        fs::remove(mDir / "out.mif");
        // The reduced MIF, its parts and the input of the last request.
        EXPECT_EQ(fEntries(), 4u);
    }
    // The writer removes the files it made, and nothing else.
    EXPECT_EQ(fEntries(), 1u);
}

// A writer keeps its scanner and buffers from request to request. Whatever came before (a large
// frame that spilled to a work file, another output folder, a copy cut short by a full device,
// an id no frame has), each page is the one a writer of its own gives, and the work files the
// buffers spilled to are gone with the writer.
TEST_F(frameMifPassTest, GivesEachRequestThePageOfAWriterOfItsOwn) {
    const std::string large(3 * frameMifPass::kSpillSize, 'x');
    // A statement the writer passes over is written out as it is read: a full device fails the
    // copy inside it.
    const std::string text =
        "<MIFFile 7.00>\n<Notes `" + large +
        "'>\n<AFrames\n"
        " <Frame <ID 1> <ShapeRect 1.0\" 1.0\" 2.0\" 2.0\">>\n"
        " <Frame <ID 2> <ShapeRect 1.0\" 1.0\" 2.0\" 2.0\"> <TextLine <String `" +
        large +
        "'>>>\n"
        " <Frame <ID 3> <BRect 1.0\" 1.0\" 2.0\" 2.0\">>\n"
        ">\n<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
        "<TextFlow <Para <ParaLine <TextRectID 11> <AFrame 1> <AFrame 2> "
        "<AFrame 3>>>>\n";
    const bFile doc = fWrite(text);
    const auto alone = [&](int id) {
        frameMifPass own(doc);
        return fRequest(own, id, 1.5, 2.5);
    };
    const std::string expected[4] = {"", alone(1), alone(2), alone(3)};
    ASSERT_NE(expected[2].find(large), std::string::npos);
    fs::create_directories(mDir / "a");
    fs::create_directories(mDir / "b");
    const bool full = fs::exists("/dev/full");
    {
        frameMifPass pass(doc);
        ASSERT_FALSE(pass.aFailed());
        const struct {
            const char* folder;
            int id;
        } requests[] = {{"a", 1}, {"a", 2}, {"full", 1}, {"b", 2}, {"a", 9},
                        {"a", 3}, {"b", 1}, {"full", 3}, {"b", 3}, {"b", 2}};
        for (const auto& request : requests) {
            const bool toFull = std::strcmp(request.folder, "full") == 0;
            if (toFull && !full) {
                continue;
            }
            const bFile out = toFull ? bFile(bPathType::eNative, bString("/dev/full"), bString())
                                     : fFile(std::string(request.folder) + "/out.mif");
            const bool written =
                pass.fPassThru(out, frameMifPass::stAFrames, request.id, bFloat(1.5), bFloat(2.5));
            const std::string label = std::string(request.folder) + std::to_string(request.id);
            if (toFull || request.id == 9) {
                EXPECT_FALSE(written) << label;
                continue;
            }
            ASSERT_TRUE(written) << label;
            EXPECT_EQ(fRead(std::string(request.folder) + "/out.mif"), expected[request.id])
                << label;
        }
    }
    for (const char* folder : {"a", "b"}) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mDir / folder)) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"out.mif"}) << folder;
    }
}

// A document prints its frames one request after the other: each request reads what its page
// holds, not the whole document (it used to read the whole document for every frame). The work
// of printing every frame is the bytes read: the document once, then each request's own input.
// Each request is measured on a sample of the frames of documents of 100 and 200 frames;
// printing all 200 reads less than 2.5 times what printing all 100 does (it used to read four
// times as much).
TEST_F(frameMifPassTest, PrintingEveryFrameReadsInProportionToTheDocument) {
    const auto document = [](int frames) {
        std::string text = "<MIFFile 7.00>\n<AFrames\n";
        std::string anchors;
        for (int id = 1; id <= frames; ++id) {
            text += " <Frame <ID " + std::to_string(id) +
                    "> <ShapeRect 1.0\" 1.0\" 2.0\" 2.0\"> <TextLine <Font <FTag `F'>> <String `" +
                    std::string(200, 'x') + "'>>> # end of Frame\n";
            anchors += " <AFrame " + std::to_string(id) + ">";
        }
        return text + "> # end of AFrames\n<Page <PageType BodyPage> <TextRect <ID 11>>>\n" +
               "<TextFlow <Para <ParaLine <TextRectID 11>" + anchors + ">>>\n";
    };
    constexpr int kSample = 5;
    double all[2] = {};
    const int sizes[2] = {100, 200};
    for (int at = 0; at < 2; ++at) {
        const int frames = sizes[at];
        frameMifPass pass(fWrite(document(frames)));
        ASSERT_FALSE(pass.aFailed());
        const std::uint64_t split = pass.aBytesScanned();
        for (int n = 1; n <= kSample; ++n) {
            const int id = n * frames / kSample;
            ASSERT_TRUE(
                pass.fPassThru(fFile("out.mif"), frameMifPass::stAFrames, id, bFloat(2), bFloat(2)))
                << id;
            // The page holds its frame alone.
            const std::string page = fRead("out.mif");
            EXPECT_NE(page.find("# Frame to print\n <Frame <ID " + std::to_string(id) + ">"),
                      std::string::npos);
            EXPECT_EQ(page.find("<ID " + std::to_string(id == 1 ? 2 : 1) + ">"), std::string::npos);
        }
        const double request = static_cast<double>(pass.aBytesScanned() - split) / kSample;
        all[at] = static_cast<double>(split) + frames * request;
    }
    EXPECT_LT(all[1], 2.5 * all[0]);
}

}  // namespace
