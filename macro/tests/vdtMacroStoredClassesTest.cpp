// The stored forms of the macro processor's classes and their registration with the object
// factory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ObjectStreamSupport.h"
#include "RWFactory.h"
#include "vdtExpression.h"
#include "vdtHashbStringvdtMacroInfoRec.h"
#include "vdtMacroInfo.h"
#include "vdtMacroInfoRec.h"
#include "vdtMacroLevelStackEntry.h"
#include "vdtSlistvdtExpression.h"
#include "vdtpEnableMacroRuntimeObjects.h"

namespace {

using objecttest::readBack;
using objecttest::written;

// Stored form of one entry: class id 1341 (0x53d), then the name as a nested object of class 263
// with its length, 10, before the quoted text, then the id 139, the minimum 1 and the maximum 1.
// The test uses the string both as expected output and as input, so a change of format has to hold
// in both directions.
const std::string getGlobalRecord = ":1341\n\\[:263\n\\[10\n\"GET_GLOBAL\"\\]139\n1\n1\n\\]";

TEST(vdtMacroInfoRec, WritesItsNameRecordThenIdAndLimits) {
    const vdtMacroInfoRec entry(bString("GET_GLOBAL"), 139, 1, 1);
    EXPECT_EQ(written(entry), getGlobalRecord);

    vdtpEnableMacroRuntimeObjects();
    // Starts as true so that the later check passes only if readBack clears it.
    bool failed = true;
    const auto read = readBack<vdtMacroInfoRec>(getGlobalRecord, &failed);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(read->aName(), bString("GET_GLOBAL"));
    EXPECT_EQ(read->aID(), 139);
    EXPECT_EQ(read->aMinimum(), 1);
    EXPECT_EQ(read->aMaximum(), 1);
}

TEST(vdtMacroInfoRec, ComparesByNameOnly) {
    const vdtMacroInfoRec a(bString("A"), 1, 0, 0);
    // Id, minimum and maximum all differ from those of a, so equality here can come only from the
    // shared name.
    const vdtMacroInfoRec sameName(bString("A"), 9, 1, vdtMacroInfoRec::any);
    const vdtMacroInfoRec b(bString("B"), 1, 0, 0);
    const bString other("A");
    EXPECT_EQ(a.compareTo(&sameName), 0);
    EXPECT_TRUE(a.isEqual(&sameName));
    EXPECT_EQ(a.hash(), sameName.hash());
    EXPECT_LT(a.compareTo(&b), 0);
    EXPECT_GT(b.compareTo(&a), 0);
    // The bString holds the same text, "A", yet the result is -1: an object of another class never
    // matches, whatever its text. Null gives -1 as well.
    EXPECT_EQ(a.compareTo(&other), -1);
    EXPECT_FALSE(a.isEqual(&other));
    EXPECT_EQ(a.compareTo(nullptr), -1);
}

TEST(vdtHashbStringvdtMacroInfoRec, RefusesANameItHoldsAndReadsBackItsEntries) {
    vdtHashbStringvdtMacroInfoRec table;
    EXPECT_TRUE(table.fInsert(bString("SEP"), vdtMacroInfoRec(bString("SEP"), 38, 0, 0)));
    EXPECT_TRUE(table.fInsert(bString("LOOP"), vdtMacroInfoRec(bString("LOOP"), 174, 2, 3)));
    // A second insert under a held key returns false and leaves the first value in place, which is
    // why the lookup below still finds id 38 and not 1.
    EXPECT_FALSE(table.fInsert(bString("SEP"), vdtMacroInfoRec(bString("SEP"), 1, 0, 0)));
    // fLookup positions the table on the entry that aValue then returns, so it must succeed before
    // aValue is read.
    ASSERT_TRUE(table.fLookup(bString("SEP")));
    EXPECT_EQ(table.aValue().aID(), 38);

    vdtpEnableMacroRuntimeObjects();
    bool failed = true;
    const auto read = readBack<vdtHashbStringvdtMacroInfoRec>(written(table), &failed);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(read->fEntries(), 2u);
    ASSERT_TRUE(read->fLookup(bString("LOOP")));
    EXPECT_EQ(read->aValue().aID(), 174);
    EXPECT_EQ(read->aValue().aMaximum(), 3);
}

TEST(vdtHashbStringvdtMacroInfoRec, RejectsAStoredValueOfAnotherClass) {
    bHashbStringbString wrong;
    wrong.fInsert(bString("SEP"), bString("38"));
    std::string bytes = written(wrong);
    // The same body under the name table's class id.
    const std::string id = std::to_string(bClassId::bHashbStringbString);
    // Records open with their class id, so the first match is the outer header. It becomes 1342
    // (0x53e), while the stored value stays a bString.
    bytes.replace(bytes.find(id), id.size(), std::to_string(0x53e));
    vdtpEnableMacroRuntimeObjects();
    bool failed = false;
    const auto read = readBack<vdtHashbStringvdtMacroInfoRec>(bytes, &failed);
    EXPECT_TRUE(failed);
    // Either no object or an empty table is accepted; the mistyped value must not survive as an
    // entry.
    if (read != nullptr) {
        EXPECT_EQ(read->fEntries(), 0u);
    }
}

TEST(vdtSlistvdtExpression, StoresItsExpressionsWithoutBodies) {
    vdtSlistvdtExpression list;
    list.fInsert(vdtExpression(true, bString("a"), bString("b"), bString("G")));
    list.fInsertReference(new vdtExpression(false, bString("c"), bString(), bString()));
    // List id 1328, the count 2, then two expressions of class 1320 with empty bodies. The strings
    // given to the constructors are not stored, so an expression read back has a null pattern.
    EXPECT_EQ(written(list), ":1328\n\\[2\n:1320\n\\[\\]:1320\n\\[\\]\\]");

    vdtpEnableMacroRuntimeObjects();
    const auto read = readBack<vdtSlistvdtExpression>(written(list));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->fEntries(), 2u);
    ASSERT_TRUE(read->fFirst());
    EXPECT_TRUE(read->aKey().aPattern().isNull());
}

TEST(vdtpEnableMacroRuntimeObjects, RegistersTheClassesByIdAndCreatesTheMacroTable) {
    // In a process of its own, so that nothing has created the table before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the statement in a freshly started process. Exit code 1 means the
    // table existed before the call, 2 that an object had the wrong class or the table was still
    // missing, and 0 is success.
    EXPECT_EXIT(
        {
            if (vdtMacroInfo::smpMacroInfo != nullptr) {
                std::exit(1);
            }
            vdtpEnableMacroRuntimeObjects();
            std::unique_ptr<RWCollectable> expression(rwCreateFromFactory(RWClassID{1320}));
            std::unique_ptr<RWCollectable> list(rwCreateFromFactory(RWClassID{1328}));
            const bool created = dynamic_cast<vdtExpression*>(expression.get()) != nullptr &&
                                 dynamic_cast<vdtSlistvdtExpression*>(list.get()) != nullptr;
            std::exit(created && vdtMacroInfo::smpMacroInfo != nullptr ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(vdtpEnableMacroRuntimeObjects, EveryClassAlsoRegistersItselfByName) {
    const char* const names[] = {"vdtExpression", "vdtSlistvdtExpression", "vdtMacroInfoRec",
                                 "vdtHashbStringvdtMacroInfoRec", "vdtMacroLevelStackEntry"};
    // Parallel to names, so both arrays must keep the same order and length. These are the ids
    // seen in decimal above: 0x528 is 1320 and 0x530 is 1328.
    const RWClassID ids[] = {0x528, 0x530, 0x53d, 0x53e, 0x543};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        std::unique_ptr<RWCollectable> object(rwCreateFromFactory(names[i]));
        // Stops the test at the first unregistered name, before the pointer is used; the trace
        // tells which name it was.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->isA(), ids[i]);
    }
}

}  // namespace
