// The list of style sets: never empty, sorted by the bytes of the names, one display column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "containers/vdtSelection_StyleSets.h"
#include "styles/vdtStyleSet.h"

namespace {

// The caller owns the new set until a list accepts it. A set the list refuses has to be deleted by
// the caller.
vdtStyleSet* newSet(const char* name) {
    auto* set = new vdtStyleSet;
    set->fConstruct();
    set->Name() = name;
    return set;
}

std::vector<std::string> namesOf(const vdtSelection_StyleSets& list) {
    std::vector<std::string> names;
    for (int row = 0; row < list.aRows(); ++row) {
        names.emplace_back(list.Data().fAt(row).Name().view());
    }
    return names;
}

TEST(vdtSelection_StyleSetsTest, ANewListHoldsOneEmptyStyleSet) {
    vdtSelection_StyleSets list;
    list.fConstruct();
    EXPECT_EQ(namesOf(list), std::vector<std::string>{"Empty Style Set"});
    EXPECT_EQ(list.aIndex(), 0);
    // The column is 22 characters wide: the 15 of the name and 7 blanks. Longer names are cut at
    // the same width.
    EXPECT_EQ(list.Display().fAt(0), "Empty Style Set       ");
}

TEST(vdtSelection_StyleSetsTest, SetsAreSortedByTheBytesOfTheirNames) {
    vdtSelection_StyleSets list;
    list.fConstruct();
    EXPECT_EQ(list.fInsertData(newSet("b")), 1);
    EXPECT_EQ(list.fInsertData(newSet("B")), 1);
    // "B" sorts before "Empty Style Set" and "b" after it, because capitals are smaller bytes and
    // case is not ignored here. The selection is on row 0, where "B" went.
    EXPECT_EQ(list.aIndex(), 0);
    // Holds the refused set, which remains the caller's.
    std::unique_ptr<vdtStyleSet> twin(newSet("b"));
    EXPECT_EQ(list.fInsertData(twin.get()), 0);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"B", "Empty Style Set", "b"}));

    list.fInsertData(newSet("A name of thirty characters.."));
    EXPECT_EQ(list.Display().fAt(0), "A name of thirty chara");
    EXPECT_EQ(list.Display().fAt(1), "B                     ");

    list.fDeleteData(0);
    // Row 7 does not exist, so the names below reflect a single deletion.
    list.fDeleteData(7);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"B", "Empty Style Set", "b"}));
}

TEST(vdtSelection_StyleSetsTest, AReinsertedSetMovesToTheRowOfItsNewName) {
    vdtSelection_StyleSets list;
    list.fConstruct();
    list.fInsertData(newSet("Alpha"));
    // Changing the name alone leaves the set in its old row with its old display string; fReinsert
    // brings both up to date.
    list.Data().fAt(0).Name() = "Zulu";
    EXPECT_EQ(list.fReinsert(0), 1);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Empty Style Set", "Zulu"}));
    EXPECT_EQ(list.aIndex(), 1);
    EXPECT_EQ(list.Display().fAt(1), "Zulu                  ");

    // The address is kept before the call because a refused reinsertion takes the set out of the
    // list and leaves it to the caller. Without this pointer it could not be reached or deleted
    // any more.
    vdtStyleSet* renamed = &list.Data().fAt(1);
    renamed->Name() = "Empty Style Set";
    EXPECT_EQ(list.fReinsert(1), 0);
    std::unique_ptr<vdtStyleSet> refused(renamed);
    EXPECT_EQ(namesOf(list), std::vector<std::string>{"Empty Style Set"});
    EXPECT_EQ(list.Display().fEntries(), 1u);
    EXPECT_EQ(list.fReinsert(4), 0);
}

TEST(vdtSelection_StyleSetsTest, AStoredListWithoutSetsGetsOne) {
    vdtSelection_StyleSets list;
    list.fConstruct();
    // The last set can be deleted, so a list in memory may be empty. Reading it back is what
    // supplies a new set.
    list.fDeleteData(0);
    ASSERT_EQ(list.aRows(), 0);
    const auto read = modeltest::roundTrip(list);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(namesOf(*read), std::vector<std::string>{"Empty Style Set"});
    EXPECT_EQ(read->Display().fEntries(), 1u);

    // Sets read back with their styles.
    vdtSelection_StyleSets stored;
    stored.fConstruct();
    stored.fInsertData(newSet("Web"));
    const auto again = modeltest::roundTrip(stored);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(namesOf(*again), (std::vector<std::string>{"Empty Style Set", "Web"}));
    // The four script rows belong to the constructed set and show that its content is stored and
    // not just its name.
    EXPECT_EQ(again->Data().fAt(1).Scripts().aRows(), 4);
}

}  // namespace
