// The tables' state on its own, without a pass or a reader: where each cell lands among the
// columns (straddles from above and beside, spans bounded by the table's columns, counts that
// do not outlive their table), the numbers a cell publishes, the row's own condition tags, the
// alignment a table takes, the work files kept by Unique, and the texts a row group selects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ScratchFolder.h"
#include "convert/frameConvertTables.h"
#include "styles/vdtStyle_Data.h"

namespace {

using Cell = std::pair<int, int>;  // CellColumns, CellRows
using Row = std::vector<Cell>;

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

class TablesTest : public ::testing::Test {
  protected:
    // One text table with the column widths given: per row, "." for a cell placed and "x" for
    // one a straddle covers, then the row's width so far.
    std::string fPlace(const std::vector<double>& widths, const std::vector<Row>& rows) {
        tables.fBeginTextTable();
        for (double width : widths) {
            tables.fColumnWidth(bFloat(width));
        }
        std::string out;
        for (const Row& row : rows) {
            tables.fBeginRow();
            for (const Cell& cell : row) {
                tables.fBeginCell(conditions, values);
                tables.fSetCellSpans(cell.first, cell.second);
                out += tables.fPlaceCell(cell.first, cell.second) ? "x" : ".";
                tables.fLeaveCell();
            }
            out += " " + std::to_string(tables.aRowWidthSoFar().aValue()).substr(0, 4) + "|";
            tables.fEndRow();
        }
        tables.fEndTextTable();
        return out;
    }
    std::string fValue(const char* name) {
        return values.fLookup(bString(name)) ? values.aValue().str() : "-";
    }
    // A file of the scratch folder, written so that its removal shows.
    bFile fMade(const std::string& name) {
        std::ofstream(scratch / name) << name;
        return bFile(bPathType::eNative, bString(scratch / name), bString());
    }

    ScratchFolder scratch{"tables"};
    bFile folder{bPathType::eNative, bString(scratch.path()), bFile::directory};
    frameConvertTables tables{folder};
    bSetbString conditions;
    bHashbStringbString values;
};

TEST_F(TablesTest, CellsLandInTheirColumns) {
    const struct {
        const char* name;
        std::vector<double> widths;
        std::vector<Row> rows;
        const char* placed;
    } cases[] = {
        // MIF writes the empty cells a span covers in its own row: they are covered.
        {"span of three", {1, 2, 3}, {{{3, 1}, {1, 1}, {1, 1}}}, ".xx 6.00|"},
        {"rows below",
         {1, 2},
         {{{1, 2}, {1, 1}}, {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}},
         ".. 3.00|x. 2.00|.. 3.00|"},
        {"block of two by two",
         {1, 1, 1},
         {{{2, 2}, {1, 1}, {1, 1}}, {{1, 1}, {1, 1}, {1, 1}}},
         ".x. 3.00|xx. 1.00|"},
        // A span reaches no further than the columns there are.
        {"span past the columns", {1, 2}, {{{1000000, 1}, {1, 1}}}, ".x 3.00|"},
        {"span without widths", {}, {{{2000000000, 1}, {1, 1}, {1, 1}}}, ".xx 0.00|"},
        // A column span below one records nothing.
        {"no columns", {1, 2}, {{{0, 2}, {1, 1}}, {{1, 1}}}, ".. 2.00|. 1.00|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fPlace(c.widths, c.rows), c.placed) << c.name;
    }
}

TEST_F(TablesTest, StraddlesEndWithTheirTable) {
    // A malformed table ends inside a straddle of three rows; the next table's first cell is
    // its own.
    EXPECT_EQ(fPlace({1}, {{{1, 3}}}), ". 1.00|");
    EXPECT_EQ(fPlace({1}, {{{1, 1}}}), ". 1.00|");
}

TEST_F(TablesTest, CellsPublishTheirNumbersAndRowsTheirTags) {
    tables.fBeginTextTable();
    conditions.fInsert(bString("Draft"));
    tables.fBeginRow();
    tables.fBeginCell(conditions, values);
    EXPECT_TRUE(tables.aInTableCell());
    // The cell's text changes the current tags; the row keeps those of its first cell.
    conditions.clearAndDestroy();
    tables.fLeaveCell();
    tables.fBeginCell(conditions, values);
    EXPECT_EQ(fValue("TABLEROWNUMBER") + fValue("TABLECELLNUMBER") + fValue("TABLECOLNUMBER"),
              "122");
    bSetbString atEnd;
    tables.fRowConditions(atEnd);
    EXPECT_TRUE(atEnd.fContains(bString("Draft")));
    tables.fEndRow();
    // Rows count on; the next row's tags are its own, none.
    tables.fBeginRow();
    tables.fBeginCell(conditions, values);
    EXPECT_EQ(fValue("TABLEROWNUMBER") + fValue("TABLECELLNUMBER"), "21");
    atEnd.fInsert(bString("Left over"));
    tables.fRowConditions(atEnd);
    EXPECT_EQ(atEnd.entries(), 0u);
    // A new table numbers its rows from 1 again.
    tables.fEndTextTable();
    tables.fBeginTextTable();
    tables.fBeginRow();
    tables.fBeginCell(conditions, values);
    EXPECT_EQ(fValue("TABLEROWNUMBER"), "1");
}

TEST_F(TablesTest, TablesTakeTheirOwnAlignmentElseTheirFormats) {
    tables.fCatalogTag(bString("Format A"));
    tables.fCatalogAlignment(bString("center"));
    tables.fTableAlignment(bInt(1), bString("right"));
    tables.fTableAlignment(bInt(1), bString("left"));
    tables.fInheritAlignment(bInt(1), bString("Format A"));
    tables.fInheritAlignment(bInt(2), bString("Format A"));
    tables.fInheritAlignment(bInt(3), bString("Format B"));
    ASSERT_NE(tables.fAlignment(bInt(1)), nullptr);
    EXPECT_EQ(tables.fAlignment(bInt(1))->str(), "right");
    ASSERT_NE(tables.fAlignment(bInt(2)), nullptr);
    EXPECT_EQ(tables.fAlignment(bInt(2))->str(), "center");
    EXPECT_EQ(tables.fAlignment(bInt(3)), nullptr);
}

TEST_F(TablesTest, WorkFilesAreKeptByUniqueAndRemoved) {
    using K = frameConvertTables;
    {
        frameConvertTables kept(folder);
        const bFile first = fMade("first");
        const bFile second = fMade("second");
        const bFile title = fMade("title");
        const bFile notes = fMade("notes");
        kept.fKeepFile(K::kTableFile, bInt(5), first);
        // A later table of the same Unique wins; the earlier one's file goes.
        kept.fKeepFile(K::kTableFile, bInt(5), second);
        EXPECT_FALSE(exists(scratch / "first"));
        ASSERT_NE(kept.fFile(K::kTableFile, bInt(5)), nullptr);
        EXPECT_EQ(kept.fFile(K::kTableFile, bInt(5))->basename().str(), "second");
        kept.fKeepFile(K::kTitleFile, bInt(5), title);
        kept.fKeepFile(K::kNotesFile, bInt(6), notes);
        EXPECT_EQ(kept.fFile(K::kNotesFile, bInt(5)), nullptr);
        // Written or failed: the files go, the entries stay.
        kept.fFail(bInt(5));
        EXPECT_TRUE(kept.fFailed(bInt(5)));
        EXPECT_FALSE(kept.fFailed(bInt(6)));
        EXPECT_FALSE(exists(scratch / "second"));
        EXPECT_FALSE(exists(scratch / "title"));
        EXPECT_NE(kept.fFile(K::kTitleFile, bInt(5)), nullptr);
        EXPECT_TRUE(exists(scratch / "notes"));
        kept.fForgetFile(K::kNotesFile, bInt(6));
        EXPECT_FALSE(exists(scratch / "notes"));
        EXPECT_EQ(kept.fFile(K::kNotesFile, bInt(6)), nullptr);
        kept.fKeepFile(K::kNotesFile, bInt(7), fMade("left"));
        // A later table of a Unique whose files went keeps a file of its own again.
        kept.fKeepFile(K::kTableFile, bInt(5), fMade("again"));
    }
    // What a read that ended early left is removed with the tables.
    EXPECT_FALSE(exists(scratch / "left"));
    EXPECT_FALSE(exists(scratch / "again"));
}

TEST_F(TablesTest, TheTitleGoesToItsFileOrIsDropped) {
    const bFile file = fMade("title");
    ASSERT_TRUE(tables.aTitleStream().fOpen(file));
    EXPECT_FALSE(tables.fBeginTitle(file, bInt(3)).aFail());
    EXPECT_EQ(tables.aTitleSink(), &tables.aTitleStream());
    bool whole = false;
    EXPECT_TRUE(tables.fEndTitle(whole));
    EXPECT_TRUE(whole);
    EXPECT_EQ(tables.aTitleSink(), nullptr);
    EXPECT_NE(tables.fFile(frameConvertTables::kTitleFile, bInt(3)), nullptr);
    tables.fBeginDiscardedTitle() = "lost";
    EXPECT_FALSE(tables.fEndTitle(whole));
    EXPECT_FALSE(whole);
    EXPECT_EQ(tables.aTitleSink(), nullptr);
}

TEST_F(TablesTest, RowGroupsSelectTheStylesTexts) {
    vdtStyle_Data style;
    style.fConstruct();
    const char* names[] = {"Cell",     "Open",        "Close", "Notes", "OpenPad",
                           "ClosePad", "StyleData_1", "Title", "Row"};
    bString* members[] = {&style.Cell(),        &style.Open(),    &style.Close(),
                          &style.Notes(),       &style.OpenPad(), &style.ClosePad(),
                          &style.StyleData_1(), &style.Title(),   &style.Row()};
    for (std::size_t i = 0; i < 9; ++i) {
        *members[i] = names[i];
    }
    using T = frameMifTokens;
    std::string out;
    for (auto group : {T::stTblH, T::stTblBody, T::stTblF, T::stTbl}) {
        using K = frameConvertTables;
        out += K::sfRowText(style, group).str() + "," + K::sfCellText(style, group, false).str() +
               "," + K::sfCellText(style, group, true).str() + ";";
    }
    EXPECT_EQ(out, "Cell,Open,Close;Notes,OpenPad,ClosePad;StyleData_1,Title,Row;,,;");
}

}  // namespace
