// Character-map sets: a new set and sets stored by older templates, the sorted mapping rows and
// their key-length bound, the code-point maps, merges, display strings, and the project's list
// of sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "charmaps/vdtCharMapSet.h"
#include "containers/vdtSelection_CharMapSets.h"
#include "styles/vdtNameAndType.h"

namespace {

using T = vdtFSToken;

// A set is fit for use after fConstruct. Passing no name leaves the name that construction gave
// it, which the tests of new sets rely on.
vdtCharMapSet madeCharMapSet(const char* name = nullptr) {
    vdtCharMapSet set;
    set.fConstruct();
    if (name != nullptr) {
        set.Name() = name;
    }
    return set;
}

// Inserts a row; false (objects freed) when the table refuses it.
bool insert(vdtCharMapSet_Entry& table, const std::string& key, const std::string& text,
            const char* passThrough = nullptr, bool sorted = true) {
    // The three strings go on the heap because the table keeps them once it accepts the row. A
    // null pass-through means the row has no pass-through entry at all, which differs from an
    // empty one.
    auto* k = new bString(key);
    auto* r = new bString(text);
    auto* p = passThrough != nullptr ? new bString(passThrough) : nullptr;
    const int inserted = sorted ? table.fInsertData(k, r, p) : table.fInsertDataUnsorted(k, r, p);
    // A result of 1 means the table has taken the strings, so freeing them here would leave it
    // with dangling pointers. With another result they still belong to this function, and deleting
    // a null pass-through does nothing.
    if (inserted == 1) {
        return true;
    }
    delete k;
    delete r;
    delete p;
    return false;
}

// Collects the keys in row order, not the padded display text, so that a comparison checks both
// the content and the sorting.
std::vector<std::string> rowsOf(const vdtpSelectionTable& table) {
    std::vector<std::string> rows;
    for (int row = 0; row < table.aRows(); ++row) {
        rows.emplace_back(table.fNameAt(row).view());
    }
    return rows;
}

// fLookup moves the map to the entry it finds and aValue then reads that entry, so the value may
// be read after a successful lookup and not before.
std::string codePoint(const bHashbIntbString& map, int point) {
    return map.fLookup(bInt(point)) ? std::string(map.aValue().view()) : "(none)";
}

// Takes an entry out of an object before it is written, which gives a stream as an older template
// would have stored it. The key on the stack serves for the search alone.
void removeToken(vdtpObject& object, T::Tokens token) {
    const vdtFSToken key(token);
    object.removeAndDestroy(&key);
}

TEST(vdtCharMapSetTest, ANewSetHasTwoEmptyTablesAndGoesThroughUnicode) {
    const vdtCharMapSet set = madeCharMapSet();
    EXPECT_EQ(set.Name(), "Empty Character Map Set");
    const vdtSelection_FSToken& rows = set.Selection();
    ASSERT_EQ(rows.Data().fEntries(), 2u);
    EXPECT_EQ(rows.Display().fAt(0), "Normal");
    EXPECT_EQ(rows.Data().fAt(0).aToken(), T::eNormal);
    EXPECT_EQ(rows.Display().fAt(1), "Symbolic");
    EXPECT_EQ(rows.Data().fAt(1).aToken(), T::eSymbolic);
    EXPECT_EQ(rows.aIndex(), 0);
    EXPECT_EQ(set.Charset(), "ISO-8859-1");
    EXPECT_EQ(set.UsesUnicode().aValue(), 1);
    EXPECT_EQ(set.aUnicodeHash().fEntries(), 0u);
    EXPECT_EQ(set.aUnicodePassThroughHash().fEntries(), 0u);
    // fEntry chooses a table by token and fSelect by row number. Both hand out the set's own
    // member, hence the comparison of addresses. A token that names neither table gives null.
    EXPECT_EQ(set.fEntry(vdtFSToken(T::eNormal)), &set.Normal());
    EXPECT_EQ(set.fSelect(1), &set.Symbolic());
    EXPECT_EQ(set.fEntry(vdtFSToken(T::eFonts)), nullptr);
    // Two calls must give the same object, so the default set is shared and not built anew for
    // each caller.
    EXPECT_EQ(&vdtCharMapSet::aDefaultCharMapSet(), &vdtCharMapSet::aDefaultCharMapSet());
    EXPECT_EQ(vdtCharMapSet::aDefaultCharMapSet().Name(), "Empty Character Map Set");
}

TEST(vdtCharMapSetTest, ASetOfAnOlderTemplateKeepsByteWiseMappingAndItsOldName) {
    vdtCharMapSet old = madeCharMapSet();
    // The key has the form of a Unicode escape on purpose: had the set been read as a Unicode one,
    // this row would fill the code-point map, and the check for an empty map would fail.
    insert(old.Normal(), "\\u00e9", "&eacute;");
    removeToken(old, T::eUsesUnicode);
    removeToken(old, T::eCharset);
    removeToken(old, T::eName);
    auto* info = new vdtNameAndType;
    *static_cast<bString*>(info->at(0)) = "Latin";
    // Older templates hold the name in the first element of a name-and-type entry. With eName
    // removed above, this is the one place left from which the reader can take "Latin".
    old.insertKeyAndValue(new vdtFSToken(T::eNameInfo), info);
    const auto read = modeltest::roundTrip(old);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    // A stored set without the entry reads as 0, although a newly made set starts with 1. The
    // missing character set, by contrast, gets the same default as in a new set.
    EXPECT_EQ(read->UsesUnicode().aValue(), 0);
    EXPECT_EQ(read->Charset(), "ISO-8859-1");
    EXPECT_EQ(read->Name(), "Latin");
    EXPECT_EQ(read->aUnicodeHash().fEntries(), 0u);
    EXPECT_EQ(rowsOf(read->Normal()), std::vector<std::string>{"\\u00e9"});
}

TEST(vdtCharMapSetTest, ASetThatLostATableKeepsTheOtherAndWarns) {
    // The application object must exist before the set is read, because the warning counted at the
    // end is logged during reading.
    modeltest::LogApp app;
    vdtCharMapSet set = madeCharMapSet("Kept");
    insert(set.Normal(), "a", "A");
    removeToken(set, T::eSymbolic);
    const auto read = modeltest::roundTrip(set);
    ASSERT_NE(read, nullptr);
    // The defaulted status tells a caller that something was filled in. The object is still
    // usable, with the lost table present and empty.
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructDefaulted);
    EXPECT_EQ(read->Name(), "Kept");
    EXPECT_EQ(rowsOf(read->Normal()), std::vector<std::string>{"a"});
    EXPECT_EQ(read->Symbolic().aRows(), 0);
    ASSERT_EQ(app.logged.size(), 1u);
    EXPECT_NE(app.logged[0].find("Symbolic"), std::string::npos) << app.logged[0];
}

TEST(vdtCharMapSetTest, RowsAreSortedAndTheKeyLengthBoundGrowsUntilSynchronised) {
    vdtCharMapSet set = madeCharMapSet();
    vdtCharMapSet_Entry& table = set.Normal();
    EXPECT_TRUE(insert(table, "a", "1"));
    EXPECT_TRUE(insert(table, "B", "2"));
    EXPECT_TRUE(insert(table, "b", "3"));
    // Letters compare without regard to case first, and the capital goes before the small letter
    // on a tie: "B" lands between "a" and "b". The two remain different keys.
    EXPECT_EQ(rowsOf(table), (std::vector<std::string>{"a", "B", "b"}));
    // A key already in the table is refused whatever its new text is, and the lookup below shows
    // that the first text, "2", stays in force.
    EXPECT_FALSE(insert(table, "B", "4"));
    EXPECT_FALSE(insert(table, "B", "4", nullptr, false)) << "unsorted insertion refuses too";
    EXPECT_EQ(table.Hash().fLookup("B") ? std::string(table.Hash().fValue().view()) : "", "2");

    vdtCharMapSet sized = madeCharMapSet();
    vdtCharMapSet_Entry& keys = sized.Symbolic();
    insert(keys, "x", "1");
    insert(keys, "xyz", "3", "p");
    insert(keys, "xy", "2");
    EXPECT_EQ(keys.MaxCharSize().aValue(), 3);
    // Deleting the longest key leaves the bound at 3, so it is an upper limit and not the exact
    // length. It may be too large after a deletion, which costs nothing in correctness, but must
    // not be too small.
    keys.fDeleteData(keys.fRowOf("xyz"));
    EXPECT_EQ(keys.MaxCharSize().aValue(), 3);
    EXPECT_FALSE(keys.PassThrough().fContains("xyz")) << "the pass-through entry goes with it";
    // Measures the remaining keys again: "x" and "xy" are left, so the bound falls from 3 to 2.
    sized.fSyncMaxCharSize();
    EXPECT_EQ(keys.MaxCharSize().aValue(), 2);
    EXPECT_TRUE(insert(keys, "zz", "4", nullptr, false));
    EXPECT_EQ(rowsOf(keys), (std::vector<std::string>{"x", "xy", "zz"}));
    // Unsorted insertion appends the row and selects it. Here the end happens to be the sorted
    // place as well.
    EXPECT_EQ(keys.aIndex(), 2);
}

// Insertion by halving must put every key where the row-by-row rule puts it: case pairs,
// prefixes, bytes above 0x7F and keys at either end, in an order that fills the middle too.
TEST(vdtCharMapSetTest, InsertionInOrderPlacesAndRefusesAsTheSortedRuleDoes) {
    const std::vector<std::string> keys = {"m", "B",        "b",  "a",        "\\u00e9", "ab",
                                           "A", "\xc3\xa9", "z",  "\xc3\x89", "",        "mm",
                                           "M", "Ab",       "aB", "\x7f",     "zz",      "\\u0041"};
    // The same keys go into two sets by the two methods, and the sets are compared after each
    // step, so a difference shows at the key that causes it and not just in the final listing.
    vdtCharMapSet walked = madeCharMapSet();
    vdtCharMapSet halved = madeCharMapSet();
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const bool placed = insert(walked.Normal(), key, "r" + key);
        auto* k = new bString(key);
        auto* r = new bString("r" + key);
        // Both methods must agree on refusal as well as on place. After a refusal the strings are
        // still the test's to free.
        ASSERT_EQ(halved.Normal().fInsertDataInOrder(k, r, nullptr), placed ? 1 : 0);
        if (!placed) {
            delete k;
            delete r;
        }
        // An insertion selects its new row, so equal indexes mean that both methods chose the same
        // position.
        EXPECT_EQ(halved.Normal().aIndex(), walked.Normal().aIndex());
        EXPECT_TRUE(halved.Normal().fRowsInOrder());
    }
    EXPECT_EQ(rowsOf(halved.Normal()), rowsOf(walked.Normal()));
    for (int row = 0; row < walked.Normal().aRows(); ++row) {
        EXPECT_EQ(halved.Normal().Display().fAt(row).view(),
                  walked.Normal().Display().fAt(row).view());
    }
    auto* again = new bString("B");
    auto* text = new bString("x");
    EXPECT_EQ(halved.Normal().fInsertDataInOrder(again, text, nullptr), 0) << "a key it has";
    delete again;
    delete text;

    // "0" belongs ahead of the letters, but unsorted insertion puts it last. That breaks the order
    // which insertion by halving depends on, and fRowsInOrder is how a caller can find this out.
    EXPECT_TRUE(insert(halved.Normal(), "0", "front", nullptr, false));
    EXPECT_FALSE(halved.Normal().fRowsInOrder()) << "a row appended out of order";
}

TEST(vdtCharMapSetTest, OnlyWholeUnicodeKeysOfTheNormalTableFillTheCodePointMaps) {
    vdtCharMapSet set = madeCharMapSet();
    // The hexadecimal digits give the code point: 00e9 is 233 and 00E8 is 232. Digits of either
    // case are accepted, also mixed as in aBcD.
    insert(set.Normal(), "\\u00e9", "&eacute;", "e-pass");
    insert(set.Normal(), "\\u00e9x", "no");
    insert(set.Normal(), "\\u00E8", "&egrave;");
    insert(set.Normal(), "\\uaBcD", "mixed case");
    // Each of these misses the form in one way: three digits, a digit that is not hexadecimal, a
    // capital U, text in front, and a second backslash.
    for (const char* partly : {"\\u0e9", "\\u00g9", "\\U00e9", "x\\u00e9", "\\\\u00e9"}) {
        insert(set.Normal(), partly, "no");
    }
    insert(set.Symbolic(), "\\u0041", "symbolic");
    set.fInitUnicodeHash();
    EXPECT_EQ(codePoint(set.aUnicodeHash(), 233), "&eacute;");
    EXPECT_EQ(codePoint(set.aUnicodeHash(), 232), "&egrave;");
    EXPECT_EQ(codePoint(set.aUnicodeHash(), 0xABCD), "mixed case");
    EXPECT_EQ(codePoint(set.aUnicodePassThroughHash(), 233), "e-pass");
    // Of the nine rows in the Normal table three qualify: 233, 232 and 0xABCD. Code point 65
    // stands in the Symbolic table, which does not feed the maps.
    EXPECT_EQ(set.aUnicodeHash().fEntries(), 3u);
    EXPECT_EQ(codePoint(set.aUnicodeHash(), 65), "(none)");

    // The maps are built again, not added to: an assignment leaves no code point behind.
    vdtCharMapSet other = madeCharMapSet();
    insert(other.Normal(), "\\u00e9", "e");
    // No fInitUnicodeHash call follows, so the assignment itself must rebuild the maps from the
    // rows it copies. Reading from a stream, checked below, does the same.
    set = other;
    EXPECT_EQ(codePoint(set.aUnicodeHash(), 233), "e");
    EXPECT_EQ(codePoint(set.aUnicodeHash(), 232), "(none)");
    const auto read = modeltest::roundTrip(set);
    EXPECT_EQ(codePoint(read->aUnicodeHash(), 233), "e");
}

TEST(vdtCharMapSetTest, MergesAddOrReplaceAndApplyUnicodeMappingsAtOnce) {
    vdtCharMapSet source = madeCharMapSet("Source");
    insert(source.Normal(), "\\u0041", "A!");
    insert(source.Normal(), "same", "new", "pass");
    insert(source.Symbolic(), "Bullet", "*");

    const struct {
        bool add;
        bool replace;
        std::vector<std::string> normal;
        const char* same;
        bool hasA;
    } cases[] = {
        {true, false, {"\\u0041", "old", "same"}, "old", true},
        {false, true, {"old", "same"}, "new", false},
        {true, true, {"\\u0041", "old", "same"}, "new", true},
    };
    for (const auto& c : cases) {
        vdtCharMapSet set = madeCharMapSet();
        insert(set.Normal(), "same", "old");
        insert(set.Normal(), "old", "o");
        set.fAddAndOrReplaceEntries(c.add, c.replace, source);
        EXPECT_EQ(rowsOf(set.Normal()), c.normal) << c.add << c.replace;
        ASSERT_TRUE(set.Normal().Hash().fLookup("same"));
        EXPECT_EQ(set.Normal().Hash().fValue(), c.same);
        // The target's own row has no pass-through. One appears when the row is replaced, since
        // the source's pass-through comes along with its text.
        EXPECT_EQ(set.Normal().PassThrough().fContains("same"), c.replace);
        EXPECT_EQ(codePoint(set.aUnicodeHash(), 65), c.hasA ? "A!" : "(none)");
        EXPECT_EQ(set.Normal().MaxCharSize().aValue(), c.hasA ? 6 : 4);
        EXPECT_EQ(rowsOf(set.Symbolic()),
                  c.add ? std::vector<std::string>{"Bullet"} : std::vector<std::string>{});
    }

    // Replacing deletes and re-inserts even an equal mapping: the row is selected again.
    vdtCharMapSet set = madeCharMapSet();
    insert(set.Normal(), "same", "new", "pass");
    insert(set.Normal(), "zz", "z");
    set.fReplaceEntries(source);
    // Inserting "zz" left row 1 selected. The selection moves to row 0 because "same" was taken
    // out and put back there.
    EXPECT_EQ(set.Normal().aIndex(), 0);
    set.fAddReplaceEntries(source);
    EXPECT_EQ(codePoint(set.aUnicodeHash(), 65), "A!");
}

TEST(vdtCharMapSetTest, DisplayStringsAlignTheReplacementAndThePassThrough) {
    vdtCharMapSet set = madeCharMapSet();
    vdtCharMapSet_Entry& table = set.Normal();
    // The key has 25 letters and is cut to its first 18 for display. A shorter key or replacement
    // is padded to 18 when a column follows, and two blanks separate the columns. The row without
    // a pass-through ends at the replacement, unpadded, with its line feed shown as a blank.
    const std::string longKey = "abcdefghijklmnopqrstuvwxy";
    const struct {
        std::string key;
        std::string text;
        const char* passThrough;
        std::string shown;
    } cases[] = {
        {longKey, "r", "p", longKey.substr(0, 18) + "  r" + std::string(17, ' ') + "  p"},
        {"k", "line\nfeed", nullptr, "k" + std::string(17, ' ') + "  line feed"},
        {"", "x", nullptr, "New Character Mapping"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(insert(table, c.key, c.text, c.passThrough));
        // The row is looked up by key since sorting decides its place: the empty key, inserted
        // last, need not be in the last row.
        const int row = table.fRowOf(c.key);
        EXPECT_EQ(table.Display().fAt(row), c.shown);
    }
}

// Makes the set on the heap because the list receives a pointer and keeps the set.
vdtCharMapSet* newSet(const char* name, const char* charset = "ISO-8859-1") {
    auto* set = new vdtCharMapSet;
    set->fConstruct();
    set->Name() = name;
    set->Charset() = charset;
    return set;
}

std::vector<std::string> namesOf(const vdtSelection_CharMapSets& list) {
    std::vector<std::string> names;
    for (int row = 0; row < list.aRows(); ++row) {
        names.emplace_back(list.Data().fAt(row).Name().view());
        // Checked for each row, so every test that lists the names also proves that the display
        // texts moved together with the data.
        EXPECT_EQ(list.Display().fAt(row), list.Data().fAt(row).Name());
    }
    return names;
}

TEST(vdtCharMapSetTest, TheListInsertsAfterARowAndMovesTheDefaultToTheTop) {
    vdtSelection_CharMapSets list;
    list.fConstruct();
    EXPECT_EQ(list.aRows(), 0);
    list.fInsertData(newSet("a"));
    list.fInsertData(newSet("b"));
    list.fInsertData(newSet("c"));
    // Row 5 does not exist in a list of three, so the set goes to the end, as row 3. A row of -1
    // below means the front, and 1 means between rows 1 and 2.
    list.fInsertDataAfter(newSet("after5"), 5);
    EXPECT_EQ(list.aIndex(), 3);
    list.fInsertDataAfter(newSet("first"), -1);
    EXPECT_EQ(list.aIndex(), 0);
    list.fInsertDataAfter(newSet("mid"), 1);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"first", "a", "mid", "b", "c", "after5"}));
    EXPECT_EQ(list.index("mid"), 2);
    EXPECT_EQ(list.index("MID"), -1);

    // The six rows run from 0 to 5, so -1 and 6 are both just outside. A refused move returns 0
    // and leaves the selection where it was.
    EXPECT_EQ(list.fReinsertAtTop(bInt(-1)), 0);
    EXPECT_EQ(list.fReinsertAtTop(bInt(6)), 0);
    EXPECT_EQ(list.aIndex(), 2);
    // Row 4 is "c". It becomes row 0, the rows that stood above it slide down by one, and the
    // selection goes with it.
    EXPECT_EQ(list.fReinsertAtTop(bInt(4)), 1);
    EXPECT_EQ(list.aIndex(), 0);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"c", "first", "a", "mid", "b", "after5"}));

    const auto read = modeltest::roundTrip(list);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(namesOf(*read), namesOf(list));
}

TEST(vdtCharMapSetTest, KeepingStandardSetsReversesThem) {
    vdtSelection_CharMapSets list;
    list.fConstruct();
    list.fInsertData(newSet("one"));
    list.fInsertData(newSet("sjis", "Shift_JIS"));
    list.fInsertData(newSet("two"));
    list.fInsertData(newSet("three"));
    list.fDeleteNonStandardCharsets();
    // The kept sets come out in opposite order and "sjis" is gone. Code that holds a row number
    // across this call must look its set up again.
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"three", "two", "one"}));
    EXPECT_EQ(list.aIndex(), 2);

    vdtSelection_CharMapSets none;
    none.fConstruct();
    none.fInsertData(newSet("big5", "Big5"));
    // Selects the single set, which is then deleted. The index stays 0 with no rows left, so
    // callers must check aRows before they use it.
    none.Index().aValue() = 0;
    none.fDeleteNonStandardCharsets();
    EXPECT_EQ(none.aRows(), 0);
    EXPECT_EQ(none.aIndex(), 0);
}

}  // namespace
