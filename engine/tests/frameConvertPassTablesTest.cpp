// Tables converted as text, driven by the MIF reader over small documents: cells wrapped by row
// group and span with straddled cells dropped, the row and cell numbers and the running row
// width, straddles that must not leak from one table into the next, hostile spans, alignment
// from the table or its catalog format, hidden rows, element output, the table's title, and a
// table whose work file cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "bInt.h"
#include "files/bpFileInfo.h"
#include "vdtMacroOutputStack.h"

namespace {

// Cell paragraphs in <p>; the heading row's cells in <th>, the body row's in <td> (with the
// span when the cell spans); the page in brackets.
const char* const kTables = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style table Default
  Macro <table>$DATA;</table>
  Notes <tr>$DATA;</tr>
  Cell <tr class="h">$DATA;</tr>
  Open <th>$DATA;</th>
  OpenPad <td>$DATA;</td>
  ClosePad <td span=$CELLCOLSPAN;>$DATA;</td>
style page Default
  Macro [$DATA;]
  prop raz:extension html
)";

// A cell of one paragraph whose line holds the statements given.
std::string cellOf(int unique, const std::string& line, const std::string& before = "") {
    return "<Cell " + before + "<CellContent <Para <Unique " + std::to_string(unique) +
           "> <PgfTag `Body'> <ParaLine " + line + ">>>>";
}

// A cell of one paragraph of the text given.
std::string cell(int unique, const std::string& text, const std::string& before = "") {
    return cellOf(unique, "<String `" + text + "'>", before);
}

// A document of one text table, its statements given after its ids, anchored in a body
// paragraph whose line holds `anchor` before the anchor; `before` precedes the tables.
std::string oneTable(const std::string& table, const std::string& before = "",
                     const std::string& anchor = "<String `x'>") {
    return "<MIFFile 2015>\n" + before + "<Tbls <Tbl <TblID 1> <TblTag `Format A'> " + table +
           ">>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
           "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> " +
           anchor + " <ATbl 1>>>>\n";
}

using convertpasstest::readAll;
using Probe = frameConvertPassProbe;

// What the pass holds right after a cell ends.
struct AfterCell {
    std::string row;
    std::string cell;
    std::string column;
    double width = 0;
};

class CellPass : public frameConvertPass {
  public:
    using frameConvertPass::frameConvertPass;
    void CellContent_End(int columns, int rows) override {
        frameConvertPass::CellContent_End(columns, rows);
        const auto value = [this](const char* name) {
            return aSystemValues().fLookup(bString(name)) ? aSystemValues().aValue().str()
                                                          : std::string("-");
        };
        cells.push_back({value("TABLEROWNUMBER"), value("TABLECELLNUMBER"), value("TABLECOLNUMBER"),
                         Probe::rowWidthSoFar(*this)});
    }
    std::vector<AfterCell> cells;
};

class frameConvertPassTablesTest : public convertpasstest::PassTest {
  protected:
    void fMake(const std::string& mif, const std::string& description = kTables) {
        fMakeDocument(mif, description);
    }
    // Converts the document with the pass given and gives its page.
    std::string fConvert(frameConvertPass& pass) {
        const std::string page = fConvertDocument(pass);
        // Every sink a hook pushed was popped again.
        EXPECT_EQ(pass.aOutput().fEntries(), 1u);
        return page;
    }
};

TEST_F(frameConvertPassTablesTest, StraddledCellsAreDroppedAndSpanningCellsTakeTheirText) {
    fMake(readAll(convertpasstest::fixturePath("spans.mif")));
    {
        CellPass pass(project, 1);
        EXPECT_EQ(fConvert(pass),
                  "[<p>x<table><tr class=\"h\"><th><p>H1</p></th><th><p>H2</p></th>"
                  "<th><p>H3</p></th></tr><tr><td span=3><p>A</p></td></tr>"
                  "<tr><td span=1><p>B</p></td><td><p>C</p></td><td><p>D</p></td></tr>"
                  "<tr><td><p>E</p></td><td><p>F</p></td></tr></table></p>]");
        // Rows count on from the heading into the body; the cell and column numbers agree.
        ASSERT_EQ(pass.cells.size(), 12u);
        for (std::size_t i = 0; i < pass.cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pass.cells[i].row, std::to_string(i / 3 + 1));
            EXPECT_EQ(pass.cells[i].cell, std::to_string(i % 3 + 1));
            EXPECT_EQ(pass.cells[i].column, pass.cells[i].cell);
        }
        // "A" spans all three columns (1, 2 and 4 inches); the last row's first cell lies
        // under "B" and adds nothing.
        EXPECT_DOUBLE_EQ(pass.cells[3].width, 7.0);
        EXPECT_DOUBLE_EQ(pass.cells[5].width, 7.0);
        EXPECT_DOUBLE_EQ(pass.cells[9].width, 0.0);
        EXPECT_DOUBLE_EQ(pass.cells[11].width, 6.0);
        // The spans are the cell's only.
        EXPECT_FALSE(pass.aSystemValues().fContains(bString("CELLCOLSPAN")));
        // The table's file went once its anchor had written it.
        EXPECT_TRUE(fWorkFiles("tabl").empty());
    }
}

TEST_F(frameConvertPassTablesTest, AStraddleEndsWithItsTableAndHostileSpansStayBounded) {
    fMake(readAll(convertpasstest::fixturePath("straddles.mif")));
    frameConvertPass pass(project, 1);
    EXPECT_EQ(fConvert(pass),
              "[<p>1<table><tr><td span=1><p>P</p></td><td><p>P2</p></td></tr></table></p>"
              "<p>2<table><tr><td><p>Q</p></td><td><p>R</p></td></tr>"
              "<tr><td span=2147483647><p>S</p></td></tr></table></p>"
              "<p>3<table><tr><td span=2147483647><p>U</p></td></tr></table></p>]");
}

TEST_F(frameConvertPassTablesTest, ATableWithoutAFormatTakesTheDefaultStyleOrIsNamedOnce) {
    // A table of a mapped format, then two without a TblTag: each is a table of its own, never
    // one of the format before it.
    const std::string mif =
        "<MIFFile 2015>\n<Tbls <Tbl <TblID 1> <TblTag `Format A'> <Unique 501> <TblBody <Row " +
        cell(11, "a") + ">>> <Tbl <TblID 2> <Unique 502> <TblBody <Row " + cell(12, "b") +
        ">>> <Tbl <TblID 3> <Unique 503> <TblBody <Row " + cell(13, "c") +
        ">>>>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
        "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> <ATbl 1> "
        "<ATbl 2> <String `|'> <ATbl 3>>>>\n";
    const std::string noTableStyle =
        "style paragraph Body\n  Macro <p>$DATA;</p>\n  Options 0x02\n"
        "style page Default\n  Macro [$DATA;]\n  prop raz:extension html\n";
    const std::string left =
        "1 A table without a format in file d.mif is left out: the "
        "template has no table style.";
    const struct {
        std::string description;
        bool preConvert;
        const char* page;
        std::vector<std::string> log;
    } cases[] = {
        {std::string(kTables) + "style table Other\n  Macro <other/>\nmap table Format A=Other\n",
         false,
         "[<p><other/><table><tr><td><p>b</p></td></tr></table>|"
         "<table><tr><td><p>c</p></td></tr></table></p>]",
         {}},
        {noTableStyle, false, "[<p>|</p>]", {left}},
        // The pre-conversion runs over the same text first: it reports nothing.
        {noTableStyle, true, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description + (c.preConvert ? " pre" : ""));
        roadtest::Project local;
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(c.description, "t.desc", local.project, error)) << error.str();
        reader.fApply(local.project);
        local.scratch.fWrite("d.mif", mif);
        local.project.fAddNormalDocumentToEnd(mifmaketest::file(local.scratch.root + "/d.mif"));
        ASSERT_TRUE(frameUpdateAllScan(local.project, error)) << error.str();
        app.logged.clear();
        frameConvertPass pass(local.project, 1, c.preConvert);
        frameMif mifReader(local.project);
        ASSERT_TRUE(mifReader.fRunPass(pass)) << mifReader.error.str();
        if (c.page != nullptr) {
            EXPECT_EQ(readAll(local.scratch.root + "/project/out/d.html"), c.page);
        }
        std::vector<std::string> warnings = fLog();
        std::erase_if(warnings, [](const std::string& line) { return line.starts_with("0 "); });
        EXPECT_EQ(warnings, c.log);
    }
}

TEST_F(frameConvertPassTablesTest, ATableClosesTheCharacterRunItIsAnchoredIn) {
    // The table is anchored after a change of character format; the text after it is of the
    // same format. No character style can hold a table, and the table's expansion sees its own
    // style as the current one.
    const std::string line =
        "<String `Before '> <Font <FTag `Emphasis'>> <String `em '> "
        "<ATbl 1> <String `after'>";
    const struct {
        const char* options;
        const char* page;
    } cases[] = {
        {"0x06",
         "[<p>Before <em>em </em><table k=\"table\"><tr><td><p>cell</p></td></tr></table>"
         "<em>after</em></p>]"},
        // Without character styles the runs are written as they are.
        {"0x02",
         "[<p>Before em <table k=\"table\"><tr><td><p>cell</p></td></tr></table>after</p>]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        roadtest::Project local;
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(std::string(kTables) + "style paragraph Body\n  Options " +
                                     c.options +
                                     "\nstyle character Emphasis\n  Macro <em>$DATA;</em>\n"
                                     "  prop kind character\nstyle table Default\n"
                                     "  Macro <table k=\"$GET_STYLEPROP(kind);\">$DATA;</table>\n"
                                     "  prop kind table\n",
                                 "t.desc", local.project, error))
            << error.str();
        reader.fApply(local.project);
        local.scratch.fWrite("d.mif",
                             "<MIFFile 2019>\n<Tbls <Tbl <TblID 1> <TblTag `T'> <Unique 300> "
                             "<TblBody <Row " +
                                 cell(301, "cell") +
                                 ">>>>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
                                 "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine "
                                 "<TextRectID 7> " +
                                 line + ">>>\n");
        local.project.fAddNormalDocumentToEnd(mifmaketest::file(local.scratch.root + "/d.mif"));
        ASSERT_TRUE(frameUpdateAllScan(local.project, error)) << error.str();
        frameConvertPass pass(local.project, 1);
        frameMif mifReader(local.project);
        ASSERT_TRUE(mifReader.fRunPass(pass)) << mifReader.error.str();
        EXPECT_EQ(readAll(local.scratch.root + "/project/out/d.html"), c.page);
    }
}

TEST_F(frameConvertPassTablesTest, AlignmentComesFromTheTableElseFromItsCatalogFormat) {
    // Per table: its catalog format's alignment, its own (if any), and the word it gets.
    const struct {
        const char* catalog;
        const char* own;
        const char* word;
    } cases[] = {
        {"Inside", "", "left"},
        {"Center", "", "center"},
        {"Outside", "<TblFormat <TblAlignment Right>> ", "right"},
        {"Right", "<TblFormat <TblAlignment Left>> ", "left"},
    };
    std::string catalog = "<TblCatalog";
    std::string tables = "<Tbls";
    std::string anchors;
    std::string page = "[";
    int id = 0;
    for (const auto& c : cases) {
        const std::string n = std::to_string(++id);
        catalog += " <TblFormat <TblTag `F" + n + "'> <TblAlignment " + c.catalog + ">>";
        tables += " <Tbl <TblID " + n + "> <TblTag `F" + n + "'> " + c.own + "<Unique 50" + n +
                  "> <TblBody <Row " + cell(10 + id, "c") + ">>>";
        anchors +=
            " <Para <Unique " + n + "> <PgfTag `Body'> <ParaLine <TextRectID 7> <ATbl " + n + ">>>";
        page += std::string("<p><table align=") + c.word + " tag=50" + n + "></p>";
    }
    fMake("<MIFFile 2015>\n" + catalog + ">\n" + tables +
              ">\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow" + anchors + ">\n",
          std::string(kTables) +
              "style table Default\n  Macro <table align=$TABLEALIGN; tag=$TABLETAG;>\n");
    frameConvertPass pass(project, 1);
    EXPECT_EQ(fConvert(pass), page + "]");
    // Both hold only during a table's expansion.
    for (const char* name : {"TABLEALIGN", "TABLETAG"}) {
        ASSERT_TRUE(pass.aSystemValues().fLookup(bString(name))) << name;
        EXPECT_EQ(pass.aSystemValues().aValue().str(), "") << name;
    }
}

TEST_F(frameConvertPassTablesTest, AHiddenRowIsDroppedAndItsTagsStayInIt) {
    // The first row's tag is hidden; its cell's text carries a shown tag of its own and ends
    // untagged, which must not show the row. The next row has no tag.
    fMake(oneTable("<Unique 500> <TblBody <Row <Conditional <InCondition `Secret'>> " +
                       cellOf(2,
                              "<Conditional <InCondition `Open'>> <String `h'> "
                              "<Unconditional>") +
                       "> <Row " + cell(3, "s") + ">>",
                   "<ConditionCatalog <Condition <CTag `Secret'> <CState CHidden>> "
                   "<Condition <CTag `Open'> <CState CShown>>>\n"));
    frameConvertPass pass(project, 1);
    EXPECT_EQ(fConvert(pass), "[<p>x<table><tr><td><p>s</p></td></tr></table></p>]");
    EXPECT_TRUE(Probe::textConditions(pass).isEmpty());
}

TEST_F(frameConvertPassTablesTest, ElementOutputPassesCellsRowsAndTheTableOnUnexpanded) {
    fMake(oneTable("<Unique 500> <TblBody <Row " +
                       cellOf(2,
                              "<ElementBegin <Unique 8> <ETag `C'>> <String `c'> "
                              "<ElementEnd `C'>") +
                       cell(3, "d") + ">>",
                   "", "<ElementBegin <Unique 9> <ETag `P'>> <String `x'>"));
    frameTemplateDescription block;
    bString error;
    ASSERT_TRUE(block.fRead("block BZElement <e>$DATA;</e>\n", "b.desc", project, error))
        << error.str();
    frameConvertPass pass(project, 1);
    // P never ends: its text stays in the page, unexpanded.
    EXPECT_EQ(fConvert(pass), "[x<e>c</e>d]");
}

TEST_F(frameConvertPassTablesTest, TheTitleIsFileDataOfTheTablesExpansion) {
    fMake(
        oneTable("<Unique 500> <TblTitle <TblTitleContent <Para <Unique 3> <PgfTag `Body'> "
                 "<ParaLine <String `T'>>>>> <TblBody <Row " +
                 cell(2, "c") + ">>"),
        std::string(kTables) + "style table Default\n  Macro <table>$TABLETITLE;|$DATA;</table>\n");
    frameConvertPass pass(project, 1);
    EXPECT_EQ(fConvert(pass), "[<p>x<table><p>T</p>|<tr><td><p>c</p></td></tr></table></p>]");
    // The title had its file beside the table's; both went once the table was written.
    EXPECT_TRUE(fWorkFiles("tabl").empty());
}

// A table that cannot be converted whole fails with its message: the page that anchors it is
// not written (what stood there stays) and the pass fails, where the table used to vanish.
TEST_F(frameConvertPassTablesTest, ATableWithoutItsWorkFileFailsItsPageAndThePass) {
    fMake(
        oneTable("<Unique 500> <TblTitle <TblTitleContent <Para <Unique 3> <PgfTag `Body'> "
                 "<ParaLine <String `T'>>>>> <TblBody <Row " +
                 cell(2, "c") + ">>"));
    fixture.scratch.fWrite("project/out/d.html", "earlier");
    frameConvertPass pass(project, 1);
    Probe::failWorkFileStem(pass) = "tables";
    frameMif reader(project);
    EXPECT_FALSE(reader.fRunPass(pass));
    EXPECT_EQ(reader.error.str().rfind("The application was unable to create ", 0), 0u)
        << reader.error.str();
    EXPECT_NE(reader.error.str().find("tables"), std::string::npos) << reader.error.str();
    EXPECT_EQ(readAll(fixture.scratch.root + "/project/out/d.html"), "earlier");
    const std::vector<std::string> log = fLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "2 An error occurred generating page d.html."),
              log.end());
    int cannotCreate = 0;
    for (const std::string& line : log) {
        if (line.rfind("2 The application was unable to create ", 0) == 0 &&
            line.find("tables") != std::string::npos) {
            ++cannotCreate;
        }
    }
    // Once for the title, once for the table.
    EXPECT_EQ(cannotCreate, 2) << ::testing::PrintToString(log);
    EXPECT_TRUE(fWorkFiles("tabl").empty());
}

// Tables at any count: a document's tables are all read before the first anchor, each with a
// work file that lives until its anchor has written it. When the names ran out (at 10,000 then)
// tables vanished; the names now go on to a million and wrap there, past names still in use,
// and every table reaches its paragraph, its file gone once it has. The names start just below
// the wrap, so the tables live across it: a count of tens of thousands is the same walk, only
// longer. (The tables are empty: what is tested is their number, not their content.)
TEST_F(frameConvertPassTablesTest, TablesAtAnyCountAllReachThePage) {
    constexpr int kTables = 1'200;
    constexpr int kFirstUnique = 100'001;
    bpFileInfo::TempFileCounter() = bInt(bpFileInfo::kTempNames - kTables / 2);
    std::string mif = "<MIFFile 2015>\n<Tbls\n";
    for (int id = 1; id <= kTables; ++id) {
        mif += "<Tbl <TblID " + std::to_string(id) + "> <TblTag `Format A'> <Unique " +
               std::to_string(kFirstUnique - 1 + id) + ">>\n";
    }
    // Ten paragraphs anchor the tables, 120 each.
    mif += ">\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow\n";
    for (int id = 1; id <= kTables; ++id) {
        if (id % 120 == 1) {
            mif += "<Para <Unique " + std::to_string(id) + "> <PgfTag `Body'> <ParaLine " +
                   (id == 1 ? "<TextRectID 7>" : "");
        }
        mif += " <ATbl " + std::to_string(id) + ">";
        if (id % 120 == 0) {
            mif += ">>\n";
        }
    }
    mif += ">\n";
    fMake(mif, R"(style paragraph Body
  Macro $DATA;
  Options 0x02
style table Default
  Macro [$TABLETAG;]
style page Default
  Macro $DATA;
  prop raz:extension html
)");
    frameConvertPass pass(project, 1);
    const std::string page = fConvert(pass);
    // Every table, in its order.
    std::size_t at = 0;
    for (int id = 0; id < kTables && at != std::string::npos; ++id) {
        at = page.find("[" + std::to_string(kFirstUnique + id) + "]", at);
        EXPECT_NE(at, std::string::npos) << "table " << id + 1;
    }
    EXPECT_TRUE(fWorkFiles("tabl").empty());
}

}  // namespace
