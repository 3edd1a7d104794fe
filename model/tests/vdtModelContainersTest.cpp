// The model's typed maps and lists: look-ups and their current pair, the self-check by class
// id, the element check of a stored body, and what a position outside a list does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelTestSupport.h"
#include "RWCollectableAssociation.h"
#include "bSlist.h"
#include "containers/vdtHash_bString.h"
#include "containers/vdtLists.h"
#include "files/bPstream.h"

namespace {

std::string containerText(const bString& value) {
    return std::string(value.view());
}

// Builds the stored form of a string by hand: class id 263, the length in bytes, then the quoted
// text. The string "a" gives length 1.
std::string stringRecord(const std::string& s) {
    return ":263\n\\[" + std::to_string(s.size()) + "\n\"" + s + "\"\\]";
}

std::string intRecord(int value) {
    return ":259\n\\[" + std::to_string(value) + "\n\\]";
}

}  // namespace

// The failed look-up drops the pair found before it, so fValue may follow only a successful one.
// vdtOrderedHash behaves differently and keeps its pair.
TEST(vdtModelMapsTest, AFailedLookUpLeavesNoCurrentPair) {
    vdtHash_bString map;
    map.fInsert(bString("Heading"), bString("h1"));
    ASSERT_TRUE(map.fLookup("Heading"));
    EXPECT_EQ(containerText(map.fKey()), "Heading");
    // The editors change the found value in place.
    map.fValue() = "h2";
    ASSERT_TRUE(map.fLookup("Heading"));
    EXPECT_EQ(containerText(map.fValue()), "h2");
    EXPECT_FALSE(map.fLookup("Body"));
    EXPECT_FALSE(map.fHasCurrent());
    // Reading without a current pair ends the program with a message. The death check runs the
    // call in a child process, so this one goes on.
    EXPECT_DEATH(map.fValue(), "vdtHash_bString: no current pair");
}

// The key "n" is present, but the typed look-up also tests the class of the value, so it answers
// false rather than handing a bInt out as a string.
TEST(vdtModelMapsTest, ALookUpOfAValueOfAnotherClassFindsNothing) {
    vdtHash_bString map;
    // The generic insertions take any object.
    EXPECT_TRUE(map.fInsert(bString("n"), bInt(1)));
    EXPECT_FALSE(map.fLookup("n"));
    EXPECT_FALSE(map.fSelfCheck());
}

// The self-check moves the map's current pair as it walks, so a caller that needs an earlier pair
// must look it up again afterwards.
TEST(vdtModelMapsTest, SelfCheckWantsTheExactClassesAndEndsOnTheLastEntry) {
    vdtHash_bString_bInt conditions;
    EXPECT_TRUE(conditions.fSelfCheck());
    conditions.fInsert(bString("Draft"), bInt(0));
    conditions.fInsert(bString("Print"), bInt(1));
    EXPECT_TRUE(conditions.fSelfCheck(true, 3));
    // Table order: the current pair is the last entry of the walk.
    vdtHash_bString_bInt_Iterator walk(conditions);
    std::string last;
    while (walk.fAdvance()) {
        // The key is copied on every pass, because once fAdvance has returned false the iterator
        // has no entry left to read.
        last = containerText(walk.fKey());
    }
    EXPECT_EQ(containerText(conditions.fKey()), last);
    EXPECT_DEATH(walk.fValue(), "no entry");

    // A token is accepted where a stored bInt is read, as the malformed-stream cases show, but the
    // self-check compares class ids exactly and refuses it.
    conditions.fInsert(bString("Token"), vdtFSToken(vdtFSToken::eFiles));
    EXPECT_FALSE(conditions.fSelfCheck());
    // A fresh map is used because the first one already fails; this one has a correct value and a
    // wrong key class.
    vdtHash_bString_bInt keyed;
    keyed.fInsert(bInt(1), bInt(1));
    EXPECT_FALSE(keyed.fSelfCheck());
}

// The order in a hash table is not fixed by the insertions, so the expected text comes from the
// generic iterator instead of a literal. The values are character codes, so "a" contributes "a97
// ".
TEST(vdtModelMapsTest, TheIteratorWalksInTableOrder) {
    vdtHash_bString_bInt map;
    for (const char* key : {"a", "b", "c", "d"}) {
        map.fInsert(bString(key), bInt(key[0]));
    }
    std::string walked;
    vdtHash_bString_bInt_Iterator walk(map);
    while (walk.fAdvance()) {
        walked += containerText(walk.fKey()) + std::to_string(walk.fValue().aValue()) + " ";
    }
    std::string table;
    bHashIterator order(map);
    while (RWCollectable* key = order()) {
        // These casts hold only because every entry inserted above is a bString with a bInt.
        table += containerText(*static_cast<bString*>(key)) +
                 std::to_string(static_cast<bInt*>(order.value())->aValue()) + " ";
    }
    EXPECT_EQ(walked, table);
    // fReset puts the walk before the first entry, so fAdvance must follow before a key or value
    // is read. The value is a reference: setting it to 5 changes the stored integer.
    walk.fReset();
    ASSERT_TRUE(walk.fAdvance());
    walk.fValue().aValue() = 5;
    ASSERT_TRUE(map.fLookup(walk.fKey()));
    EXPECT_EQ(map.fValue().aValue(), 5);
}

// Position 1 exists but holds a bInt, while position 2 lies past the two elements, so the two
// failures carry different messages. fContainsToken compares class as well as number.
TEST(vdtModelListsTest, ElementsByPositionAndTokensByNumber) {
    vdtList_FSToken list;
    list.fInsert(vdtFSToken(vdtFSToken::eNewFiles));
    list.fInsert(bInt(18));
    EXPECT_EQ(list.fAt(0).aToken(), vdtFSToken::eNewFiles);
    EXPECT_TRUE(list.fContainsToken(vdtFSToken::eNewFiles));
    // A plain integer of the same value is not a token.
    EXPECT_FALSE(list.fContainsToken(vdtFSToken::eAnchoredFrames));
    EXPECT_FALSE(list.fSelfCheck());
    EXPECT_DEATH(list.fAt(1), "vdtList_FSToken: element of another class");
    EXPECT_DEATH(list.fAt(2), "vdtList_FSToken: position outside the list");
    EXPECT_DEATH(list.fAt(-1), "vdtList_FSToken: position outside the list");
    const vdtList_bString empty;
    EXPECT_TRUE(empty.fSelfCheck());
    EXPECT_DEATH(empty.fAt(0), "vdtList_bString: position outside the list");
}

TEST(vdtModelListsTest, SelfCheckTestsEveryElementByClassId) {
    vdtList_bString names;
    names.fInsert(bString("a"));
    EXPECT_TRUE(names.fSelfCheck(false, 0));
    // The wrong element ends up between two right ones, so a check that looked only at the first
    // or the last would miss it.
    names.fInsert(bInt(1));
    names.fInsert(bString("b"));
    EXPECT_FALSE(names.fSelfCheck(true, 1));
    vdtList_bString derived;
    derived.fInsertReference(new bPstream());
    EXPECT_FALSE(derived.fSelfCheck());
    vdtList_Files files;
    files.fInsert(bString("not a document"));
    EXPECT_FALSE(files.fSelfCheck());
}

// Each class is made through the factory by its id, written, read back and copied. The id must
// survive each step, or a stored container would come back as another class. An empty body is just
// the count 0.
TEST(vdtModelContainersTest, StoredContainersCarryTheirOwnClassIds) {
    const struct {
        RWClassID id;
        const char* record;
    } cases[] = {
        {vdtClassId::vdtHash_bString, ":1281\n"},     {vdtClassId::vdtHash_bString_bInt, ":1282\n"},
        {vdtClassId::vdtList_bString, ":1283\n"},     {vdtClassId::vdtList_FSToken, ":1286\n"},
        {vdtClassId::vdtList_Files, ":1288\n"},       {vdtClassId::vdtList_StyleSets, ":1290\n"},
        {vdtClassId::vdtList_CharMapSets, ":1292\n"}, {vdtClassId::vdtList_NameTypeList, ":1319\n"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<RWCollectable> made(rwCreateFromFactory(c.id));
        ASSERT_NE(made, nullptr) << c.id;
        EXPECT_EQ(made->isA(), c.id);
        EXPECT_EQ(objecttest::written(*made), std::string(c.record) + "\\[0\n\\]");
        auto back = objecttest::readBack<RWCollectable>(objecttest::written(*made));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->isA(), c.id);
        std::unique_ptr<RWCollectable> copy(made->copy());
        EXPECT_EQ(copy->isA(), c.id);
    }
    vdtHash_bString map;
    // With one entry the count is 1, followed by an association record, id 32776, that holds the
    // key and then the value.
    map.fInsert(bString("k"), bString("v"));
    EXPECT_EQ(objecttest::written(map),
              ":1281\n\\[1\n:32776\n\\[" + stringRecord("k") + stringRecord("v") + "\\]\\]");
}

TEST(vdtModelContainersTest, AStoredElementOfTheWrongClassIsAMalformedStream) {
    // The association record is left open on purpose: each case adds its value and then closes
    // first the association and then the map, hence the two closing marks.
    const std::string pair = ":32776\n\\[" + stringRecord("k");
    // Nil, written "@0", is refused as an element and as a value. The last case puts a token into
    // a map of integers and is accepted, because reading allows derived classes where fSelfCheck
    // does not.
    const struct {
        const char* name;
        std::string bytes;
        bool failed;
    } cases[] = {
        {"strings", ":1283\n\\[2\n" + stringRecord("a") + stringRecord("b") + "\\]", false},
        {"an integer among strings", ":1283\n\\[2\n" + stringRecord("a") + intRecord(1) + "\\]",
         true},
        {"nil among strings", ":1283\n\\[1\n@0\\]", true},
        {"a token list holding an integer", ":1286\n\\[1\n" + intRecord(16) + "\\]", true},
        {"a document list holding a string", ":1288\n\\[1\n" + stringRecord("a") + "\\]", true},
        {"a string value", ":1281\n\\[1\n" + pair + stringRecord("v") + "\\]\\]", false},
        {"an integer value", ":1281\n\\[1\n" + pair + intRecord(1) + "\\]\\]", true},
        {"a nil value", ":1281\n\\[1\n" + pair + "@0\\]\\]", true},
        {"an integer key", ":1281\n\\[1\n:32776\n\\[" + intRecord(1) + stringRecord("v") + "\\]\\]",
         true},
        // A class derived from the element class fits.
        {"a token value where integers go", ":1282\n\\[1\n" + pair + ":1280\n\\[20\n\\]\\]\\]",
         false},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so that a failure in one case cannot carry over into the next.
        bool failed = false;
        auto read = objecttest::readBack<RWCollectable>(c.bytes, &failed);
        EXPECT_EQ(failed, c.failed) << c.name;
    }
}
