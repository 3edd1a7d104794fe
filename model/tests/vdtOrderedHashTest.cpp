// The ordered hash: views repaired against their list and map, positions, sorting, merges,
// assignment through a view, the walk, and its empty stored form.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ModelTestSupport.h"
#include "containers/vdtOrderedHash.h"

namespace {

std::string hashText(const bString& value) {
    return std::string(value.view());
}

// Reads the list by position, so a key that is listed twice appears twice. The separator stands
// only between keys.
std::string keys(const vdtOrderedHash& hash) {
    std::string joined;
    for (unsigned i = 0; i < hash.fEntries(); ++i) {
        joined += (i ? " " : "") + hashText(hash.fKeyAt(static_cast<int>(i)));
    }
    return joined;
}

// Follows the walk, which goes in list order and supplies each key's value. Every pair ends with a
// space, which is why the expected strings below do too.
std::string pairs(const vdtOrderedHash& hash) {
    std::string joined;
    vdtOrderedHashIter walk(hash);
    while (walk.fAdvance()) {
        joined += hashText(walk.fKey()) + "=" + hashText(walk.fValue()) + " ";
    }
    return joined;
}

// fInsert refuses a key that is already present, so a repeated key in the entries makes the
// calling test fail here.
vdtOrderedHash madeHash(const std::vector<std::pair<const char*, const char*>>& entries) {
    vdtOrderedHash hash;
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(hash.fInsert(key, value)) << key;
    }
    return hash;
}

}  // namespace

// The list holds b, x, a, x and the map a, b, c. Both x entries have no value and are dropped, c
// is missing and goes to the end, which gives "b a c". The map is the reference and is not touched
// by the repair.
TEST(vdtOrderedHashTest, AViewRepairsItsListAndLeavesTheMap) {
    vdtList_bString list;
    for (const char* key : {"b", "x", "a", "x"}) {
        list.fInsert(bString(key));
    }
    bHashbStringbString map;
    map.fInsert(bString("a"), bString("1"));
    map.fInsert(bString("b"), bString("2"));
    map.fInsert(bString("c"), bString("3"));
    const std::string before = objecttest::written(map);
    {
        // The inner block ends the view's life before the list and the map are examined, which
        // shows that they do not belong to it.
        vdtOrderedHash view(list, map);
        EXPECT_EQ(keys(view), "b a c");
        EXPECT_EQ(pairs(view), "b=2 a=1 c=3 ");
        EXPECT_TRUE(view.fInsert("d", "4"));
    }
    // The view destroyed nothing and its edits are the list's and the map's.
    ASSERT_EQ(list.fEntries(), 4u);
    EXPECT_EQ(hashText(list.fAt(3)), "d");
    EXPECT_TRUE(map.fLookup("d"));
    // Taking out the one entry the view inserted must bring back the exact stored bytes taken
    // before the view was made.
    map.fDelete(bString("d"));
    EXPECT_EQ(objecttest::written(map), before);
}

// The repair removes keys without a value and adds missing ones, but does not look for repeats.
// The view then lists two keys over a map of one entry, so the two sizes can differ.
TEST(vdtOrderedHashTest, AKeyListedTwiceWithOneValueStaysTwice) {
    vdtList_bString list;
    list.fInsert(bString("a"));
    list.fInsert(bString("a"));
    bHashbStringbString map;
    map.fInsert(bString("a"), bString("1"));
    vdtOrderedHash view(list, map);
    EXPECT_EQ(keys(view), "a a");
}

// Capital letters come before small ones by byte value, so "Alpha" (A is 65) precedes "alpha" (a
// is 97). Only the keys change places; each value stays with its key.
TEST(vdtOrderedHashTest, SortingOrdersByBytesAndLeavesTheValues) {
    vdtOrderedHash hash = madeHash({{"beta", "2"}, {"Alpha", "1"}, {"alpha", "3"}});
    hash.fSort();
    EXPECT_EQ(keys(hash), "Alpha alpha beta");
    EXPECT_EQ(pairs(hash), "Alpha=1 alpha=3 beta=2 ");
    vdtOrderedHash empty;
    empty.fSort();
    EXPECT_EQ(empty.fEntries(), 0u);
}

// An insertion accepts positions from 0 up to the number of entries, the last meaning the end.
// With two entries 3 is refused and 2 appends: "b a" becomes "b a c", then "d b a c".
TEST(vdtOrderedHashTest, PositionsOutsideTheListAreRefused) {
    vdtOrderedHash hash = madeHash({{"b", "1"}, {"a", "2"}});
    EXPECT_FALSE(hash.fInsertAt(3, "c", "3"));
    EXPECT_FALSE(hash.fInsertAt(-1, "c", "3"));
    EXPECT_TRUE(hash.fInsertAt(2, "c", "3"));
    EXPECT_TRUE(hash.fInsertAt(0, "d", "4"));
    EXPECT_EQ(keys(hash), "d b a c");
    // A key already present changes neither the value nor the order.
    EXPECT_FALSE(hash.fInsert("a", "9"));
    EXPECT_FALSE(hash.fInsertAt(0, "a", "9"));
    EXPECT_EQ(pairs(hash), "d=4 b=1 a=2 c=3 ");
    // Reading outside the list gives a null string here, while the typed lists end the program in
    // that case.
    EXPECT_EQ(hash.fKeyAt(4).isNull(), true);
    EXPECT_EQ(hash.fValueAt(-1).isNull(), true);
    // Starting from 0 makes it visible that a failed search also writes the position: it becomes
    // the largest unsigned value, so the result must be checked before the position is used.
    unsigned position = 0;
    EXPECT_FALSE(hash.fIndex("z", position));
    EXPECT_EQ(position, static_cast<unsigned>(-1));
    EXPECT_TRUE(hash.fIndex("a", position));
    EXPECT_EQ(position, 2u);
    EXPECT_FALSE(vdtOrderedHash().fDeleteAt(0));
}

// The old entry is removed before the new one is inserted. Replacing position 1 by "b" takes out
// a, then fails because b is already at position 0, and only "b=1" remains. A caller that gets
// false cannot assume the hash is unchanged.
TEST(vdtOrderedHashTest, ReplacingAtAPositionDoesNotRestoreAFailedInsertion) {
    vdtOrderedHash hash = madeHash({{"b", "1"}, {"a", "2"}});
    EXPECT_FALSE(hash.fReplaceAt(1, "b", "2"));
    EXPECT_EQ(pairs(hash), "b=1 ");
    EXPECT_TRUE(hash.fReplaceAt(0, "c", "3"));
    EXPECT_EQ(pairs(hash), "c=3 ");
    // One entry is left, so position 1 is refused. The count of zero at the end shows that d was
    // not added.
    EXPECT_FALSE(hash.fReplaceAt(1, "d", "4"));
    EXPECT_TRUE(hash.fReplace("c", "5"));
    EXPECT_FALSE(hash.fReplace("z", "5"));
    EXPECT_TRUE(hash.fDelete("c"));
    EXPECT_FALSE(hash.fDelete("c"));
    EXPECT_EQ(hash.fEntries(), 0u);
}

TEST(vdtOrderedHashTest, LookUpsSetTheCurrentPairAndAFailureKeepsIt) {
    vdtOrderedHash hash = madeHash({{"b", "1"}, {"a", "2"}});
    EXPECT_TRUE(hash.fLookup("a"));
    EXPECT_FALSE(hash.fLookup("z"));
    EXPECT_EQ(hashText(hash.fKey()), "a");
    // Writes through the current pair, still a after the failed look-up for z, so the value at
    // position 1 changes.
    hash.fValue() = "7";
    EXPECT_EQ(hashText(hash.fValueAt(1)), "7");
    EXPECT_TRUE(hash.fContains("b"));
    EXPECT_DEATH(vdtOrderedHash().fKey(), "vdtOrderedHash: no current pair");
}

// New keys are appended in the order of the other hash, so c comes before d, while a takes its new
// value without moving.
TEST(vdtOrderedHashTest, MergesAddAtTheEndAndReplaceInPlace) {
    const vdtOrderedHash other = madeHash({{"c", "30"}, {"a", "10"}, {"d", "40"}});
    const struct {
        bool add;
        bool replace;
        const char* result;
    } cases[] = {
        {true, false, "a=1 b=2 c=30 d=40 "},
        {false, true, "a=10 b=2 "},
        {true, true, "a=10 b=2 c=30 d=40 "},
        {false, false, "a=1 b=2 "},
    };
    for (const auto& c : cases) {
        vdtOrderedHash hash = madeHash({{"a", "1"}, {"b", "2"}});
        EXPECT_TRUE(hash.fAddAndOrReplaceEntries(c.add, c.replace, other));
        EXPECT_EQ(pairs(hash), c.result) << c.add << c.replace;
    }
    // A plain map is walked in its table order.
    bHashbStringbString map;
    map.fInsert(bString("z"), bString("26"));
    map.fInsert(bString("a"), bString("10"));
    vdtOrderedHash hash = madeHash({{"a", "1"}});
    // The map's order does not matter to the result: z is the only new key, and a keeps its place.
    EXPECT_TRUE(hash.fAddAndOrReplaceEntries(true, true, map));
    EXPECT_EQ(pairs(hash), "a=10 z=26 ");
    // Source and target are the same hash here, and the merge must leave its keys, values and
    // order as they were.
    EXPECT_TRUE(hash.fAddAndOrReplaceEntries(true, true, hash));
    EXPECT_EQ(pairs(hash), "a=10 z=26 ");
}

TEST(vdtOrderedHashTest, AssigningToAViewReplacesWhatItViews) {
    vdtList_bString list;
    bHashbStringbString map;
    map.fInsert(bString("old"), bString("0"));
    // The list starts empty, so the repair adds "old" from the map.
    vdtOrderedHash view(list, map);
    vdtOrderedHash copy(view);
    EXPECT_EQ(keys(copy), "old");
    copy.fClearAndDestroy();
    copy.fInsert("x", "1");
    copy.fInsert("y", "2");
    // The assignment writes into the list and the map behind the view instead of tying the view to
    // other ones, so "old" disappears from the caller's map.
    view = copy;
    EXPECT_EQ(list.fEntries(), 2u);
    EXPECT_EQ(hashText(list.fAt(1)), "y");
    EXPECT_FALSE(map.fContains(bString("old")));
    EXPECT_TRUE(map.fContains(bString("x")));
    const vdtOrderedHash& self = view;
    // An assignment that cleared its target before reading the source would lose everything here.
    view = self;
    EXPECT_EQ(keys(view), "x y");
}

// The entries are not part of the stored form, so a hash read back is empty whatever it held. To
// keep the contents use copy; newSpecies gives an empty object of the same class.
TEST(vdtOrderedHashTest, StoresAnEmptyBodyAndReadsBackEmpty) {
    vdtOrderedHash hash = madeHash({{"a", "1"}});
    EXPECT_EQ(objecttest::written(hash), ":1351\n\\[\\]");
    auto back = objecttest::readBack<vdtOrderedHash>(objecttest::written(hash));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fEntries(), 0u);
    std::unique_ptr<RWCollectable> copy(hash.copy());
    EXPECT_EQ(keys(*static_cast<vdtOrderedHash*>(copy.get())), "a");
    std::unique_ptr<RWCollectable> species(hash.newSpecies());
    EXPECT_EQ(static_cast<vdtOrderedHash*>(species.get())->fEntries(), 0u);
}
