// The generic containers: ownership, merging operators and content equality.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bHash.h"
#include "bInt.h"
#include "bSet.h"
#include "bSlist.h"
#include "bString.h"
#include "bTable.h"
#include "bVector.h"

namespace {

// A null pointer and an object of another class both fail the cast, so either gives the marker
// text and a wrong element shows as a readable mismatch.
std::string text(const RWCollectable* object) {
    auto* s = dynamic_cast<const bString*>(object);
    return s ? s->str() : std::string("<not a bString>");
}

// Joining the entries into one string lets a single comparison check order, count and contents.
// Null entries get a marker of their own, and an empty list gives an empty string.
std::string listText(const RWSlistCollectables& list) {
    std::string all;
    for (std::size_t i = 0; i < list.entries(); ++i) {
        all += (i ? "," : "") + (list.at(i) ? text(list.at(i)) : std::string("<nil>"));
    }
    return all;
}

bSlist listOf(std::initializer_list<const char*> texts) {
    bSlist list;
    for (const char* t : texts) {
        list.fInsert(bString(t));
    }
    return list;
}

}  // namespace

TEST(bHash, InsertNeverReplacesButMergeDoes) {
    bHash hash;
    EXPECT_TRUE(hash.fInsert(bString("k"), bString("old")));
    EXPECT_FALSE(hash.fInsert(bString("k"), bString("new")));
    // The cast makes the temporary an lvalue so that its address can be taken; it lives until the
    // end of the full expression, which covers the lookup. The refused second insert left the
    // first value in place.
    EXPECT_EQ(text(hash.findValue(&static_cast<const bString&>(bString("k")))), "old");

    bHash other;
    other.fInsert(bString("k"), bString("new"));
    other.fInsert(bString("j"), bString("more"));
    // Merging overwrites where fInsert refuses: k goes from old to new and j is added, which makes
    // two entries.
    hash += other;
    EXPECT_EQ(hash.fEntries(), 2u);
    const bString k("k");
    EXPECT_EQ(text(hash.findValue(&k)), "new");
    EXPECT_NE(hash.findValue(&k), other.findValue(&k));
    hash += hash;
    EXPECT_EQ(hash.fEntries(), 2u);
}

TEST(bHash, InsertReferenceOfAPresentKeyLeavesTheCallerOwningBoth) {
    bHash hash;
    ASSERT_TRUE(hash.fInsertReference(new bString("k"), new bInt(1)));
    auto key = std::make_unique<bString>("k");
    auto value = std::make_unique<bInt>(2);
    // A false result means ownership did not pass, so get() leaves the smart pointers to destroy
    // both objects. Had the insert succeeded, they would be destroyed twice.
    EXPECT_FALSE(hash.fInsertReference(key.get(), value.get()));
    EXPECT_FALSE(hash.fInsertReference(nullptr, value.get()));
    // The same object as key and value is destroyed once.
    auto* both = new bString("both");
    EXPECT_TRUE(hash.fInsertReference(both, both));
    EXPECT_TRUE(hash.fInsertReference(new bString("nil"), nullptr));
    EXPECT_TRUE(hash.fDelete(bString("both")));
    EXPECT_FALSE(hash.fDelete(bString("both")));
    EXPECT_TRUE(hash.fContains(bString("nil")));
    EXPECT_EQ(hash.fEntries(), 2u);
}

TEST(bHash, EqualityIgnoresOrderAndAssignmentCopies) {
    bHash a;
    a.fInsert(bString("x"), bString("1"));
    a.fInsert(bString("y"), bString("2"));
    a.fInsertReference(new bString("z"), nullptr);
    bHash b;
    b.fInsertReference(new bString("z"), nullptr);
    b.fInsert(bString("y"), bString("2"));
    b.fInsert(bString("x"), bString("1"));
    EXPECT_TRUE(a.fIsEqual(b));
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_TRUE(a.fIsEqual(a));
    b.fDelete(bString("x"));
    b.fInsert(bString("x"), bString("other"));
    EXPECT_FALSE(a.fIsEqual(b));
    const bSlist list;
    EXPECT_FALSE(a.isEqual(&list));

    bHash copy(a);
    EXPECT_TRUE(copy.fIsEqual(a));
    // Through a second name: the compilers warn of a self-assignment written out.
    const bHash& sameHash = copy;
    copy = sameHash;
    EXPECT_EQ(copy.fEntries(), 3u);
    b = a;
    EXPECT_TRUE(b.fIsEqual(a));
    std::unique_ptr<RWCollectable> species(a.copy());
    EXPECT_TRUE(a.isEqual(species.get()));
}

TEST(bHash, IteratorHandsOverOrDestroysPairs) {
    bHash hash;
    hash.fInsert(bString("a"), bString("1"));
    hash.fInsert(bString("b"), bString("2"));
    hash.fInsert(bString("c"), bString("3"));
    bHashIterator walk(hash);
    RWCollectable* key = nullptr;
    RWCollectable* value = nullptr;
    // A fresh iterator stands before the first pair; fRemove steps onto it, unlinks it and hands
    // both objects to the caller, who must destroy them.
    ASSERT_TRUE(walk.fRemove(key, value));
    std::unique_ptr<RWCollectable> ownedKey(key);
    std::unique_ptr<RWCollectable> ownedValue(value);
    EXPECT_EQ(text(key), "a");
    EXPECT_EQ(text(value), "1");
    // This steps on to b and destroys that pair itself. walk() then reaches c, and the next
    // fDelete finds nothing further and leaves c in the hash.
    EXPECT_TRUE(walk.fDelete());
    EXPECT_EQ(hash.fEntries(), 1u);
    EXPECT_EQ(text(walk()), "c");
    EXPECT_FALSE(walk.fDelete());
    EXPECT_EQ(hash.fEntries(), 1u);
}

TEST(bSlist, PositionsAreBoundedAndUnsigned) {
    bSlist list = listOf({"a", "b"});
    // An insert position may equal the length, which appends: 2 is accepted with two entries,
    // while 4 is refused with three.
    EXPECT_TRUE(list.fInsertAt(bInt(2), bString("c")));
    EXPECT_FALSE(list.fInsertAt(bInt(4), bString("x")));
    EXPECT_FALSE(list.fInsertAt(bInt(-1), bString("x")));
    EXPECT_TRUE(list.fInsertAt(bInt(0), bString("z")));
    EXPECT_EQ(listText(list), "z,a,b,c");

    // Starting from 7 shows that a failed search resets the position to 0. Since 0 is also a real
    // position, callers must go by the returned bool.
    bInt position(7);
    EXPECT_FALSE(list.fIndex(bString("q"), position));
    EXPECT_EQ(position.aValue(), 0);
    EXPECT_TRUE(list.fIndex(bString("b"), position));
    EXPECT_EQ(position.aValue(), 2);

    RWCollectable* out = nullptr;
    EXPECT_FALSE(list.fRemoveAt(bInt(4), out));
    EXPECT_FALSE(list.fDeleteAt(bInt(-1)));
    ASSERT_TRUE(list.fRemoveAt(bInt(1), out));
    std::unique_ptr<RWCollectable> owned(out);
    EXPECT_EQ(text(out), "a");
    EXPECT_TRUE(list.fDeleteFirst());
    EXPECT_TRUE(list.fDeleteLast());
    EXPECT_EQ(listText(list), "b");
    EXPECT_TRUE(list.fDelete(bString("b")));
    EXPECT_FALSE(list.fDeleteLast());
    EXPECT_FALSE(list.fRemoveFirst(out));
}

TEST(bSlist, AnObjectHeldTwiceIsDestroyedOnce) {
    bSlist list;
    auto* shared = new bString("hi");
    list.fInsertReference(shared);
    list.fInsertReference(shared);
    list.fInsertReference(nullptr);
    EXPECT_TRUE(list.fContainsReference(shared));
    // Deleting one occurrence leaves the other valid.
    EXPECT_TRUE(list.fDelete(bString("hi")));
    // The object must outlive the first deletion because the second entry still points to it; that
    // is also why shared can be inserted again below.
    EXPECT_EQ(text(list.at(0)), "hi");
    list.fInsertReference(shared);
    EXPECT_TRUE(list.fContains(bString("hi")));
    EXPECT_TRUE(list.contains(nullptr));
    // By now the list holds shared, null and shared, so destroying entry by entry would free one
    // object twice.
    list.fClearAndDestroy();
    EXPECT_EQ(list.fEntries(), 0u);
}

TEST(bSlist, SetOperatorsKeepOrderAndIgnoreThemselves) {
    bSlist list = listOf({"a", "b", "a", "c"});
    const bSlist keep = listOf({"a", "c", "x"});
    list &= keep;
    EXPECT_EQ(listText(list), "a,a,c");
    // An entry is added only if no equal one is present, counting those just added, so the second
    // d is dropped. The += below appends without such a test.
    list |= listOf({"d", "a", "d"});
    EXPECT_EQ(listText(list), "a,a,c,d");
    list += listOf({"a"});
    EXPECT_EQ(listText(list), "a,a,c,d,a");
    list += list;
    const bSlist& sameList = list;
    list &= sameList;
    list |= sameList;
    list = sameList;
    EXPECT_EQ(listText(list), "a,a,c,d,a");

    const bSlist copy(list);
    EXPECT_TRUE(copy.fIsEqual(list));
    // For this class isEqual does not compare contents, so two lists with equal entries differ;
    // fIsEqual is the content test.
    EXPECT_FALSE(copy.isEqual(&list));
    EXPECT_NE(copy.at(0), list.at(0));
}

TEST(bSlist, SplitsTextAtLineFeeds) {
    bSlist list = listOf({"first"});
    // Pieces are appended to what the list already holds. Only the line feed separates, so
    // carriage returns stay in the text, and empty pieces add no entry.
    bSlist::fStringToSlist(bString("one\r\n\ntwo\r\n"), list);
    EXPECT_EQ(listText(list), "first,one\r,two\r");
    bSlist plain;
    bSlist::fStringToSlist(bString("one\n\ntwo"), plain);
    EXPECT_EQ(listText(plain), "one,two");
}

TEST(bSet, MergesSubtractsAndComparesInBucketOrder) {
    bSet set;
    set.insert(new bString("a"));
    bSet other;
    other.insert(new bString("a"));
    other.insert(new bString("b"));
    auto duplicate = std::make_unique<bString>("b");
    // insert returns the element the set holds. For a duplicate that is the earlier object, and
    // the caller keeps ownership of the rejected one.
    EXPECT_NE(other.insert(duplicate.get()), duplicate.get());
    set += other;
    EXPECT_EQ(set.fEntries(), 2u);
    EXPECT_TRUE(set.fIsEqual(other));
    EXPECT_FALSE(set.isEqual(&other));
    set += set;
    EXPECT_EQ(set.fEntries(), 2u);

    bSet minus;
    minus.insert(new bString("b"));
    minus.insert(new bString("q"));
    set -= minus;
    EXPECT_EQ(set.fEntries(), 1u);
    EXPECT_TRUE(set.fContains(bString("a")));
    const bSet copy(set);
    EXPECT_TRUE(copy.fIsEqual(set));
    const bSet& sameSet = set;
    set -= sameSet;
    EXPECT_EQ(set.fEntries(), 0u);
}

TEST(bVector, KeepsSortedOrderWithEqualMembersInInsertionOrder) {
    bVector vector;
    auto* firstB = new bString("b");
    auto* secondB = new bString("b");
    vector.insert(new bString("c"));
    vector.insert(firstB);
    vector.insert(new bString("a"));
    // An equal member goes after those already there, so firstB stays ahead of secondB; the
    // addresses checked below tell the two apart.
    vector.insert(secondB);
    EXPECT_EQ(vector.insert(nullptr), nullptr);
    ASSERT_EQ(vector.fEntries(), 4u);
    EXPECT_EQ(text(vector.at(0)), "a");
    EXPECT_EQ(vector.at(1), firstB);
    EXPECT_EQ(vector.at(2), secondB);
    EXPECT_EQ(text(vector.at(3)), "c");

    // Unlike a bSlist, a vector added to itself doubles, from 4 to 8, and a c still comes last, at
    // index 7.
    vector += vector;
    EXPECT_EQ(vector.fEntries(), 8u);
    EXPECT_EQ(text(vector.at(7)), "c");
    const bVector copy(vector);
    EXPECT_TRUE(copy.fIsEqual(vector));
    EXPECT_FALSE(copy.isEqual(&vector));
}

TEST(bTable, KeepsDuplicatesAndAddsItselfOnce) {
    bTable table;
    table.insert(new bString("x"));
    table.insert(new bString("x"));
    auto* same = new bString("y");
    table.insert(same);
    table.insert(same);
    EXPECT_EQ(table.fEntries(), 4u);
    // The four entries present at the start are added once; a loop running to the live count would
    // not end.
    table += table;
    EXPECT_EQ(table.fEntries(), 8u);
    bTable copy;
    copy = table;
    EXPECT_TRUE(copy.fIsEqual(table));
    // One matching entry goes, 8 to 7. From here on same may point to a destroyed object, so the
    // search uses a fresh bString.
    table.removeAndDestroy(same);
    EXPECT_EQ(table.fEntries(), 7u);
    EXPECT_TRUE(table.fContains(bString("y")));
}
