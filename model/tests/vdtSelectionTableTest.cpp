// The rules every selectable table shares: sorted insertion, deletion with the selected row,
// and the repair of a stored table whose members disagree about its rows.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "ModelTestSupport.h"
#include "containers/vdtSelection_FSToken.h"
#include "document/vdtConditions_Entry.h"
#include "document/vdtMacros_Entry.h"

namespace {

// Joins the row names in row order with one blank between them. An empty name adds no text of its
// own, so the names "" and "x" give " x", and a table holding one empty name looks like an empty
// table.
std::string rowsText(const vdtpSelectionTable& table) {
    std::string rows;
    for (int row = 0; row < table.aRows(); ++row) {
        rows += (row == 0 ? "" : " ") + std::string(table.fNameAt(row).view());
    }
    return rows;
}

// What one run leaves behind: each refused name followed by ";", the rows as rowsText joins them,
// and the selected row.
struct Outcome {
    std::string refused;
    std::string rows;
    int index = 0;
};

// Inserts the names in order into a new table of the class, then deletes the rows in order.
template <class Table>
Outcome run(const std::vector<std::string>& names, const std::vector<int>& deletions) {
    Table table;
    table.fConstruct();
    Outcome outcome;
    for (const std::string& name : names) {
        // The table takes over key and value when the insertion succeeds. On 0 they still belong
        // to the caller, which is why the refused branch deletes both.
        auto* key = new bString(name);
        // The value type is taken from the table's own hash, so the one template serves
        // conditions, which hold a bInt, and macros, which hold a bString. The name order is
        // tested independently of the value.
        auto* value = new typename std::remove_reference_t<decltype(table.Hash().fValue())>();
        if (table.fInsertData(key, value) == 0) {
            outcome.refused += name + ";";
            delete key;
            delete value;
        }
    }
    for (const int row : deletions) {
        // The call answers 1 for a row outside the table as well. The case that deletes rows 5, -1
        // and 3 of a three-row table passes through here too.
        EXPECT_EQ(table.fDeleteData(row), 1);
    }
    // Every row keeps one display string and one hash entry.
    EXPECT_EQ(table.Display().fEntries(), static_cast<unsigned>(table.aRows()));
    EXPECT_EQ(table.Hash().fEntries(), static_cast<unsigned>(table.aRows()));
    outcome.rows = rowsText(table);
    outcome.index = table.aIndex();
    return outcome;
}

}  // namespace

TEST(vdtSelectionTableTest, SortedInsertionAndDeletionInEveryTable) {
    // The index follows the last successful insertion. In the first case "beta" goes to row 0,
    // "Alpha" in front of it and "alpha" to row 1; the second "beta" is refused and leaves the
    // selection at 1. In the last case "c" is selected at row 2, and deleting row 1 moves it and
    // the index to 1.
    const struct {
        std::vector<std::string> names;
        std::vector<int> deletions;
        const char* refused;
        const char* rows;
        int index;
    } cases[] = {
        // Case-blind order, then exact order: capitals are the smaller bytes.
        {{"beta", "Alpha", "alpha", "beta"}, {}, "beta;", "Alpha alpha beta", 1},
        {{"b", "B", "a"}, {}, "", "a B b", 0},
        // Capitals are placed as lowered letters, after the signs between the two alphabets.
        {{"Z", "_", "a"}, {}, "", "_ a Z", 1},
        // A name that begins a longer one sorts first; bytes compare unsigned.
        {{"ab", "a", "\x80x", "z"}, {}, "", "a ab z \x80x", 2},
        // The empty name is a name like any other.
        {{"x", ""}, {}, "", " x", 0},
        // Deleting the selected last row selects the new last row.
        {{"a", "b", "c"}, {2}, "", "a b", 1},
        {{"a"}, {0}, "", "", -1},
        // Rows outside the table change nothing.
        {{"a", "b", "c"}, {5, -1, 3}, "", "a b c", 2},
        // A selection before the deleted row stays.
        {{"c", "a", "b"}, {2}, "", "a b", 1},
        {{"b", "a", "c"}, {1}, "", "a c", 1},
    };
    for (const auto& c : cases) {
        // The cases have no names of their own, so the expected rows identify a failing one.
        const std::string label = c.rows;
        // Both table classes run the same case and must give the same outcome, since the rules
        // belong to their shared base and not to the value they hold.
        for (const Outcome& outcome : {run<vdtConditions_Entry>(c.names, c.deletions),
                                       run<vdtMacros_Entry>(c.names, c.deletions)}) {
            EXPECT_EQ(outcome.refused, c.refused) << label;
            EXPECT_EQ(outcome.rows, c.rows) << label;
            EXPECT_EQ(outcome.index, c.index) << label;
        }
    }
}

TEST(vdtSelectionTableTest, ADeletionWithoutASelectionSelectsTheLastRow) {
    vdtConditions_Entry group;
    group.fConstruct();
    for (const char* name : {"a", "b", "c"}) {
        group.fInsertData(new bString(name), new bInt(0));
    }
    // Written straight into the stored index, because an insertion selects the row it makes and so
    // could not leave the table without a selection.
    group.Index().aValue() = -1;
    group.fDeleteData(0);
    // Two rows remain after the deletion, so the last one is row 1. Index -1 does not survive a
    // deletion while rows are left.
    EXPECT_EQ(group.aIndex(), 1);
    EXPECT_EQ(rowsText(group), "b c");
    // The key has to leave the hash together with its row; otherwise a later insertion of "a"
    // would be refused as a duplicate.
    EXPECT_FALSE(group.Hash().fContains(bString("a")));
}

TEST(vdtSelectionTableTest, ARefusedInsertionChangesNothing) {
    vdtMacros_Entry table;
    table.fConstruct();
    table.fInsertData(new bString("Hdr"), new bString("abc"));
    table.fInsertData(new bString("Ftr"), new bString("xyz"));
    // Comparing the written bytes covers the rows, display strings, index and data in one check.
    const std::string before = objecttest::written(table);
    // Name and text live on the stack. A refused insertion must neither keep nor delete them.
    bString name("Hdr");
    bString text("other");
    EXPECT_EQ(table.fInsertData(&name, &text), 0);
    EXPECT_EQ(objecttest::written(table), before);
}

TEST(vdtSelectionTableTest, ATokenListAppendsAndDeletesByTheSameRule) {
    vdtSelection_FSToken list;
    list.fConstruct();
    EXPECT_EQ(list.aIndex(), -1);
    EXPECT_EQ(list.fInsertData(new bString("Show"), new vdtFSToken(vdtFSToken::eShow)), 1);
    // A token list accepts a name it already holds and appends it as a row of its own, whereas the
    // keyed tables refuse a duplicate.
    EXPECT_EQ(list.fInsertData(new bString("Show"), new vdtFSToken(vdtFSToken::eShow)), 1);
    EXPECT_EQ(list.fInsertData(new bString("Hide"), new vdtFSToken(vdtFSToken::eHide)), 1);
    EXPECT_EQ(list.aIndex(), 2);
    // Row 2 is both the last and the selected row, so the selection falls back to row 1. The
    // deletion of row 7 below is ignored, as the two remaining display strings show.
    list.fDeleteData(2);
    EXPECT_EQ(list.aIndex(), 1);
    list.fDeleteData(7);
    vdtFSToken::Tokens token{};
    ASSERT_TRUE(list.fTokenAt(1, token));
    EXPECT_EQ(token, vdtFSToken::eShow);
    // A row just past the end and a negative row are both answered with false instead of being
    // read.
    EXPECT_FALSE(list.fTokenAt(2, token));
    EXPECT_FALSE(list.fTokenAt(-1, token));
    EXPECT_EQ(list.Display().fEntries(), 2u);
}

namespace {

// A stored condition group of two rows ("A" 0, "b" 1, Index 1), changed before it is written.
std::string storedGroup(void (*change)(vdtConditions_Entry&)) {
    vdtConditions_Entry group;
    group.fConstruct();
    // Inserted in reverse order so that sorting places "A" at row 0 and "b" at row 1. The second
    // insertion selects row 0, hence the explicit index of 1 afterwards.
    group.fInsertData(new bString("b"), new bInt(1));
    group.fInsertData(new bString("A"), new bInt(0));
    group.Index().aValue() = 1;
    // The change works on single members directly, bypassing the insertion and deletion that keep
    // them in step. That is how the written table comes to disagree with itself.
    change(group);
    return objecttest::written(group);
}

// Brackets keep empty strings visible, as in "[b][]". The loop counts display strings and not
// rows, so a mismatch between the two cannot hide.
std::string displayOf(const vdtSelection_Base& list) {
    std::string shown;
    for (unsigned row = 0; row < list.Display().fEntries(); ++row) {
        shown += "[" + std::string(list.Display().fAt(static_cast<int>(row)).view()) + "]";
    }
    return shown;
}

}  // namespace

TEST(vdtSelectionTableTest, AStoredTableWhoseMembersDisagreeIsBroughtInLine) {
    modeltest::LogApp app;
    // An index is accepted from -1 up to the last row. With two rows, 9 and -5 both become 1,
    // while -1 stays because it stands for no selection. Status and log report missing members;
    // members that are present but disagree in length or range are brought in line silently.
    const struct {
        const char* name;
        void (*change)(vdtConditions_Entry&);
        vdtpObject::ConstructMessage status;
        const char* missing;  // empty: nothing logged
        const char* rows;
        const char* display;
        int index;
    } cases[] = {
        {"complete", [](vdtConditions_Entry&) {}, vdtpObject::eConstructComplete, "", "A b",
         "[A][b]", 1},
        {"no Hash: no row has data",
         [](vdtConditions_Entry& g) { g.fDelete(vdtFSToken(vdtFSToken::eHash)); },
         vdtpObject::eConstructDefaulted, "Hash", "", "", -1},
        {"no Data: a row for each key, in sorted place",
         [](vdtConditions_Entry& g) { g.fDelete(vdtFSToken(vdtFSToken::eData)); },
         vdtpObject::eConstructDefaulted, "Data", "A b", "[A][b]", 1},
        {"no Data and no Display",
         [](vdtConditions_Entry& g) {
             g.fDelete(vdtFSToken(vdtFSToken::eData));
             g.fDelete(vdtFSToken(vdtFSToken::eDisplay));
         },
         vdtpObject::eConstructDefaulted, "Display, Data", "A b", "[][]", 1},
        {"surplus display strings",
         [](vdtConditions_Entry& g) { g.Display().fInsert(bString("extra")); },
         vdtpObject::eConstructComplete, "", "A b", "[A][b]", 1},
        {"too few display strings and an index past the end",
         [](vdtConditions_Entry& g) {
             // Removes "[A]", so "b" moves up to row 0. The repair evens out the count by adding
             // an empty string at the end and does not work out the texts anew, which gives
             // "[b][]" beside the rows "A b".
             g.Display().fDeleteFirst();
             g.Index().aValue() = 9;
         },
         vdtpObject::eConstructComplete, "", "A b", "[b][]", 1},
        {"an index below -1", [](vdtConditions_Entry& g) { g.Index().aValue() = -5; },
         vdtpObject::eConstructComplete, "", "A b", "[A][b]", 1},
        {"no selection", [](vdtConditions_Entry& g) { g.Index().aValue() = -1; },
         vdtpObject::eConstructComplete, "", "A b", "[A][b]", -1},
    };
    for (const auto& c : cases) {
        // One log serves all the cases, so lines from the case before must go first.
        app.logged.clear();
        auto group = objecttest::readBack<vdtConditions_Entry>(storedGroup(c.change));
        ASSERT_NE(group, nullptr) << c.name;
        EXPECT_EQ(group->aConstructStatus(), c.status) << c.name;
        EXPECT_EQ(rowsText(*group), c.rows) << c.name;
        EXPECT_EQ(displayOf(*group), c.display) << c.name;
        EXPECT_EQ(group->aIndex(), c.index) << c.name;
        const std::vector<std::string> logged =
            *c.missing == '\0'
                ? std::vector<std::string>{}
                : std::vector<std::string>{
                      std::string("1 A stored vdtConditions_Entry was incomplete: ") + c.missing +
                      " received default values."};
        EXPECT_EQ(app.logged, logged) << c.name;
        // Whatever the repair left, the table works on.
        group->fDeleteData(0);
        // In the case without a Hash the table is already empty when row 0 is deleted. The
        // insertion after it must still find the members in step.
        EXPECT_EQ(group->fInsertData(new bString("c"), new bInt(0)), 1) << c.name;
    }
}

TEST(vdtSelectionTableTest, ACompleteStoredTableReadsBackUnchanged) {
    const std::string bytes = storedGroup([](vdtConditions_Entry&) {});
    auto group = objecttest::readBack<vdtConditions_Entry>(bytes);
    ASSERT_NE(group, nullptr);
    // Reading must not alter a consistent table: written again it gives the same bytes, and so
    // does a copy of it.
    EXPECT_EQ(objecttest::written(*group), bytes);
    vdtConditions_Entry copy(*group);
    EXPECT_EQ(objecttest::written(copy), bytes);
}

TEST(vdtSelectionTableTest, AStoredTokenListKeepsOneDisplayStringPerToken) {
    vdtSelection_FSToken list;
    list.fConstruct();
    list.fInsertData(new bString("Show"), new vdtFSToken(vdtFSToken::eShow));
    list.fInsertData(new bString("Hide"), new vdtFSToken(vdtFSToken::eHide));
    // Two tokens stay but one display string goes, and the index points past the end. Reading
    // keeps both tokens, adds an empty string for the second and moves the index from 4 to the
    // last row, 1.
    list.Display().fDeleteLast();
    list.Index().aValue() = 4;
    auto read = objecttest::readBack<vdtSelection_FSToken>(objecttest::written(list));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(displayOf(*read), "[Show][]");
    EXPECT_EQ(read->aIndex(), 1);
}
