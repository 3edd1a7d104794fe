// Style mappings: the five categories and the upgrade of mappings stored before table styles,
// font mappings cut at a TAB, display strings against the scanned names, counting and pruning
// rows, merges and written-back edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "mappings/vdtMappings.h"

namespace {

using T = vdtFSToken;

// Runs fConstruct before handing the object out, so the tests below start from five listed
// categories, each with an empty table.
vdtMappings madeMappings() {
    vdtMappings mappings;
    mappings.fConstruct();
    return mappings;
}

// The table takes over both strings only when fInsertData returns 1; after any other result they
// still belong to this helper, which deletes them. With the default empty scan set a named row
// counts as not found by the scan.
bool insert(vdtMappings_Entry& table, const std::string& name, const std::string& mapped,
            const vdtScan_Styles_Set& scanned = vdtScan_Styles_Set()) {
    auto* key = new bString(name);
    auto* value = new bString(mapped);
    if (table.fInsertData(key, value, scanned) == 1) {
        return true;
    }
    delete key;
    delete value;
    return false;
}

vdtScan_Styles_Set scannedOf(const std::vector<std::string>& names) {
    vdtScan_Styles_Set set;
    for (const std::string& name : names) {
        set.fInsert(bString(name));
    }
    return set;
}

// Data and Display are parallel lists, so one row index reads the token number and the label that
// belong together, giving for example "12 Paragraph Styles".
std::vector<std::string> categoriesOf(const vdtMappings& mappings) {
    std::vector<std::string> rows;
    const vdtSelection_FSToken& selection = mappings.Selection();
    for (unsigned row = 0; row < selection.Data().fEntries(); ++row) {
        rows.push_back(std::to_string(selection.Data().fAt(static_cast<int>(row)).aValue()) + " " +
                       std::string(selection.Display().fAt(static_cast<int>(row)).view()));
    }
    return rows;
}

// Goes through the names in row order and asks the hash for each value, so a row whose name is
// missing from the hash shows up as "(none)". The look-up has to come before fValue, which reads
// the pair just found.
std::vector<std::string> rowsOf(const vdtMappings_Entry& table) {
    std::vector<std::string> rows;
    for (int row = 0; row < table.aRows(); ++row) {
        const bString& name = table.fNameAt(row);
        rows.push_back(
            std::string(name.view()) + "=" +
            (table.Hash().fLookup(name) ? std::string(table.Hash().fValue().view()) : "(none)"));
    }
    return rows;
}

// The order is that of the rows, not of the numbers: Tables (17) stands at row 3, before Fonts
// (15) at row 4.
const std::vector<std::string> fiveCategories = {"12 Paragraph Styles", "13 Character Styles",
                                                 "14 Marker Styles", "17 Table Styles", "15 Fonts"};

TEST(vdtMappingsTest, NewMappingsHaveFiveEmptyCategories) {
    const vdtMappings mappings = madeMappings();
    EXPECT_EQ(categoriesOf(mappings), fiveCategories);
    EXPECT_EQ(mappings.Selection().aIndex(), 0);
    for (int row = 0; row < 5; ++row) {
        ASSERT_NE(mappings.fSelect(row), nullptr);
        EXPECT_EQ(mappings.fSelect(row)->aRows(), 0);
    }
    // A row number leads to its table through the selection, while fEntry goes by token. eNewFiles
    // is a valid token but no mapping category, and row 5 is one past the last, so both give null.
    EXPECT_EQ(mappings.fSelect(3), &mappings.Tables());
    EXPECT_EQ(mappings.fEntry(vdtFSToken(T::eFonts)), &mappings.Fonts());
    EXPECT_EQ(mappings.fEntry(vdtFSToken(T::eNewFiles)), nullptr);
    EXPECT_EQ(mappings.fSelect(5), nullptr);
    EXPECT_FALSE(mappings.aUpgraded());
}

TEST(vdtMappingsTest, MappingsStoredBeforeTableStylesGainTheCategoryAndKeepTheirTables) {
    vdtMappings old = madeMappings();
    insert(old.Paragraphs(), "Body", "Normal");
    insert(old.Fonts(), "Symbol", "Greek");
    // The four categories of the older form, without a Tables table.
    vdtSelection_FSToken& rows = old.Selection();
    // Row 4 goes first: deleting row 3 before it would move Fonts up and leave no row 4 to delete.
    rows.fDeleteData(4);
    rows.fDeleteData(3);
    rows.fInsertData(new bString("Fonts"), new vdtFSToken(T::eFonts));
    const vdtFSToken tables(T::eTables);
    // The local token only serves to find the entry; what is destroyed is the stored pair.
    old.removeAndDestroy(&tables);

    // The log has to be in place before the read, so that the messages of both round trips are
    // collected in it.
    modeltest::LogApp app;
    const auto read = modeltest::roundTrip(old);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    // A category missing from both the selection and the tables counts as the older form: the
    // object is marked upgraded, but its status stays complete and nothing is logged.
    EXPECT_TRUE(read->aUpgraded());
    EXPECT_TRUE(app.logged.empty());
    EXPECT_EQ(categoriesOf(*read), fiveCategories);
    EXPECT_EQ(rowsOf(read->Paragraphs()), std::vector<std::string>{"Body=Normal"});
    EXPECT_EQ(rowsOf(read->Fonts()), std::vector<std::string>{"Symbol=Greek"});
    EXPECT_EQ(read->Tables().aRows(), 0);

    // A stored object that lost a table it lists keeps the rest and warns.
    vdtMappings damaged = madeMappings();
    insert(damaged.Paragraphs(), "Body", "Normal");
    const vdtFSToken markers(T::eMarkers);
    // Here the selection still lists Markers while its table is gone. That mismatch is treated as
    // damage, so the status becomes defaulted and one message is logged.
    damaged.removeAndDestroy(&markers);
    const auto readDamaged = modeltest::roundTrip(damaged);
    EXPECT_EQ(readDamaged->aConstructStatus(), vdtpObject::eConstructDefaulted);
    EXPECT_EQ(rowsOf(readDamaged->Paragraphs()), std::vector<std::string>{"Body=Normal"});
    EXPECT_EQ(app.logged.size(), 1u);
}

// Only the text before the first tab survives: "Set\tx" becomes "Set", and "\tonly" becomes an
// empty mapping whose row stays. Other tables keep their tabs. The rows come back ordered by name,
// although Times was inserted first.
TEST(vdtMappingsTest, FontMappingsAreCutAtTheirFirstTab) {
    vdtMappings mappings = madeMappings();
    insert(mappings.Fonts(), "Times", "Set\tx");
    insert(mappings.Fonts(), "Courier", "\tonly");
    insert(mappings.Fonts(), "Symbol", "Plain");
    insert(mappings.Paragraphs(), "Body", "A\tB");
    const auto read = modeltest::roundTrip(mappings);
    EXPECT_EQ(rowsOf(read->Fonts()),
              (std::vector<std::string>{"Courier=", "Symbol=Plain", "Times=Set"}));
    EXPECT_EQ(rowsOf(read->Paragraphs()), std::vector<std::string>{"Body=A\tB"});
    // The target has not run fConstruct, so the assignment alone must give it its tables. It
    // applies the same cut to the fonts as the round trip does.
    vdtMappings assigned;
    assigned = mappings;
    EXPECT_EQ(rowsOf(assigned.Fonts()), rowsOf(read->Fonts()));
}

// A row shows a two-character mark, the name cut or padded to 20 characters, two spaces and the
// mapping. Padding counts the name before its tab becomes four spaces: "Tab\tName" has 8
// characters and gets 12 spaces, so its shown column is 23 wide. An empty name gives "New Mapping"
// without a mark.
TEST(vdtMappingsTest, DisplayStringsMarkNamesTheScanDidNotFind) {
    const vdtScan_Styles_Set scanned = scannedOf({"Body", "Tab\tName"});
    const struct {
        std::string name;
        std::string mapped;
        std::string shown;
    } cases[] = {
        {"Body", "Normal", "  Body" + std::string(16, ' ') + "  Normal"},
        {"Gone", "Heading", "* Gone" + std::string(16, ' ') + "  Heading"},
        {"Tab\tName", "x", "  Tab    Name" + std::string(12, ' ') + "  x"},
        {"A name longer than twenty-two", "", "* A name longer than t  "},
        {"", "x", "New Mapping"},
    };
    vdtMappings mappings = madeMappings();
    vdtMappings_Entry& table = mappings.Paragraphs();
    for (const auto& c : cases) {
        ASSERT_TRUE(insert(table, c.name, c.mapped, scanned));
        // The row is asked for by name, because rows are not kept in the order of insertion.
        EXPECT_EQ(table.Display().fAt(table.fRowOf(c.name)), c.shown) << c.name;
    }
    // Existing rows are marked again against the new set: Body was found before, and an empty scan
    // turns its blank mark into a star.
    table.fUpdateDisplay(vdtScan_Styles_Set());
    EXPECT_EQ(table.Display().fAt(table.fRowOf("Body")).view().substr(0, 6), "* Body");
}

TEST(vdtMappingsTest, RowsAreCountedAndPrunedAgainstTheScan) {
    vdtMappings mappings = madeMappings();
    vdtMappings_Entry& table = mappings.Paragraphs();
    insert(table, "Body", "Normal");
    insert(table, "Gone", "");
    insert(table, "Heading", "");
    insert(table, "Old", "Old");
    int count = -1;
    // Only empty mappings count, here Gone and Heading. Old is mapped to its own name and counts
    // as mapped.
    table.fCountUnmapped(count);
    EXPECT_EQ(count, 2);
    const vdtScan_Styles_Set scanned = scannedOf({"Body", "Heading", "New1", "New2", "New3"});
    // The result can be negative: four rows against five scanned names give -1. It is therefore
    // not the number of rows fRemoveExtras drops, which is two here, Gone and Old.
    table.fCountExtras(scanned, count);
    EXPECT_EQ(count, -1);
    table.fRemoveExtras(scanned);
    EXPECT_EQ(rowsOf(table), (std::vector<std::string>{"Body=Normal", "Heading="}));
    table.fRemoveUnmapped();
    EXPECT_EQ(rowsOf(table), std::vector<std::string>{"Body=Normal"});
    // Against an empty scan each remaining row is an extra; once no row is left, the current index
    // is -1.
    table.fRemoveExtras(vdtScan_Styles_Set());
    EXPECT_EQ(table.aRows(), 0);
    EXPECT_EQ(table.aIndex(), -1);
}

// The add flag governs names found only in the other mappings, the replace flag names found in
// both. With add alone, Body keeps "Mine" and New comes in; with replace alone, Body becomes
// "Other" and New stays out.
TEST(vdtMappingsTest, MergesEditsAndClearing) {
    vdtMappings other = madeMappings();
    insert(other.Paragraphs(), "Body", "Other");
    insert(other.Paragraphs(), "New", "N");
    insert(other.Fonts(), "Symbol", "Greek");
    const struct {
        bool add;
        bool replace;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {true, false, {"Body=Mine", "New=N"}},
        {false, true, {"Body=Other"}},
        {true, true, {"Body=Other", "New=N"}},
        {false, false, {"Body=Mine"}},
    };
    for (const auto& c : cases) {
        vdtMappings mine = madeMappings();
        insert(mine.Paragraphs(), "Body", "Mine");
        mine.fAddAndOrReplaceEntries(c.add, c.replace, other);
        EXPECT_EQ(rowsOf(mine.Paragraphs()), c.paragraphs) << c.add << c.replace;
        // Symbol exists only in the other mappings, so the merge of the fonts depends on add
        // alone.
        EXPECT_EQ(mine.Fonts().aRows(), c.add ? 1 : 0);
    }

    vdtMappings mine = madeMappings();
    insert(mine.Characters(), "Emphasis", "Em");
    bHashbStringbString edited;
    edited.fInsert("Emphasis", "Strong");
    edited.fInsert("Code", "Mono");
    // With the last argument false only names already in the table are updated, so Code is ignored
    // until the second call passes true.
    mine.fUpdateEntries(vdtFSToken(T::eCharacters), edited, false);
    EXPECT_EQ(rowsOf(mine.Characters()), std::vector<std::string>{"Emphasis=Strong"});
    EXPECT_EQ(mine.Characters().Display().fAt(0).view().find("Strong"), std::string::npos)
        << "a replaced mapping keeps its display string";
    mine.fUpdateEntries(vdtFSToken(T::eCharacters), edited, true);
    EXPECT_EQ(rowsOf(mine.Characters()),
              (std::vector<std::string>{"Code=Mono", "Emphasis=Strong"}));
    // The tables are emptied but not removed: fSelect still has to return one for each row.
    mine.fClearContents();
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(mine.fSelect(row)->aRows(), 0);
    }
}

}  // namespace
