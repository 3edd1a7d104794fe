// The scan pass and the reader's scan step: what the pass records for footnotes, links in the
// text of anchored frames and elements, which frames and tables count for body text, and the
// second scan after the document's conditions or cross-reference formats were set.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ScanTestSupport.h"
#include "passes/frameScanPass.h"

namespace {

std::map<int, int> asMap(const frameParaMap<int>& map) {
    std::map<int, int> out;
    map.fEach([&out](int paragraph, int holder) { out[paragraph] = holder; });
    return out;
}

std::map<int, int> asMap(const bHashbIntbInt& map) {
    std::map<int, int> out;
    bHashbIntbIntIter walk(const_cast<bHashbIntbInt&>(map));
    while (const auto* key = static_cast<const bInt*>(walk())) {
        out[key->aValue()] = static_cast<const bInt*>(walk.value())->aValue();
    }
    return out;
}

std::map<int, std::string> asMap(const bHashbIntbString& map) {
    std::map<int, std::string> out;
    bTypedHashIter<bHashbIntbString> walk(const_cast<bHashbIntbString&>(map));
    while (const auto* key = static_cast<const bInt*>(walk())) {
        out[key->aValue()] = std::string(static_cast<const bString*>(walk.value())->view());
    }
    return out;
}

std::map<int, std::string> asMap(const frameParaScopes& map) {
    std::map<int, std::string> out;
    map.fEach(
        [&out](int paragraph, const bString& tag) { out[paragraph] = std::string(tag.view()); });
    return out;
}

std::map<std::string, int> asMap(const bHashbStringbInt& map) {
    std::map<std::string, int> out;
    bHashbStringbIntIter walk(const_cast<bHashbStringbInt&>(map));
    while (const auto* key = static_cast<const bString*>(walk())) {
        out[std::string(key->view())] = static_cast<const bInt*>(walk.value())->aValue();
    }
    return out;
}

// The body targets the registration sees: BodyLinkTargets and every paragraph's own.
std::map<std::string, int> bodyTargets(const frameScanInfo& scan) {
    std::map<std::string, int> out;
    scan.fEachBodyLinkTarget([&](const bString& name, const bInt& paragraph) {
        out.emplace(std::string(name.view()), paragraph.aValue());
    });
    return out;
}

std::map<int, std::map<std::string, int>> asMap(const bHashbIntbHbSbI& maps) {
    std::map<int, std::map<std::string, int>> out;
    bHashbIntbHbSbIIter walk(const_cast<bHashbIntbHbSbI&>(maps));
    while (const auto* key = static_cast<const bInt*>(walk())) {
        out[key->aValue()] = asMap(*static_cast<const bHashbStringbInt*>(walk.value()));
    }
    return out;
}

// The frame, table or footnote targets the registration sees: the map's and every paragraph's
// own, by holder.
using ObjectTargets = std::map<int, std::map<std::string, int>>;
template <class Each>
ObjectTargets objectTargets(Each each) {
    ObjectTargets out;
    each([&out](const bInt& id, const bString& name, const bInt& paragraph) {
        out[id.aValue()].emplace(std::string(name.view()), paragraph.aValue());
    });
    return out;
}
ObjectTargets frameTargets(const frameScanInfo& scan) {
    return objectTargets([&scan](auto visit) { scan.fEachFrameLinkTarget(visit); });
}
ObjectTargets tableTargets(const frameScanInfo& scan) {
    return objectTargets([&scan](auto visit) { scan.fEachTableLinkTarget(visit); });
}
ObjectTargets noteTargets(const frameScanInfo& scan) {
    return objectTargets([&scan](auto visit) { scan.fEachFNoteLinkTarget(visit); });
}

template <class Set>
std::set<std::string> names(const Set& set) {
    std::set<std::string> out;
    bSetIterator walk(const_cast<Set&>(set));
    while (const auto* name = static_cast<const bString*>(walk())) {
        out.emplace(name->view());
    }
    return out;
}

std::vector<int> asList(const frameParaOrder& list) {
    return std::vector<int>(list.begin(), list.end());
}

using scantest::ScanPassTest;

TEST_F(ScanPassTest, RecordsBodyAndTableFootnotes) {
    // The second flow's footnote follows a flow that ended in body text: its paragraphs still
    // belong to the footnote, not to the body.
    ASSERT_TRUE(scan(R"(<MIFFile 7.00>
<Tbls <Tbl <TblID 1> <TblTag `Grid'> <Unique 100> <TblBody <Row <Cell <CellContent
 <Notes <FNote <ID 8> <Para <Unique 80> <PgfTag `TableNote'> <ParaLine <String `tn'>>>>>
 <Para <Unique 30> <PgfTag `Cell'> <ParaLine <String `x'> <FNote 8>>>>>>>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow
 <Notes <FNote <ID 7> <Para <Unique 70> <PgfTag `Footnote'> <ParaLine <String `n1'>>>
  <Para <Unique 71> <PgfTag `Second'> <ParaLine <String `n2'>>>>>
 <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <String `a'> <FNote 7> <ATbl 1>>>>
<TextFlow <Notes <FNote <ID 9> <Para <Unique 90> <PgfTag `Footnote'> <ParaLine <String `n'>>>>>
 <Para <Unique 2> <PgfTag `Body'> <ParaLine <TextRectID 11> <FNote 9>>>>
)")) << error;
    const frameScanInfo& scan = record();
    EXPECT_EQ(asMap(scan.FNoteFirstParas()), (std::map<int, int>{{7, 70}, {8, 80}, {9, 90}}));
    EXPECT_EQ(asMap(scan.FNoteRefParas()), (std::map<int, int>{{7, 1}, {8, 30}, {9, 2}}));
    EXPECT_EQ(asMap(scan.FNoteAnchors()), (std::map<int, int>{{7, 1}, {8, 30}, {9, 2}}));
    EXPECT_EQ(asMap(scan.FNoteParaTags()),
              (std::map<int, std::string>{{7, "Footnote"}, {8, "TableNote"}, {9, "Footnote"}}));
    EXPECT_EQ(asMap(scan.FNoteParas()), (std::map<int, int>{{70, 7}, {71, 7}, {80, 8}, {90, 9}}));
    EXPECT_EQ(noteTargets(scan),
              (ObjectTargets{
                  {7, {{"2 70", 70}, {"2 71", 71}}}, {8, {{"2 80", 80}}}, {9, {{"2 90", 90}}}}));
    // A table footnote lies in its table as well.
    EXPECT_EQ(asMap(scan.TableParas()), (std::map<int, int>{{30, 1}, {80, 1}}));
    EXPECT_EQ(asList(scan.BodyParaOrder()), (std::vector<int>{1, 2}));
    EXPECT_EQ(names(results().Styles().Markers()),
              (std::set<std::string>{"Footnote", "Footnote Number"}));
    EXPECT_EQ(names(results().Styles().Paragraphs()),
              (std::set<std::string>{"Body", "Cell", "Footnote", "Second", "TableNote"}));
    // A footnote's targets land on its own paragraphs, resolved through the reference.
    EXPECT_EQ(registered("2 71"), 71);
}

// A run's names count where the run stands. A paragraph without a Unique keeps the character
// state of the one before, so table 2's only run repeats table 1's last: it is recorded for
// table 2 all the same.
TEST_F(ScanPassTest, RecordsARunThatRepeatsTheLastOneInItsOwnTable) {
    ASSERT_TRUE(scan(R"(<MIFFile 7.00>
<Tbls
 <Tbl <TblID 1> <TblTag `Grid'> <Unique 100> <TblBody <Row <Cell <CellContent <Para
  <Unique 10> <PgfTag `Cell'> <ParaLine <Font <FTag `A'>> <String `x'>>>>>>>>
 <Tbl <TblID 2> <TblTag `Grid'> <Unique 200> <TblBody <Row <Cell <CellContent <Para
  <PgfTag `Cell'> <ParaLine <String `x'>>>>>>>>
>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <ATbl 2>>>>
)")) << error;
    // Table 1 stands nowhere in the body: its names count only through table 2.
    EXPECT_EQ(names(results().Styles().Characters()), (std::set<std::string>{"A"}));
}

TEST_F(ScanPassTest, RecordsLinksInFrameText) {
    ASSERT_TRUE(scan(R"(<MIFFile 7.00>
<AFrames <Frame <ID 6> <Unique 600> <TextRect <ID 20> <ShapeRect 0" 0" 1" 1">>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <AFrame 6>>>>
<TextFlow <Para <Unique 5> <PgfTag `Label'> <ParaLine <TextRectID 20>
 <Marker <MType 8> <MText `newlink callout'> <Unique 50>>
 <Marker <MType 9> <MText `12345: Fig'> <Unique 51>>
 <Marker <MType 8> <MText `gotolink other.fm:Intro'> <Unique 52>>
 <XRef <XRefName `Page'> <XRefSrcText `Heading'> <XRefSrcFile `other.fm'> <Unique 53>>
 <String `see'> <XRefEnd>>>>
)")) << error;
    const frameScanInfo& scan = record();
    EXPECT_EQ(frameTargets(scan), (ObjectTargets{{6,
                                                  {{"0 callout", 5},
                                                   {"1 50", 5},
                                                   {"1 51", 5},
                                                   {"1 52", 5},
                                                   {"2 5", 5},
                                                   {"3 53", 5},
                                                   {"4 12345", 5}}}}));
    EXPECT_EQ(bodyTargets(scan), (std::map<std::string, int>{{"2 1", 1}}));
    EXPECT_EQ(names(results().Styles().Markers()),
              (std::set<std::string>{"Image Hyper End", "Image Hyper Goto File&Tag",
                                     "Image X-Ref End", "Image X-Ref Goto File&Tag"}));
    // The frame's text becomes part of its image: its targets land on the anchoring paragraph.
    EXPECT_EQ(registered("0 callout"), 1);
    EXPECT_EQ(registered("4 12345"), 1);
    // Frame text names no format the document uses.
    EXPECT_EQ(names(results().Styles().Paragraphs()), (std::set<std::string>{"Body"}));
}

// A paragraph's own target is not stored but follows from the paragraph order: in a long
// document, the first, a middle and the last paragraph are still registered where they lie.
TEST_F(ScanPassTest, TheOwnTargetOfAParagraphDeepInALongDocumentIsRegistered) {
    std::string mif = "<MIFFile 7.00>\n<Page <PageType BodyPage> <TextRect <ID 11>>>\n<TextFlow\n";
    std::vector<int> uniques;
    for (int at = 0; at < 3000; ++at) {
        uniques.push_back(at * 7919 + 3);
        mif += " <Para <Unique " + std::to_string(uniques.back()) +
               "> <PgfTag `Body'> <ParaLine <TextRectID 11> <String `p'>>>\n";
    }
    mif += ">\n";
    ASSERT_TRUE(scan(mif)) << error;
    const std::map<std::string, int> targets = bodyTargets(record());
    EXPECT_EQ(targets.size(), uniques.size());
    for (const int unique : {uniques.front(), uniques[1777], uniques.back()}) {
        const std::string name = "2 " + std::to_string(unique);
        EXPECT_EQ(registered(name.c_str()), unique) << name;
        EXPECT_EQ(targets.count(name), 1u) << name;
    }
    EXPECT_EQ(registered("2 4"), -1);
}

// The own targets of cell paragraphs are not stored in the table's map either, which keeps
// the table's entry: in a long table the first, a middle and the last cell are registered.
TEST_F(ScanPassTest, TheOwnTargetOfACellDeepInALongTableIsRegistered) {
    std::string mif =
        "<MIFFile 7.00>\n<Tbls <Tbl <TblID 4> <TblTag `Grid'> <Unique 400> <TblBody\n";
    std::vector<int> uniques;
    for (int at = 0; at < 2000; ++at) {
        uniques.push_back(at * 7919 + 5);
        mif += " <Row <Cell <CellContent <Para <Unique " + std::to_string(uniques.back()) +
               "> <PgfTag `Cell'> <ParaLine <String `c'>>>>>>\n";
    }
    mif +=
        ">>>\n<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
        "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <ATbl 4>>>>\n";
    ASSERT_TRUE(scan(mif)) << error;
    EXPECT_EQ(asMap(record().TableLinkTargets()), (ObjectTargets{{4, {}}}));
    const ObjectTargets targets = tableTargets(record());
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.at(4).size(), uniques.size());
    for (const int unique : {uniques.front(), uniques[1234], uniques.back()}) {
        const std::string name = "2 " + std::to_string(unique);
        EXPECT_EQ(registered(name.c_str()), unique) << name;
    }
}

TEST_F(ScanPassTest, DropsLinksOfParagraphsWithoutAUnique) {
    // Targets in a cell or frame paragraph without a Unique have nowhere to land; the next
    // paragraph does not take them over.
    ASSERT_TRUE(scan(R"(<MIFFile 7.00>
<Tbls <Tbl <TblID 1> <TblTag `Grid'> <Unique 100> <TblBody <Row <Cell <CellContent
 <Para <PgfTag `Cell'> <ParaLine <Marker <MType 2> <MText `i'> <Unique 60>>>>
 <Para <Unique 31> <PgfTag `Cell'> <ParaLine <String `x'>>>>>>>>>
<AFrames <Frame <ID 6> <Unique 600> <TextRect <ID 20> <ShapeRect 0" 0" 1" 1">>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <ATbl 1> <AFrame 6>>>>
<TextFlow <Para <PgfTag `Label'> <ParaLine <TextRectID 20> <Marker <MType 2> <MText `f'>
 <Unique 61>>>> <Para <Unique 5> <PgfTag `Label'> <ParaLine <TextRectID 20>>>>
)")) << error;
    EXPECT_EQ(tableTargets(record()), (ObjectTargets{{1, {{"2 31", 31}}}}));
    EXPECT_EQ(frameTargets(record()), (ObjectTargets{{6, {{"2 5", 5}}}}));
}

TEST_F(ScanPassTest, RecordsElementTargetsAndDefinitions) {
    ASSERT_TRUE(scan(R"(<MIFFile 7.00>
<ElementDefCatalog
 <ElementDef <EDTag `Section'> <EDAttrDefinitions <EDAttrDef <EDAttrName `Level'>
  <EDAttrDefValues <EDAttrDefValue `1'> <EDAttrDefValue `2'>>>>>
 <ElementDef <EDTag `Plain'>>
>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11>
 <ElementBegin <ETag `Section'> <Unique 400> <Attributes
  <Attribute <AttrName `uid'> <AttrValue `x7'>> <Attribute <AttrName `ID'> <AttrValue `sec1'>>
  <Attribute <AttrName `Id'> <AttrValue `'>> <Attribute <AttrName `Level'> <AttrValue `2'>>>>
 <String `a'> <ElementEnd `Section'>>>>
)")) << error;
    const frameScanInfo& scan = record();
    EXPECT_EQ(bodyTargets(scan),
              (std::map<std::string, int>{{"2 1", 1}, {"4 sec1", 1}, {"4 x7", 1}, {"5 400", 1}}));
    ASSERT_TRUE(scan.ElementDefs().fLookup(bString("Section")));
    const bHashbStringbString& definitions = scan.ElementDefs().aValue();
    ASSERT_TRUE(definitions.fLookup(bString("Level")));
    EXPECT_EQ(definitions.aValue().view(), "1\n2");
    // A definition without attributes adds nothing.
    EXPECT_EQ(scan.ElementDefs().entries(), 1u);
}

TEST_F(ScanPassTest, ScopesParagraphsByTheirElementsOnRequest) {
    project.Options().UsesElementsForParagraphs() = 1;
    ASSERT_TRUE(scan(R"(<MIFFile 7.00>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11>
 <ElementBegin <ETag `Chapter'>> <ElementBegin <ETag `Title'>> <String `a'>>>>
)")) << error;
    EXPECT_EQ(asMap(record().BodyParaScopes()), (std::map<int, std::string>{{1, "Chapter:Title"}}));
    EXPECT_EQ(names(results().Styles().Paragraphs()), (std::set<std::string>{"Chapter:Title"}));
}

// The use test over hand-made containers: which frames (A) and tables (T) count for body text.
TEST_F(ScanPassTest, UseTestFollowsContainers) {
    frameScanPass pass(project, 1);
    auto& scan = const_cast<frameScanInfo&>(*pass.aScanInfo());
    scan.BodyTables().fInsert(bInt(1));
    scan.BodyFrames().fInsert(bInt(10));
    const std::pair<const char*, const char*> containers[] = {
        {"T2", "T1"},   // in a body table
        {"T3", "T2"},   // two tables deep
        {"A11", "T3"},  // a frame in a nested table
        {"T4", "A10"},  // in a frame anchored in body text
        {"A12", "T4"},  // in a table inside that frame
        {"T5", "T6"},   // in a table anchored nowhere in the body
        {"T7", "T8"},   // a ring of tables
        {"T8", "T7"},   //
        {"T9", "T9"},   // a table in itself
        {"T13", "Tx"},  // a container of no known id
    };
    for (const auto& [key, container] : containers) {
        scan.Containers().fInsert(bString(key), bString(container));
    }
    const struct {
        bool frames;
        int id;
        bool used;
    } cases[] = {
        {false, 1, true},   {false, 2, true},  {false, 3, true},  {true, 11, true},
        {true, 10, true},   {false, 4, false}, {true, 12, false}, {false, 5, false},
        {false, 6, false},  {false, 7, false}, {false, 8, false}, {false, 9, false},
        {false, 13, false}, {true, 14, false},
    };
    for (const auto& c : cases) {
        bHashbIntbInt ids;
        ids.fInsert(bInt(c.id), bInt(1000 + c.id));
        std::set<int> used;
        pass.fReconcileAFramesOrATables(c.frames, ids, used);
        EXPECT_EQ(used.count(c.id) == 1, c.used) << (c.frames ? "A" : "T") << c.id;
    }
    bHashbIntbSetbString byTable;
    for (const auto& [id, name] : {std::pair{2, "In2"}, std::pair{5, "In5"}, std::pair{4, "In4"}}) {
        bSetbString set;
        set.fInsert(bString(name));
        byTable.fInsert(bInt(id), set);
    }
    bSetbString tags;
    pass.fReconcileTagsInTables(byTable, tags);
    EXPECT_EQ(names(tags), (std::set<std::string>{"In2"}));
}

constexpr const char* kFormatDocument = R"(<MIFFile 7.00>
<XRefFormats <XRefFormat <XRefName `Page'> <XRefDef `MIF'>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11>
 <XRef <XRefName `Page'> <XRefSrcText `x'> <XRefSrcFile `'> <Unique 9>>>>>
)";

TEST_F(ScanPassTest, ScansAgainAfterTheFormatsAreSet) {
    document(1).aXRefFormats().fInsert(bString("Page"), bString("wanted"));
    standIn.onSet = [&] {
        writeFile("doc.mif",
                  std::string(kFormatDocument)
                      .replace(std::string(kFormatDocument).find("`MIF'"), 5, "`wanted'"));
    };
    EXPECT_TRUE(scan(kFormatDocument)) << error;
    EXPECT_EQ(standIn.formatCalls, 1);
    EXPECT_EQ(standIn.conditionCalls, 0);
    // The result is the second scan's, over the MIF the engine wrote.
    ASSERT_TRUE(results().XRefFormats().fLookup(bString("Page")));
    EXPECT_EQ(results().XRefFormats().aValue().view(), "wanted");
}

TEST_F(ScanPassTest, FailsWhenTheFormatsCannotBeSet) {
    document(1).aXRefFormats().fInsert(bString("Page"), bString("wanted"));
    standIn.succeed = false;
    standIn.onSet = [&] { writeFile("doc.mif", "<MIFFile 7.00>\n"); };
    EXPECT_FALSE(scan(kFormatDocument));
    EXPECT_EQ(error, "FrameMaker did not answer.");
    EXPECT_EQ(standIn.formatCalls, 1);
    // No second scan: the results are the first scan's.
    ASSERT_TRUE(results().XRefFormats().fLookup(bString("Page")));
    EXPECT_EQ(results().XRefFormats().aValue().view(), "MIF");
}

constexpr const char* kFormatAndConditionDocument = R"(<MIFFile 7.00>
<ConditionCatalog <Condition <CTag `Comment'> <CState CShown>>>
<XRefFormats <XRefFormat <XRefName `Page'> <XRefDef `MIF'>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11>
 <Conditional <InCondition `Comment'>> <String `a'> <Unconditional>
 <XRef <XRefName `Page'> <XRefSrcText `x'> <XRefSrcFile `'> <Unique 9>>>>>
)";

TEST_F(ScanPassTest, AUniqueSeenTwiceIsNamedAsTheMifWritesIt) {
    // FrameMaker writes negative Uniques; the id keeps the number without its sign.
    const struct {
        const char* unique;
        int id;
    } cases[] = {{"5", 5}, {"-4711", 4711}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unique);
        app.logged.clear();
        const std::string para = std::string(" <Para <Unique ") + c.unique +
                                 "> <PgfTag `Body'> <ParaLine <TextRectID 11> <String `a'>>>\n";
        ASSERT_TRUE(
            scan("<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
                 "<TextFlow\n" +
                 para + para + ">\n"))
            << error;
        const std::vector<std::string> expected = {
            "2\t" + std::string(document(1).FileInfo().aAbsPath().view()) +
            ": the paragraph Unique " + c.unique +
            " appears more than once; only its first appearance is scanned."};
        EXPECT_EQ(app.logged, expected);
        EXPECT_EQ(asList(record().BodyParaOrder()), (std::vector<int>{c.id}));
        EXPECT_EQ(registered(("2 " + std::to_string(c.id)).c_str()), c.id);
    }
}

// A document given as MIF keeps the formats its MIF holds: each that differs is reported and
// none is set; its conditions are still set, and then it is scanned again. A FrameMaker
// document (the stand-in's form of one) has its formats set as ever.
TEST_F(ScanPassTest, AMifGivenDirectlyKeepsItsFormatsAndReportsEachThatDiffers) {
    const struct {
        const char* given;
        const char* content;
        bool conditions;
        int formatCalls;
        int conditionCalls;
        bool reported;
    } cases[] = {
        {"given.mif", "<MIFFile 7.00>\n", false, 0, 0, true},
        {"given.book", "<Book 7.00>\n", false, 0, 0, true},
        {"given.mif", "<MIFFile 7.00>\n", true, 0, 1, true},
        {"given.fm", "<MakerFile 7.00>\n", false, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.given) + (c.conditions ? " with conditions" : ""));
        standIn.formatCalls = 0;
        standIn.conditionCalls = 0;
        app.logged.clear();
        writeFile(c.given, c.content);
        document(1).FileInfo() = file(c.given);
        document(1).aXRefFormats().fClearAndDestroy();
        document(1).aXRefFormats().fInsert(bString("Page"), bString("wanted"));
        document(1).Conditions().fDeleteCondition(bString("Comment"));
        if (c.conditions) {
            document(1).Conditions().Hide().fInsertData(new bString("Comment"), new bInt(0));
        }
        EXPECT_TRUE(scan(c.conditions ? kFormatAndConditionDocument : kFormatDocument)) << error;
        EXPECT_EQ(standIn.formatCalls, c.formatCalls);
        EXPECT_EQ(standIn.conditionCalls, c.conditionCalls);
        std::vector<std::string> expected;
        if (c.reported) {
            expected.push_back(std::string("1\tThe cross-reference format Page of file ") +
                               c.given +
                               " differs from the project's; the file is a MIF file, so its "
                               "cross-references keep the text it holds.");
        }
        EXPECT_EQ(app.logged, expected);
        // The MIF as it was: the stand-in engine changed nothing.
        ASSERT_TRUE(results().XRefFormats().fLookup(bString("Page")));
        EXPECT_EQ(results().XRefFormats().aValue().view(), "MIF");
    }
}

// When FrameMaker cannot set a document's conditions, a document given as MIF goes on with its
// MIF as it is, reporting that, and each condition the settings show whose text a MIF that
// does not show all conditions holds out of its flows. A FrameMaker document fails the step.
TEST_F(ScanPassTest, AMifGivenDirectlyGoesOnWhenItsConditionsCannotBeSet) {
    const std::string applied =
        "1\tFrameMaker could not set the conditions of file given.mif; the file is a MIF file, "
        "so its conditional text is shown and hidden as the file's settings say.";
    const std::string hidden =
        "1\tThe condition Draft of file given.mif was hidden when the MIF file was written; only "
        "FrameMaker can show its text again, so it stays hidden.";
    const struct {
        const char* given;
        const char* showAll;
        bool scanned;
        std::vector<std::string> logged;
    } cases[] = {
        {"given.mif", "No", true, {applied, hidden}},
        {"given.mif", "Yes", true, {applied}},
        {"given.fm", "No", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.given) + " showing all " + c.showAll);
        standIn.conditionCalls = 0;
        standIn.succeed = false;
        app.logged.clear();
        error.clear();
        writeFile(c.given, c.scanned ? "<MIFFile 7.00>\n" : "<MakerFile 7.00>\n");
        document(1).FileInfo() = file(c.given);
        vdtConditions& groups = document(1).Conditions();
        for (const char* name : {"Comment", "Draft", "Public"}) {
            groups.fDeleteCondition(bString(name));
        }
        groups.Hide().fInsertData(new bString("Comment"), new bInt(0));
        groups.Show().fInsertData(new bString("Draft"), new bInt(0));
        groups.Show().fInsertData(new bString("Public"), new bInt(0));
        EXPECT_EQ(scan(std::string("<MIFFile 7.00>\n<Document <DShowAllConditions ") + c.showAll +
                       ">>\n<ConditionCatalog <Condition <CTag `Comment'> <CState CShown>>\n"
                       " <Condition <CTag `Draft'> <CState CHidden>>\n"
                       " <Condition <CTag `Public'> <CState CShown>>>\n"
                       "<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
                       "<Page <PageType HiddenPage> <TextRect <ID 12>>>\n"
                       "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11>\n"
                       " <Conditional <InCondition `Comment'>> <String `c'>\n"
                       " <Conditional <InCondition `Draft'>>\n"
                       " <Conditional <InCondition `Public'>> <String `p'>>>>\n"
                       "<TextFlow <TFTag `HIDDEN'> <Para <ParaLine <TextRectID 12>\n"
                       " <Conditional <InCondition `Draft'>> <String `d'>>>>\n"),
                  c.scanned);
        EXPECT_EQ(standIn.conditionCalls, 1);
        EXPECT_EQ(app.logged, c.logged);
        EXPECT_EQ(error, c.scanned ? "" : "FrameMaker did not answer.");
        // The settings stay the writer's: the conversion applies them to the MIF as it is.
        EXPECT_TRUE(document(1).fNeedToSetConditions());
    }
}

// The second scan of a document given as MIF whose conditions FrameMaker could not set leaves
// out the body paragraphs whose content the settings hide all, as the MIF FrameMaker would have
// written holds them no more: text, characters, markers and cross-references count; a paragraph
// that anchors a frame stays, and so does an empty one. Without settings to apply every
// paragraph stays.
TEST_F(ScanPassTest, TheSecondScanOfAMifGivenDirectlyLeavesOutWhatItsSettingsHide) {
    const std::string mif = R"(<MIFFile 7.00>
<ConditionCatalog <Condition <CTag `Internal'> <CState CShown>>
 <Condition <CTag `Public'> <CState CShown>> <Condition <CTag `Other'> <CState CHidden>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11>
 <Conditional <InCondition `Internal'>> <String `a'>>>
 <Para <Unique 2> <PgfTag `Body'> <ParaLine <Char Tab>
  <Marker <MType 9> <MText `m'> <Unique 20>> <XRef <XRefName `X'> <XRefSrcText `x'>> <XRefEnd >>>
 <Para <Unique 3> <PgfTag `Body'> <ParaLine <String `b'> <AFrame 5>>>
 <Para <Unique 4> <PgfTag `Body'> <ParaLine <String `c'>
  <Conditional <InCondition `Internal'> <InCondition `Public'>> <String `d'>>>
 <Para <Unique 5> <PgfTag `Body'> <ParaLine <Conditional <InCondition `Other'>> <String `e'>
  <Unconditional> <Conditional <InCondition `Internal'>>>>
 <Para <Unique 6> <PgfTag `Body'> <ParaLine>>>
<TextFlow <Para <Unique 7> <PgfTag `Body'> <ParaLine <TextRectID 11> <String `f'>>>>
)";
    writeFile("given.mif", "<MIFFile 7.00>\n");
    document(1).FileInfo() = file("given.mif");
    standIn.succeed = false;
    vdtConditions& groups = document(1).Conditions();
    groups.Show().fInsertData(new bString("Public"), new bInt(0));
    for (const bool settings : {true, false}) {
        SCOPED_TRACE(settings ? "settings to apply" : "no settings to apply");
        groups.fDeleteCondition(bString("Internal"));
        if (settings) {
            groups.Hide().fInsertData(new bString("Internal"), new bInt(0));
        } else {
            groups.Show().fInsertData(new bString("Internal"), new bInt(0));
        }
        ASSERT_TRUE(scan(mif)) << error;
        const std::vector<int> kept =
            settings ? std::vector<int>{3, 4, 6, 7} : std::vector<int>{1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(asList(record().BodyParaOrder()), kept);
        EXPECT_EQ(document(1).aScan().ParaCounts().entries(), settings ? 4u : 7u);
    }
}

TEST_F(ScanPassTest, ScansAgainAfterTheConditionsAreSet) {
    document(1).Conditions().Hide().fInsertData(new bString("Comment"), new bInt(0));
    EXPECT_TRUE(scan(R"(<MIFFile 7.00>
<ConditionCatalog <Condition <CTag `Comment'> <CState CShown>>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11>
 <Conditional <InCondition `Comment'>> <String `a'>>>>
)")) << error;
    // The MIF still shows the condition after the second scan; the step does not loop.
    EXPECT_EQ(standIn.conditionCalls, 1);
    EXPECT_EQ(standIn.formatCalls, 0);
    ASSERT_TRUE(results().Conditions().fLookup(bString("Comment")));
    EXPECT_EQ(results().Conditions().fValue().aValue(), 1);
}

TEST_F(ScanPassTest, MergesMappingsIntoTheDefaultsDocument) {
    ASSERT_TRUE(scan(R"(<MIFFile 7.00>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Heading'> <ParaLine <TextRectID 11> <String `a'>>>>
)")) << error;
    const vdtFSToken paragraphs(vdtFSToken::eParagraphs);
    EXPECT_GE(document(1).Mappings().fEntry(paragraphs)->fRowOf(bString("Heading")), 0);
    EXPECT_GE(document(0).Mappings().fEntry(paragraphs)->fRowOf(bString("Heading")), 0);
}

// What the rest of each table leaves behind a conversion that does not convert it: the first
// definition of each format the rest holds, its paragraphs, the row and cell counts, the last
// row group and span, and the conditions its last row left.
TEST_F(ScanPassTest, RecordsWhatTheRestOfEachTableLeavesBehind) {
    ASSERT_TRUE(scan(R"(<MIFFile 7.00>
<Tbls <Tbl <TblID 1> <TblTag `Map'> <Unique 100>
 <TblH <Row <Cell <CellContent <Para <Unique 101> <Pgf <PgfTag `Head'> <PgfAlignment Center>>
  <ParaLine <Font <FTag `Code'> <FFamily `Courier'>> <String `h'> <Font <FTag `'>>>>>>>>
 <TblBody <Row <Conditional <InCondition `Draft'>> <Cell <CellContent <Para <Unique 102>
   <PgfTag `Cell'> <Pgf <PgfTag `Cell'> <PgfAlignment Right>> <ParaLine <String `a'>>>>>
   <Cell <CellColumns 2> <CellRows 3> <CellContent <Para <Unique 103> <PgfTag `Cell'>
   <Pgf <PgfTag `Cell'> <PgfAlignment Left>> <ParaLine <Font <FTag `Code'>> <String `b'>>>>>>
  <Row <Cell <CellContent <Para <Unique 104> <PgfTag `Cell'> <ParaLine
   <Conditional <InCondition `Draft'>> <String `c'>>>>>>>>
 <Tbl <TblID 2> <Unique 200> <TblTitle <TblTitleContent <Para <Unique 201> <PgfTag `Cell'>
  <ParaLine <Conditional <InCondition `Draft'>> <String `t'>>>>>>>
)")) << error;
    const frameTableTail* tail = record().aTableTail(100);
    ASSERT_NE(tail, nullptr);
    EXPECT_FALSE(tail->blocked);
    std::vector<std::string> formats;
    for (const frameTableTail::Format& format : tail->formats) {
        formats.push_back(
            (format.paragraph ? "P " : "F ") +
            std::string((format.paragraph ? format.pgf.PgfTag : format.font.FTag).view()));
    }
    EXPECT_EQ(formats, (std::vector<std::string>{"P Head", "F Code", "P Cell"}));
    EXPECT_EQ(tail->formats[2].pgf.PgfAlignment, frameMifTokens::kwRight);
    EXPECT_EQ(tail->paragraphs, (std::vector<int>{101, 102, 103, 104}));
    EXPECT_TRUE(tail->rows.begun);
    EXPECT_EQ(tail->rows.numbered, 3);
    EXPECT_EQ(tail->rows.cellsInRow, 1);
    EXPECT_EQ(tail->rows.lastCell, 1);
    EXPECT_EQ(tail->rows.columns, 1);
    EXPECT_EQ(tail->group, frameMifTokens::stTblBody);
    EXPECT_TRUE(tail->conditionsSet);
    EXPECT_TRUE(tail->conditions.empty());
    // A table without rows leaves the conditions its last text set.
    const frameTableTail* titled = record().aTableTail(200);
    ASSERT_NE(titled, nullptr);
    EXPECT_FALSE(titled->rows.begun);
    ASSERT_EQ(titled->conditions.size(), 1u);
    EXPECT_EQ(std::string(titled->conditions[0].view()), "Draft");
    EXPECT_EQ(record().aTableTail(999), nullptr);
}

// What no record can stand in for blocks the table's.
TEST_F(ScanPassTest, BlocksTheRecordOfATableWhoseRestHoldsWhatItCannotKeep) {
    const std::string cell = "<Row <Cell <CellContent <Para <Unique 11> <PgfTag `Cell'> <ParaLine ";
    const std::string close = ">>>>>";
    const struct {
        const char* name;
        std::string rest;  // after "<Unique 10> "
    } cases[] = {
        {"a marker", "<TblBody " + cell + "<Marker <MType 2> <MText `m'>>" + close + ">"},
        {"a cross-reference", "<TblBody " + cell +
                                  "<XRef <XRefName `X'> <XRefSrcText `1: a'>> <XRefEnd >" + close +
                                  ">"},
        {"a footnote reference", "<TblBody " + cell + "<FNote 4>" + close + ">"},
        {"a footnote",
         "<TblBody <Row <Cell <CellContent <Notes <FNote <ID 4> <Para <Unique 12> <ParaLine "
         "<String `n'>>>>> <Para <Unique 11> <ParaLine <String `c'>>>>>>>"},
        {"a text rectangle", "<TblBody " + cell + "<TextRectID 3>" + close + ">"},
        {"an element", "<Element <ETag `Table'>> <TblBody " + cell + "<String `c'>" + close + ">"},
        {"a second Unique", "<Unique 20> <TblBody " + cell + "<String `c'>" + close + ">"},
        {"a TblID", "<TblID 5> <TblBody " + cell + "<String `c'>" + close + ">"},
        {"a TblTag", "<TblTag `Other'> <TblBody " + cell + "<String `c'>" + close + ">"},
        {"a comment that passing over would misread",
         "<TblBody # a > b\n" + cell + "<String `c'>" + close + ">"},
        {"a string without its quote on the line",
         "<TblBody " + cell + "<String `c\n'>" + close + ">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scan("<MIFFile 7.00>\n<Tbls <Tbl <TblID 1> <Unique 10> " + c.rest + ">>\n"))
            << error;
        const frameTableTail* tail = record().aTableTail(10);
        ASSERT_NE(tail, nullptr);
        EXPECT_TRUE(tail->blocked);
    }
    // A body paragraph read after the tables that does not start afresh (no PgfTag, a tag the
    // catalog lacks, or no Unique) takes over what the last paragraph read left: the records of
    // every table read since the last paragraph outside a table that did start afresh are
    // blocked. One on a reference page hands it on to the next paragraph instead.
    const std::string tables =
        "<MIFFile 7.00>\n<PgfCatalog <Pgf <PgfTag `Body'>> <Pgf <PgfTag `Cell'>>>\n"
        "<Tbls <Tbl <TblID 1> <Unique 10> <TblBody " +
        cell + "<String `c'>" + close +
        ">> <Tbl <TblID 2> <Unique 20> <TblBody <Row <Cell <CellContent <Para <Unique 21> "
        "<PgfTag `Cell'> <ParaLine <String `d'>>>>>>>>>\n"
        "<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
        "<Page <PageType ReferencePage> <TextRect <ID 9>>>\n";
    const std::string line = "<ParaLine <TextRectID 7> <String `x'>>>";
    const std::string reference = "<ParaLine <TextRectID 9> <String `r'>>>";
    const struct {
        const char* name;
        std::string after;
        bool blocked;
    } following[] = {
        {"a paragraph that starts afresh",
         "<TextFlow <Para <Unique 1> <PgfTag `Body'> " + line + ">", false},
        {"a paragraph without a tag", "<TextFlow <Para <Unique 1> " + line + ">", true},
        {"a paragraph whose tag the catalog lacks",
         "<TextFlow <Para <Unique 1> <PgfTag `Nowhere'> " + line + ">", true},
        {"a paragraph without a Unique", "<TextFlow <Para <PgfTag `Body'> " + line + ">", true},
        {"a reference page's paragraph, then one that starts afresh",
         "<TextFlow <Para <Unique 2> " + reference +
             ">\n<TextFlow <Para <Unique 1> "
             "<PgfTag `Body'> " +
             line + ">",
         false},
        {"a reference page's paragraph, then one without a tag",
         "<TextFlow <Para <Unique 2> " + reference + ">\n<TextFlow <Para <Unique 1> " + line + ">",
         true},
        {"no paragraph at all", "", false},
    };
    for (const auto& c : following) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scan(tables + c.after + "\n")) << error;
        for (const int unique : {10, 20}) {
            ASSERT_NE(record().aTableTail(unique), nullptr);
            EXPECT_EQ(record().aTableTail(unique)->blocked, c.blocked) << unique;
        }
    }

    // A table's paragraph that does not start afresh reaches a page only when the conversion
    // converts that table: the table joins the chain that the tables before it list their
    // dependents in, after them.
    ASSERT_TRUE(
        scan("<MIFFile 7.00>\n<PgfCatalog <Pgf <PgfTag `Cell'>>>\n<Tbls <Tbl <TblID 1> "
             "<Unique 10> <TblBody " +
             cell + "<String `c'>" + close +
             ">> <Tbl <TblID 2> <Unique 20> <TblBody <Row <Cell <CellContent <Para "
             "<Unique 21> <ParaLine <String `d'>>>>>>>>>\n"))
        << error;
    ASSERT_NE(record().aTableTail(10), nullptr);
    EXPECT_FALSE(record().aTableTail(10)->blocked);
    ASSERT_NE(record().aTableTail(20), nullptr);
    ASSERT_EQ(record().aTableTail(10)->chain, 0);
    EXPECT_EQ(record().aTableTail(10)->from, 0u);
    EXPECT_EQ(record().aTableTail(20)->chain, 0);
    EXPECT_EQ(record().aTableTail(20)->from, 1u);
    ASSERT_EQ(record().TailChains().size(), 1u);
    EXPECT_EQ(record().TailChains()[0], (std::vector<int>{20}));

    // A Unique that two tables share blocks the record they would share.
    ASSERT_TRUE(
        scan("<MIFFile 7.00>\n<Tbls <Tbl <TblID 1> <Unique 10>> <Tbl <TblID 2> "
             "<Unique 10>>>\n"))
        << error;
    ASSERT_NE(record().aTableTail(10), nullptr);
    EXPECT_TRUE(record().aTableTail(10)->blocked);
}

TEST_F(ScanPassTest, FailsWithoutAMif) {
    document(1).TempFile() = bFile();
    frameMif reader(project);
    EXPECT_FALSE(reader.ScanMIF(1));
    EXPECT_EQ(std::string(reader.error.view()), "No MIF is made here.");
    EXPECT_EQ(standIn.conditionCalls + standIn.formatCalls, 0);
}

}  // namespace
