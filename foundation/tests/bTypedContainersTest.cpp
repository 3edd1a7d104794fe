// The typed containers: the current element, the typed operations of each kind, the text form
// of string lists, the stored class ids and the checks on stored bodies.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RWFactory.h"
#include "StreamTestSupport.h"
#include "bTypedContainers.h"

namespace {

// Keeps the order of the texts, on which the tests by position rely. The list has to hold copies,
// because the strings passed in are temporaries.
bSlistbString stringList(std::initializer_list<const char*> texts) {
    bSlistbString list;
    for (const char* t : texts) {
        list.fInsert(bString(t));
    }
    return list;
}

// Each element is followed by a line feed, the last one too, so "a" and "b" give "a\nb\n" and an
// empty list gives an empty text.
std::string joined(const bSlistbString& list) {
    bString out;
    list.fTranslate(out);
    return out.str();
}

// The stored bytes with the container's class id replaced, for bodies the writer of the typed
// class would not produce.
std::string storedAs(const RWCollectable& generic, RWClassID id) {
    std::string bytes = streamtest::write(&generic);
    const std::string from = ":" + std::to_string(generic.isA()) + "\n";
    // The header must stand at the very start, as the next line cuts off its length unseen. The
    // bytes after it, the body, are taken over unchanged.
    EXPECT_EQ(bytes.rfind(from, 0), 0u);
    return ":" + std::to_string(id) + "\n" + bytes.substr(from.size());
}

}  // namespace

TEST(bSlistbString, TextFormDropsLineEndsOfEveryStyle) {
    bSlistbString list = stringList({"old"});
    // Constructing replaces the old content. The pair "\r\n" ends the line "a", the next "\n" ends
    // an empty line, and that empty line is dropped, so two entries remain.
    list.fConstruct(bString("a\r\n\nb"));
    EXPECT_EQ(joined(list), "a\nb\n");
    EXPECT_EQ(list.fEntries(), 2u);
    // A lone carriage return ends a line as well, and the line feed at the end adds no empty
    // entry.
    list.fConstruct(bString("x\ry\n"));
    EXPECT_EQ(joined(list), "x\ny\n");
    list.fConstruct(bString("\r\n\n\r"));
    EXPECT_EQ(list.fEntries(), 0u);
    EXPECT_EQ(joined(list), "");
    list.fConstruct(bString(""));
    EXPECT_EQ(list.fEntries(), 0u);
}

TEST(bTypedContainers, StoredFormsCarryTheirOwnIds) {
    bSlistbString list = stringList({"a"});
    bHashbStringbString hash;
    hash.fInsert(bString("k"), bString("v"));
    bSetbInt set;
    set.fInsert(bInt(3));
    // Searching backwards from position 0 can match at the start and nowhere else, so this tests
    // the prefix. The id must be that of the typed class, or reading would bring back a container
    // without its element checks.
    EXPECT_EQ(streamtest::write(&list).rfind(":544\n", 0), 0u);
    EXPECT_EQ(streamtest::write(&hash).rfind(":550\n", 0), 0u);
    EXPECT_EQ(streamtest::write(&set).rfind(":571\n", 0), 0u);
}

TEST(bTypedContainers, EveryClassIsCreatedByItsIdAndCopiesAsItself) {
    // Fills the factory, which the lookups by id below depend on.
    bpEnableRuntimeObjects();
    const RWClassID ids[] = {544, 545, 546, 547, 548, 549, 550, 552, 553, 554, 556, 561, 562,
                             563, 564, 566, 567, 568, 569, 570, 571, 577, 578, 579, 580, 582,
                             583, 585, 586, 587, 588, 589, 590, 591, 592, 595, 596};
    for (RWClassID id : ids) {
        std::unique_ptr<RWCollectable> made(rwCreateFromFactory(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->isA(), id);
        std::unique_ptr<RWCollectable> copy(made->copy());
        std::unique_ptr<RWCollectable> species(made->newSpecies());
        EXPECT_EQ(copy->isA(), id);
        EXPECT_EQ(species->isA(), id);
        // Starts as true so that the check below passes only if the read itself reports success.
        bool failed = true;
        // The container is still empty here, so this covers the round trip of a body without
        // elements.
        auto back = streamtest::read(streamtest::write(made.get()), &failed);
        EXPECT_FALSE(failed) << id;
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->isA(), id);
    }
}

TEST(bSlistbString, PositionsAndLookUpsSetTheCurrentElementOnlyOnSuccess) {
    bSlistbString list = stringList({"a", "b", "a"});
    ASSERT_TRUE(list.fAt(bInt(1)));
    EXPECT_EQ(list.aKey(), bString("b"));
    // Positions count from 0, so in a list of three, -1 and 3 are both outside. The failed calls
    // must leave "b", chosen above, as the current element.
    EXPECT_FALSE(list.fAt(bInt(-1)));
    EXPECT_FALSE(list.fAt(bInt(3)));
    EXPECT_FALSE(list.fLookup(bString("zz")));
    EXPECT_EQ(list.aKey(), bString("b"));

    // Starts at 7 so that the 0 written by the failed search shows. As 0 is also the position of
    // the first "a", the return value alone tells whether anything was found.
    bInt position(7);
    EXPECT_FALSE(list.fIndex(bString("zz"), position));
    EXPECT_EQ(position.aValue(), 0);
    EXPECT_TRUE(list.fIndex(bString("a"), position));
    EXPECT_EQ(position.aValue(), 0);

    // A position equal to the number of entries appends. The list then holds four, so position 5
    // would leave a gap and is refused.
    EXPECT_TRUE(list.fInsertAt(bInt(3), bString("end")));
    EXPECT_FALSE(list.fInsertAt(bInt(5), bString("far")));
    ASSERT_TRUE(list.fLast());
    EXPECT_EQ(list.aKey(), bString("end"));
    // The current element is handed out as a reference into the list, so the assignment changes
    // the stored string, as reading position 3 again shows.
    list.aKey() = bString("changed");
    ASSERT_TRUE(list.fAt(bInt(3)));
    EXPECT_EQ(list.aKey(), bString("changed"));

    bSlistbString one = stringList({"only"});
    EXPECT_TRUE(one.fAt(bInt(0)));
    EXPECT_EQ(one.aKey(), bString("only"));
    bString* out = nullptr;
    EXPECT_FALSE(one.fRemove(bString("none"), out));
    EXPECT_EQ(out, nullptr);
}

TEST(bHashbStringbString, LookUpHandsBackTheStoredPairForChangeInPlace) {
    bHashbStringbString hash;
    EXPECT_TRUE(hash.fInsert(bString("k"), bString("old")));
    // An equal key is refused and the value already stored stays, as the lookup below confirms.
    EXPECT_FALSE(hash.fInsert(bString("k"), bString("new")));
    EXPECT_EQ(hash.fEntries(), 1u);
    ASSERT_TRUE(hash.fLookup(bString("k")));
    EXPECT_EQ(hash.aValue(), bString("old"));
    hash.aValue() = bString("changed");
    EXPECT_FALSE(hash.fLookup(bString("absent")));
    EXPECT_EQ(hash.aKey(), bString("k"));
    ASSERT_TRUE(hash.fLookup(bString("k")));
    EXPECT_EQ(hash.aValue(), bString("changed"));

    // Any pointer that is not null will do, as it is never followed: the failed removal must
    // overwrite both results with null, so that a caller cannot use leftovers.
    bString* key = reinterpret_cast<bString*>(1);
    bString* value = key;
    EXPECT_FALSE(hash.fRemove(bString("absent"), key, value));
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(value, nullptr);

    auto* mine = new bString("k");
    auto* theirs = new bString("v");
    // A refused pair stays the property of the caller. Both objects are therefore deleted here;
    // after a successful insert that would destroy objects the map still holds.
    EXPECT_FALSE(hash.fInsertReference(mine, theirs));
    delete mine;
    delete theirs;
}

TEST(bTypedContainers, SetsRefuseEqualElementsTablesTakeThem) {
    bSetbString set;
    EXPECT_TRUE(set.fInsert(bString("a")));
    EXPECT_FALSE(set.fInsert(bString("a")));
    EXPECT_EQ(set.fEntries(), 1u);
    bTablebString table;
    EXPECT_TRUE(table.fInsert(bString("a")));
    EXPECT_TRUE(table.fInsert(bString("a")));
    EXPECT_EQ(table.fEntries(), 2u);
    ASSERT_TRUE(table.fLookup(bString("a")));
    // Takes out one of the two equal elements and leaves the other.
    EXPECT_TRUE(table.fDelete(bString("a")));
    EXPECT_EQ(table.fEntries(), 1u);
}

TEST(bVectorbString, SearchesFindTheFirstOfEqualElements) {
    bVectorbString vector;
    // Inserted out of order on purpose: the vector keeps its elements sorted, so they end up as c,
    // c, m, x.
    for (const char* t : {"m", "c", "x", "c"}) {
        vector.fInsert(bString(t));
    }
    bInt position(9);
    EXPECT_TRUE(vector.fIndex(bString("c"), position));
    EXPECT_EQ(position.aValue(), 0);
    EXPECT_FALSE(vector.fIndex(bString("d"), position));
    EXPECT_EQ(position.aValue(), 0);
    ASSERT_TRUE(vector.fAt(bInt(1)));
    // The address is kept because the two equal strings cannot be told apart by their text.
    const bString* second = &vector.aKey();
    bString* out = nullptr;
    // The element at 1 equals the one at 0: the first of them is taken out.
    ASSERT_TRUE(vector.fRemoveAt(bInt(1), out));
    EXPECT_NE(out, second);
    EXPECT_EQ(*out, bString("c"));
    // The removed element now belongs to the caller.
    delete out;
    // With one "c" gone the order is c, m, x, so the search must still work on the shortened
    // vector.
    ASSERT_TRUE(vector.fLookup(bString("x")));
    EXPECT_EQ(vector.aKey(), bString("x"));
    EXPECT_FALSE(vector.fAt(bInt(-1)));
}

// Every road by which the current element leaves its container unsets it, so that using it
// afterwards is caught instead of reading a destroyed object.
TEST(bTypedContainersDeathTest, TheCurrentElementIsResetWhenItLeaves) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check of the current element is an assertion, left out of this build";
#endif
    // In this style each death test starts the test program afresh for its child process, instead
    // of carrying on in a fork of the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In each entry an element is made current, made to leave, and then used. The first entry
    // differs: there no element was ever current.
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"unset at creation",
         [] {
             bSlistbString list;
             (void)list.aKey();
         }},
        {"fDelete",
         [] {
             bSlistbString list = stringList({"a", "b"});
             list.fFirst();
             list.fDelete(bString("a"));
             (void)list.aKey();
         }},
        {"kit removeFirst",
         [] {
             bSlistbString list = stringList({"a", "b"});
             list.fFirst();
             // The removal goes through the kit's own operation, and the object is destroyed at
             // once. A current element left pointing to it would dangle.
             delete list.removeFirst();
             (void)list.aKey();
         }},
        {"list &=",
         [] {
             bSlistbString list = stringList({"a", "b"});
             list.fFirst();
             // Keeps what both lists have in common, so "a", the current element, is dropped.
             list &= stringList({"b"});
             (void)list.aKey();
         }},
        {"iterator removal",
         [] {
             bSlistbString list = stringList({"a"});
             list.fFirst();
             bSlistbStringIter walk(list);
             // Steps the iterator onto the first element, so that the removal has one to act on.
             walk();
             delete walk.remove();
             (void)list.aKey();
         }},
        {"plain kit iterator removal",
         [] {
             bSlistbString list = stringList({"a"});
             list.fFirst();
             // This is the iterator of the untyped list, so the reset must also happen when the
             // removal comes from code that does not know the typed class.
             bSlistIterator walk(list);
             walk();
             delete walk.remove();
             (void)list.aKey();
         }},
        {"plain set iterator removal",
         [] {
             bSetbString set;
             set.fInsert(bString("a"));
             set.fLookup(bString("a"));
             bSetIterator walk(set);
             walk();
             delete walk.remove();
             (void)set.aKey();
         }},
        {"plain map iterator fDelete",
         [] {
             bHashbStringbString hash;
             hash.fInsert(bString("k"), bString("v"));
             hash.fLookup(bString("k"));
             bHashIterator walk(hash);
             walk.fDelete();
             (void)hash.aValue();
         }},
        {"map merge",
         [] {
             bHashbStringbString hash;
             hash.fInsert(bString("k"), bString("v"));
             hash.fLookup(bString("k"));
             bHashbStringbString other;
             other.fInsert(bString("k"), bString("w"));
             // Both maps hold the key "k", so the merge touches the very pair that is current.
             // After it the old value may no longer be used.
             hash += other;
             (void)hash.aValue();
         }},
        {"map iterator fDelete",
         [] {
             bHashbStringbString hash;
             hash.fInsert(bString("k"), bString("v"));
             hash.fLookup(bString("k"));
             bHashbStringbStringIter walk(hash);
             walk.fDelete();
             (void)hash.aValue();
         }},
        {"set -=",
         [] {
             bSetbString set;
             set.fInsert(bString("a"));
             set.fLookup(bString("a"));
             bSetbString other;
             other.fInsert(bString("a"));
             // The other set holds an equal but separate string: subtraction goes by equality, so
             // the current element leaves.
             set -= other;
             (void)set.aKey();
         }},
        {"vector clear",
         [] {
             bVectorbString vector;
             vector.fInsert(bString("a"));
             vector.fAt(bInt(0));
             vector.fClearAndDestroy();
             (void)vector.aKey();
         }},
        {"reading a body",
         [] {
             bSlistbString list = stringList({"a"});
             list.fFirst();
             const std::string bytes = streamtest::write(&list);
             std::istringstream input(bytes);
             RWpistream in(input);
             // Reads the list's own stored form back into it. The text is the same as before but
             // the elements are new objects, so the old current element must not survive.
             RWCollectable::recursiveRestoreFrom(in, &list);
             (void)list.aKey();
         }},
    };
    for (const auto& [name, road] : roads) {
        // The road runs in a child process, so its death leaves the loop and the remaining roads
        // untouched. The child must also print a message containing "no current", which rules out
        // deaths for other reasons.
        EXPECT_DEATH(road(), "no current") << name;
    }
}

TEST(bTypedContainers, CurrentElementStaysWhileTheObjectIsStillHeld) {
    bSlistbString list;
    auto* shared = new bString("s");
    list.fInsertReference(shared);
    list.fInsertReference(shared);
    ASSERT_TRUE(list.fFirst());
    // The same object stands at two positions and just the first is given up. As the list still
    // holds it, the current element must stay, checked by address and not by text.
    EXPECT_TRUE(list.fDeleteFirst());
    EXPECT_EQ(&list.aKey(), shared);
}

TEST(bTypedContainers, StoredBodiesMustHoldTheElementType) {
    bSlist withInt;
    withInt.fInsert(bString("a"));
    withInt.fInsert(bInt(1));
    bSlist withNil;
    withNil.fInsertReference(nullptr);
    bSlist plain;
    plain.fInsert(bString("a"));
    bHash wrongValue;
    wrongValue.fInsert(bString("k"), bInt(1));
    bHash nilValue;
    nilValue.fInsertReference(new bString("k"), nullptr);
    bHash wrongKey;
    wrongKey.fInsert(bInt(1), bString("v"));
    bSet setOfStrings;
    setOfStrings.insert(new bString("a"));

    struct Case {
        const char* name;
        std::string bytes;
        bool malformed;
    };
    // The bodies come from untyped containers that accept any object, each relabelled as a typed
    // class. A map of any value takes a bInt but not nil. The set read as a vector of strings
    // succeeds while the same bytes fail as a vector of ints, so the refusal comes from the
    // element type and not from the layout.
    const Case cases[] = {
        {"list with a bInt", storedAs(withInt, bClassId::bSlistbString), true},
        {"list with nil", storedAs(withNil, bClassId::bSlistbString), true},
        {"list of strings", storedAs(plain, bClassId::bSlistbString), false},
        {"no bLibrary can be stored", storedAs(plain, bClassId::bSlistbLibrary), true},
        {"map with a bInt value", storedAs(wrongValue, bClassId::bHashbStringbString), true},
        {"map of any value", storedAs(wrongValue, bClassId::bHashbStringRWCollectable), false},
        {"map of any value, nil", storedAs(nilValue, bClassId::bHashbStringRWCollectable), true},
        {"map with a bInt key", storedAs(wrongKey, bClassId::bHashbStringbString), true},
        {"set of strings as set of ints", storedAs(setOfStrings, bClassId::bSetbInt), true},
        {"set of strings as vector", storedAs(setOfStrings, bClassId::bVectorbString), false},
        {"set of strings as vector of ints", storedAs(setOfStrings, bClassId::bVectorbInt), true},
    };
    for (const Case& c : cases) {
        bool failed = false;
        auto back = streamtest::read(c.bytes, &failed);
        EXPECT_EQ(failed, c.malformed) << c.name;
    }

    // Nested typed values are checked as typed reads too.
    bHash outer;
    // The value is an untyped list, although it holds nothing but strings. The typed map must
    // refuse it all the same, because it asks for the typed list class itself.
    outer.fInsert(bString("k"), plain);
    bool failed = false;
    streamtest::read(storedAs(outer, bClassId::bHashbStringbSlbString), &failed);
    EXPECT_TRUE(failed);
    bHashbStringbSlbString good;
    good.fInsert(bString("k"), stringList({"a"}));
    // The flag is still true from the refused read before, so this read has to clear it.
    streamtest::read(streamtest::write(&good), &failed);
    EXPECT_FALSE(failed);
}
