// The frame and table preparation filter: the reduced MIF written out in full, the four
// collections, and the failures that leave no output and empty collections.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RWSet.h"
#include "app/bApp.h"
#include "bHash.h"
#include "bInt.h"
#include "bPair.h"
#include "bSet.h"
#include "filters/frameMifPrep.h"
#include "paths/bPathType.h"

namespace {

namespace fs = std::filesystem;

using Ids = std::vector<int>;
// Plain copies of what the filter fills in, so that whole results compare with EXPECT_EQ. Each map
// is keyed by an ID; in the pairs of tables and rects the first list holds AFrame numbers and the
// second ATbl numbers.
struct Collections {
    Ids dropped;
    std::map<int, Ids> frames;
    std::map<int, std::pair<Ids, Ids>> tables;
    std::map<int, std::pair<Ids, Ids>> rects;
};

// A null or a collectable that is no bSet fails the test here and gives an empty list, so the
// caller can go on. The members are cast without a check and must be bInt.
Ids sfIds(const RWCollectable* collectable) {
    Ids ids;
    const auto* set = dynamic_cast<const bSet*>(collectable);
    EXPECT_NE(set, nullptr);
    if (set != nullptr) {
        bSetIterator next(const_cast<bSet&>(*set));
        while (RWCollectable* member = next()) {
            ids.push_back(static_cast<bInt*>(member)->aValue());
        }
    }
    // Sorted so that the expected lists do not depend on the order in which the set is walked.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every key must be a bInt, since the cast is unchecked. The iterator's value() belongs to the key
// it returned last, so it is read before the next step.
template <class Value, class Convert>
std::map<int, Value> sfMap(const bHash& hash, Convert convert) {
    std::map<int, Value> map;
    RWHashDictionaryIterator next(const_cast<bHash&>(hash));
    while (RWCollectable* key = next()) {
        map[static_cast<bInt*>(key)->aValue()] = convert(next.value());
    }
    return map;
}

// The value must be a bPair whose halves are both sets; sfIds reports a half that is not.
std::pair<Ids, Ids> sfAnchors(const RWCollectable* value) {
    const auto* pair = static_cast<const bPair*>(value);
    return {sfIds(pair->aFirst()), sfIds(pair->aSecond())};
}

class frameMifPrepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process ID keeps test processes that run at the same time out of each other's
        // directory.
        mDir = fs::path(::testing::TempDir()) / ("mifprep_" + std::to_string(::getpid()));
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    bFile fFile(const std::string& name) const {
        return bFile(bPathType::eNative, bString((mDir / name).string()), bString());
    }

    // Binary mode keeps the bytes as they were written. A file that cannot be opened reads as an
    // empty string.
    std::string fRead(const std::string& name) const {
        std::ifstream in(mDir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the filter from `in` to `out`; the collections, and the result in `result`.
    Collections fRun(const std::string& in, const std::string& out, bool& result) {
        // Each run gets a new filter, so a page type or an ID seen in one run cannot reach the
        // next.
        frameMifPrep filter(fFile(in));
        bSet dropped;
        bHash frames;
        bHash tables;
        bHash rects;
        dropped.insert(new bInt(-5));  // replaced, never added to
        result = filter.fPrepPassThru(fFile(out), dropped, frames, tables, rects);
        Collections got;
        // The collections are copied after a failed run too, which lets a test check that they
        // were left empty.
        got.dropped = sfIds(&dropped);
        got.frames = sfMap<Ids>(frames, sfIds);
        got.tables = sfMap<std::pair<Ids, Ids>>(tables, sfAnchors);
        got.rects = sfMap<std::pair<Ids, Ids>>(rects, sfAnchors);
        return got;
    }

    // Prepares `text`; the reduced MIF, or "(failed)".
    std::string fPrepare(const std::string& text, Collections& got) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the filter opens the file. Opening it truncates what an earlier call in the same test
        // wrote.
        std::ofstream(mDir / "in.mif", std::ios::binary) << text;
        bool result = false;
        got = fRun("in.mif", "out.mif", result);
        return result ? fRead("out.mif") : "(failed)";
    }

    bApp mApp{"Fam", "Prod", "7.0"};
    fs::path mDir;
};

TEST_F(frameMifPrepTest, ReducesTheDocumentAndRecordsItsAnchors) {
    // Page 10 is a master page, 11 a body page and 13 a reference page. The flows name rectangles
    // 11 and 13, and 20, which lies in anchored frame 12. Table ID 1 occurs twice with different
    // anchors.
    const std::string in =
        "<MIFFile 7.00>\n"
        "<AFrames\n"
        " <Frame <ID 0012> <TextRect <ID 20>> <Frame <TextRect <ID 21>>>>\n"
        " <Frame <ID 13>>\n"
        ">\n"
        "<Tbls\n"
        " <Tbl <TblID 1> <TblBody <Row <Cell <CellContent <Para <PgfNumString `3.1'> <ParaLine\n"
        "  <AFrame 13> <ATbl 2>>>>>>>>\n"
        " <Tbl <TblID 1> <TblBody <Row <Cell <CellContent <Para <ParaLine <AFrame 99>>>>>>>>\n"
        ">\n"
        "<Page <PageType LeftMasterPage> <TextRect <ID 10>>>\n"
        "<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
        "<Page <PageType ReferencePage> <TextRect <ID 13>>>\n"
        "<TextFlow <Para <ParaLine <TextRectID 11> <AFrame 12>>>>\n"
        "<TextFlow <Para <PgfNumString `A.'> <ParaLine <TextRectID 13> <ATbl 1>>>>\n"
        "<TextFlow <Para <ParaLine <TextRectID 20> <AFrame 13>>>>\n";
    // Only the reference page stays, and the flow of rectangle 11 goes with its page; the newline
    // after each dropped statement remains. ID 0012 is written as 12, and each PgfNumString gets a
    // PgfNumFormat with the same text in front of it.
    const std::string out =
        "<MIFFile 7.00>\n"
        "<AFrames\n"
        " <Frame <ID 12> <TextRect <ID 20>> <Frame <TextRect <ID 21>>>>\n"
        " <Frame <ID 13>>\n"
        ">\n"
        "<Tbls\n"
        " <Tbl <TblID 1> <TblBody <Row <Cell <CellContent <Para <PgfNumFormat `3.1'>\n"
        "  <PgfNumString `3.1'> <ParaLine\n"
        "  <AFrame 13> <ATbl 2>>>>>>>>\n"
        " <Tbl <TblID 1> <TblBody <Row <Cell <CellContent <Para <ParaLine <AFrame 99>>>>>>>>\n"
        ">\n"
        "\n"
        "\n"
        "<Page <PageType ReferencePage> <TextRect <ID 13>>>\n"
        "\n"
        "<TextFlow <Para <PgfNumFormat `A.'>\n"
        "  <PgfNumString `A.'> <ParaLine <TextRectID 13> <ATbl 1>>>>\n"
        "<TextFlow <Para <ParaLine <TextRectID 20> <AFrame 13>>>>\n";
    Collections got;
    EXPECT_EQ(fPrepare(in, got), out);
    EXPECT_EQ(got.dropped, (Ids{10, 11}));
    // Frame 12 lists 21 as well, which sits in an inner frame. Frame 13 has no rectangle but still
    // gets an entry.
    EXPECT_EQ(got.frames, (std::map<int, Ids>{{12, {20, 21}}, {13, {}}}));
    // The first table with ID 1 stands: AFrame 99 of the second one is not recorded.
    EXPECT_EQ(got.tables, (std::map<int, std::pair<Ids, Ids>>{{1, {{13}, {2}}}}));
    // Rectangle 11 is here although its flow was dropped, because anchors are recorded for dropped
    // flows too. Rectangle 10 has no flow and so no entry.
    EXPECT_EQ(got.rects, (std::map<int, std::pair<Ids, Ids>>{
                             {11, {{12}, {}}}, {13, {{}, {1}}}, {20, {{13}, {}}}}));
}

TEST_F(frameMifPrepTest, DropsBodyPagesWithTheirFlows) {
    // Rectangle 6 lies two frames deep in the body page. The second page has no PageType and takes
    // BodyPage from the page before it, so 7 is dropped as well.
    const std::string pages =
        "<MIFFile 9.00>\n"
        "<Page <PageType BodyPage> <TextRect <ID 5>> <Frame <Frame <TextRect <ID 6>>>>>\n"
        "<Page <TextRect <ID 7>>>\n";
    Collections got;
    EXPECT_EQ(fPrepare(pages + "<TextFlow <Para <ParaLine <TextRectID 5> <String `a'>>>>\n"
                               "<TextFlow <Para <ParaLine <TextRectID 7> <ATbl 3>>>>\n",
                       got),
              "<MIFFile 9.00>\n\n\n\n\n");
    EXPECT_EQ(got.dropped, (Ids{5, 6, 7}));
    // A flow without anchors still gets an entry, with two empty lists.
    EXPECT_EQ(got.rects, (std::map<int, std::pair<Ids, Ids>>{{5, {{}, {}}}, {7, {{}, {3}}}}));

    // The first page without a type counts as no reference page; a later one keeps the type
    // of the page before it.
    EXPECT_EQ(fPrepare("<Page <TextRect <ID 1>>>\n<Page <PageType ReferencePage>>\n"
                       "<Page <TextRect <ID 2>>>\n",
                       got),
              "\n<Page <PageType ReferencePage>>\n<Page <TextRect <ID 2>>>\n");
    // Rectangle 2 is kept because its page follows a reference page.
    EXPECT_EQ(got.dropped, (Ids{1}));

    // Without pages nothing is dropped, and a flow's number still gets its format.
    EXPECT_EQ(fPrepare("<TextFlow <Para <PgfNumString `1'>>>", got),
              "<TextFlow <Para <PgfNumFormat `1'>\n  <PgfNumString `1'>>>");
    EXPECT_TRUE(got.dropped.empty());
}

TEST_F(frameMifPrepTest, ParsesFootnotesOfTableCellsAsParagraphs) {
    Collections got;
    EXPECT_EQ(fPrepare("<Tbls <Tbl <TblID 4> <TblTitle <TblTitleContent <Para <ParaLine "
                       "<ATbl 9>>>>> <TblH <Row <Cell <CellContent <Notes <FNote <ID 1> <Para "
                       "<PgfNumString `a'> <ParaLine <AFrame 8> <AFrame 0008>>>>>>>>>>>",
                       got),
              "<Tbls <Tbl <TblID 4> <TblTitle <TblTitleContent <Para <ParaLine <ATbl 9>>>>> "
              "<TblH <Row <Cell <CellContent <Notes <FNote <ID 1> <Para <PgfNumFormat `a'>\n"
              "  <PgfNumString `a'> <ParaLine <AFrame 8> <AFrame 8>>>>>>>>>>>");
    // The footnote's frame and the title's table both count for table 4. AFrame 8 and AFrame 0008
    // are the same number, so the set holds it once.
    EXPECT_EQ(got.tables, (std::map<int, std::pair<Ids, Ids>>{{4, {{8}, {9}}}}));
    // A number beyond an int is written as the largest one.
    EXPECT_EQ(fPrepare("<AFrames <Frame <ID 99999999999>>>", got),
              "<AFrames <Frame <ID 2147483647>>>");
}

TEST_F(frameMifPrepTest, AFailedRunLeavesNoOutputAndEmptyCollections) {
    // Starts as true so that the failing run has to set it to false.
    bool result = true;
    Collections got = fRun("missing.mif", "out.mif", result);
    EXPECT_FALSE(result);
    EXPECT_FALSE(fs::exists(mDir / "out.mif"));
    EXPECT_TRUE(got.dropped.empty() && got.frames.empty() && got.tables.empty());

    // In a successful run this untyped first page would put 1 into dropped, so the empty set below
    // shows that the failure cleared it or never filled it.
    std::ofstream(mDir / "in.mif", std::ios::binary) << "<Page <TextRect <ID 1>>>";
    // The input is readable this time; only the output's directory is absent, and the filter must
    // not create it.
    got = fRun("in.mif", "no/such/out.mif", result);
    EXPECT_FALSE(result);
    EXPECT_FALSE(fs::exists(mDir / "no"));
    EXPECT_TRUE(got.dropped.empty() && got.rects.empty());

    // A page larger than the spilling buffer's memory spills and comes back whole.
    const std::string big = "<Page <PageType ReferencePage> <TextRect <ID 3>>" +
                            std::string(100000, ' ') + "<Frame <TextRect <ID 4>>>>";
    std::ofstream(mDir / "in.mif", std::ios::binary | std::ios::trunc) << big;
    got = fRun("in.mif", "out.mif", result);
    EXPECT_TRUE(result);
    EXPECT_EQ(fRead("out.mif"), big);
    EXPECT_TRUE(got.dropped.empty());
    // Just in.mif and out.mif are left, so the spilled page leaves no temporary file in this
    // directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 2);
}

}  // namespace
