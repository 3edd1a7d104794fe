// The model's stored lists that no part of the system fills (per-document tables, ordered maps)
// and the document-to-projects map: each reads back from a stream under its own class id with
// fully built elements, and the map never replaces a held key.
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "containers/vdtOrderedHash.h"
#include "document/vdtConditions.h"
#include "document/vdtMacros.h"
#include "mappings/vdtMappings.h"
#include "project/vdtFileSet.h"

namespace {

template <class T>
T madeList() {
    T object;
    object.fConstruct();
    return object;
}

}  // namespace

TEST(vdtStoredListsTest, AStoredListOfMappingsReadsAsFullyBuiltMappings) {
    vdtSlistvdtMappings list;
    list.fInsert(madeList<vdtMappings>());
    list.fInsert(madeList<vdtMappings>());
    const std::string bytes = objecttest::written(list);
    ASSERT_EQ(bytes.rfind(":1344\n", 0), 0u) << bytes.substr(0, 16);

    bool failed = true;
    std::unique_ptr<RWCollectable> read = objecttest::readAny(bytes, failed);
    ASSERT_FALSE(failed);
    auto* back = dynamic_cast<vdtSlistvdtMappings*>(read.get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->fEntries(), 2u);
    for (int at = 0; at < 2; ++at) {
        ASSERT_TRUE(back->fAt(bInt(at)));
        EXPECT_EQ(back->aKey().Selection().Data().fEntries(), 5u) << at;
    }
    // A position equal to the count is past the end and changes nothing.
    vdtMappings* out = nullptr;
    EXPECT_FALSE(back->fAt(bInt(2)));
    EXPECT_FALSE(back->fRemoveAt(bInt(2), out));
    EXPECT_EQ(back->fEntries(), 2u);
}

TEST(vdtStoredListsTest, EachListKeepsItsClassIdThroughTheStream) {
    vdtSlistvdtConditions conditions;
    conditions.fInsert(madeList<vdtConditions>());
    vdtSlistvdtMacros macros;
    macros.fInsert(madeList<vdtMacros>());
    vdtListvdtOrderedHash maps;
    vdtOrderedHash map;
    map.fInsert(bString("b"), bString("2"));
    map.fInsert(bString("a"), bString("1"));
    maps.fInsert(map);

    auto conditionsBack = modeltest::roundTrip(conditions);
    ASSERT_NE(conditionsBack, nullptr);
    EXPECT_EQ(conditionsBack->isA(), 0x541);
    EXPECT_EQ(conditionsBack->fEntries(), 1u);
    auto macrosBack = modeltest::roundTrip(macros);
    ASSERT_NE(macrosBack, nullptr);
    EXPECT_EQ(macrosBack->isA(), 0x542);
    EXPECT_EQ(macrosBack->fEntries(), 1u);
    auto mapsBack = modeltest::roundTrip(maps);
    ASSERT_NE(mapsBack, nullptr);
    EXPECT_EQ(mapsBack->isA(), 0x548);
    // An ordered map stores an empty body: the list keeps its place, not its keys.
    ASSERT_TRUE(mapsBack->fFirst());
    EXPECT_EQ(mapsBack->aKey().fEntries(), 0u);

    vdtSlistvdtMacros empty;
    EXPECT_TRUE(empty.fClearAndDestroy());
}

TEST(vdtStoredListsTest, TheDocumentToProjectsMapNeverReplacesAndReadsBackItsLists) {
    vdtHashbFilevdtSlvdtFileSet map;
    vdtSlistvdtFileSet projects;
    projects.fInsert(madeList<vdtFileSet>());
    const bFile chapter(bPathType::eNative, "/docs/chapter.mif", bString());
    ASSERT_TRUE(map.fInsert(chapter, projects));
    EXPECT_FALSE(map.fInsert(chapter, vdtSlistvdtFileSet()));
    ASSERT_TRUE(map.fLookup(chapter));
    EXPECT_EQ(map.aValue().fEntries(), 1u);

    const bFile absent(bPathType::eNative, "/docs/absent.mif", bString());
    bFile* key = nullptr;
    vdtSlistvdtFileSet* value = nullptr;
    EXPECT_FALSE(map.fLookup(absent));
    EXPECT_FALSE(map.fRemove(absent, key, value));
    EXPECT_FALSE(map.fDelete(absent));
    EXPECT_EQ(map.fEntries(), 1u);

    auto back = modeltest::roundTrip(map);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->isA(), 0x53c);
    ASSERT_TRUE(back->fLookup(chapter));
    ASSERT_TRUE(back->aValue().fFirst());
    EXPECT_EQ(back->aValue().aKey().isA(), 0x50e);
}
