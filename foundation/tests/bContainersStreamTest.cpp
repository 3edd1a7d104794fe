// The stored form of the containers: fixed expected bytes, the bucket order of the hashed kinds,
// round trips, and what a damaged or crafted body does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RWCollectableAssociation.h"
#include "StreamTestSupport.h"
#include "ToolRun.h"
#include "bHash.h"
#include "bInt.h"
#include "bPair.h"
#include "bSet.h"
#include "bSlist.h"
#include "bString.h"
#include "bTable.h"
#include "bVector.h"

using streamtest::read;
using streamtest::write;

namespace {

std::string stringRecord(const std::string& s) {
    return ":263\n\\[" + std::to_string(s.size()) + "\n\"" + s + "\"\\]";
}

template <class T>
std::unique_ptr<T> readAs(const std::string& bytes, bool* failed = nullptr) {
    auto object = read(bytes, failed);
    auto* typed = dynamic_cast<T*>(object.get());
    if (typed == nullptr) {
        return nullptr;
    }
    object.release();
    return std::unique_ptr<T>(typed);
}

// A root list holding a list of one string ten times, then `levels` lists each holding ten
// back-references to the list before it. Those lists belong to the root, so each reference is a
// deep copy: level n makes ten copies of level n - 1.
std::string nestedForeignReferences(int levels) {
    std::string bytes =
        ":515\n\\[" + std::to_string(levels + 1) + "\n:515\n\\[10\n" + stringRecord("a");
    for (int i = 0; i < 9; ++i) {
        bytes += "@3\n";
    }
    bytes += "\\]";
    // The root is record 1, the first list 2, its string 3, and level n record n + 3.
    for (int level = 1; level <= levels; ++level) {
        const std::string previous = "@" + std::to_string(level == 1 ? 2 : level + 2) + "\n";
        bytes += ":515\n\\[10\n";
        for (int i = 0; i < 10; ++i) {
            bytes += previous;
        }
        bytes += "\\]";
    }
    return bytes + "\\]";
}

// The objects a list holds, itself included, each counted as often as it is held.
std::size_t objectsIn(const RWCollectable* object) {
    auto* list = dynamic_cast<const bSlist*>(object);
    if (list == nullptr) {
        return 1;
    }
    std::size_t count = 1;
    for (std::size_t i = 0; i < list->entries(); ++i) {
        count += objectsIn(list->at(i));
    }
    return count;
}

std::string keysInOrder(bHash& hash) {
    std::string keys;
    RWHashDictionaryIterator walk(hash);
    while (RWCollectable* key = walk()) {
        keys += static_cast<bString*>(key)->str();
    }
    return keys;
}

}  // namespace

TEST(ContainerStream, HashOfTwoPairsIsTheCountThenOneEntryRecordEach) {
    bHash hash;
    hash.fInsert(bString("a"), bString("x"));
    hash.fInsert(bString("b"), bString("y"));
    const std::string stored =
        ":512\n"
        "\\[2\n"
        ":32776\n"
        "\\[:263\n"
        "\\[1\n"
        "\"a\"\\]:263\n"
        "\\[1\n"
        "\"x\"\\]\\]:32776\n"
        "\\[:263\n"
        "\\[1\n"
        "\"b\"\\]:263\n"
        "\\[1\n"
        "\"y\"\\]\\]\\]";
    EXPECT_EQ(write(&hash), stored);
    bool failed = true;
    auto back = readAs<bHash>(stored, &failed);
    EXPECT_FALSE(failed);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->fIsEqual(hash));
    EXPECT_EQ(write(back.get()), stored);
}

TEST(ContainerStream, ListHoldingOneObjectTwiceAndANull) {
    bSlist list;
    auto* hi = new bString("hi");
    list.fInsertReference(hi);
    list.fInsertReference(hi);
    list.fInsertReference(nullptr);
    const std::string stored = ":515\n\\[3\n:263\n\\[2\n\"hi\"\\]@2\n@0\n\\]";
    EXPECT_EQ(write(&list), stored);
    bool failed = true;
    auto back = readAs<bSlist>(stored, &failed);
    EXPECT_FALSE(failed);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->fEntries(), 3u);
    EXPECT_EQ(back->at(0), back->at(1));
    EXPECT_EQ(back->at(2), nullptr);
    EXPECT_EQ(write(back.get()), stored);
}

TEST(ContainerStream, HashedKindsStoreByBucketThenInsertionOrder) {
    // "A" hashes to bucket 33, "!" and "a" both to bucket 1.
    bHash hash;
    bSet set;
    bTable table;
    for (const char* key : {"A", "!", "a"}) {
        hash.fInsert(bString(key), bInt(1));
        set.insert(new bString(key));
        table.insert(new bString(key));
    }
    EXPECT_EQ(keysInOrder(hash), "!aA");
    const std::string members = stringRecord("!") + stringRecord("a") + stringRecord("A");
    EXPECT_EQ(write(&set), ":514\n\\[3\n" + members + "\\]");
    EXPECT_EQ(write(&table), ":516\n\\[3\n" + members + "\\]");
    auto back = readAs<bHash>(write(&hash));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(keysInOrder(*back), "!aA");
    EXPECT_TRUE(back->fIsEqual(hash));
}

TEST(ContainerStream, EveryContainerRoundTrips) {
    bHash hash;
    hash.fInsert(bString("k"), bInt(7));
    hash.fInsertReference(new bString("none"), nullptr);
    hash.fInsertReference(new bInt(3), new bSlist);
    bSet set;
    set.insert(new bInt(-4));
    set.insert(new bString("s"));
    bTable table;
    table.insert(new bString("t"));
    table.insert(new bString("t"));
    bVector vector;
    vector.insert(new bString("b"));
    vector.insert(new bString("a"));
    vector.insert(new bInt(9));
    bSlist list;
    list.fInsertReference(new bHash(hash));
    list.fInsertReference(new bSet(set));
    list.fInsertReference(new bTable(table));
    list.fInsertReference(new bVector(vector));
    list.fInsertReference(nullptr);

    const RWCollectable* all[] = {&hash, &set, &table, &vector, &list};
    for (const RWCollectable* container : all) {
        const std::string stored = write(container);
        bool failed = true;
        auto back = read(stored, &failed);
        EXPECT_FALSE(failed) << stored;
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->isA(), container->isA());
        EXPECT_EQ(write(back.get()), stored);
    }
    auto vectorBack = readAs<bVector>(write(&vector));
    ASSERT_NE(vectorBack, nullptr);
    EXPECT_TRUE(vectorBack->fIsEqual(vector));
}

TEST(ContainerStream, NilIsMalformedWhereItCannotBeHeld) {
    const std::string nilKey = ":512\n\\[1\n:32776\n\\[@0\n" + stringRecord("v") + "\\]\\]";
    const std::string nilValue = ":512\n\\[1\n:32776\n\\[" + stringRecord("k") + "@0\n\\]\\]";
    const std::string nilEntry = ":512\n\\[1\n@0\n\\]";
    const std::string notAnEntry = ":512\n\\[1\n" + stringRecord("k") + "\\]";
    struct Case {
        std::string bytes;
        bool malformed;
    };
    const Case cases[] = {
        {nilKey, true},
        {nilEntry, true},
        {notAnEntry, true},
        {nilValue, false},
        {":514\n\\[1\n@0\n\\]", true},
        {":516\n\\[1\n@0\n\\]", true},
        {":517\n\\[1\n@0\n\\]", true},
        {":515\n\\[1\n@0\n\\]", false},
    };
    for (const Case& c : cases) {
        bool failed = false;
        auto object = read(c.bytes, &failed);
        EXPECT_EQ(failed, c.malformed) << c.bytes;
    }
}

TEST(ContainerStream, DuplicatesAreDroppedAndCannotBeReferredToLater) {
    // The second entry repeats key "k"; its key is object 6, so "@6" afterwards is bad.
    const std::string entry = ":32776\n\\[" + stringRecord("k") + stringRecord("v") + "\\]";
    const std::string twice = ":512\n\\[2\n" + entry + entry + "\\]";
    bool failed = true;
    auto hash = readAs<bHash>(twice, &failed);
    EXPECT_FALSE(failed);
    ASSERT_NE(hash, nullptr);
    EXPECT_EQ(hash->fEntries(), 1u);
    const std::string later = ":515\n\\[2\n" + twice + "@6\n\\]";
    EXPECT_ANY_THROW(read(later));

    // A set that meets its own member again, by value or by reference, holds it once.
    const std::string set = ":514\n\\[3\n" + stringRecord("s") + stringRecord("s") + "@2\n\\]";
    auto back = readAs<bSet>(set, &failed);
    EXPECT_FALSE(failed);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fEntries(), 1u);
}

TEST(ContainerStream, SharedMembersAndForeignReferences) {
    // A table may hold one object twice; destroying it destroys the object once.
    auto table = readAs<bTable>(":516\n\\[2\n" + stringRecord("t") + "@2\n\\]");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->fEntries(), 2u);
    // A value referring to the key of another entry gets its own copy: no object has two owners.
    const std::string hash = ":512\n\\[2\n:32776\n\\[" + stringRecord("a") + stringRecord("x") +
                             "\\]:32776\n\\[" + stringRecord("b") + "@3\n\\]\\]";
    auto back = readAs<bHash>(hash);
    ASSERT_NE(back, nullptr);
    const bString a("a");
    const bString b("b");
    ASSERT_NE(back->findValue(&b), nullptr);
    EXPECT_NE(back->findValue(&b), back->find(&a));
    EXPECT_TRUE(back->findValue(&b)->isEqual(&a));
    // A container cannot contain itself.
    EXPECT_ANY_THROW(read(":515\n\\[1\n@1\n\\]"));
}

TEST(ContainerStream, CopiesForForeignReferencesAreBoundedByTheBytesRead) {
    // Two levels copy a hundred lists and a thousand strings: well inside what the bytes allow.
    bool failed = true;
    auto modest = readAs<bSlist>(nestedForeignReferences(2), &failed);
    EXPECT_FALSE(failed);
    ASSERT_NE(modest, nullptr);
    ASSERT_EQ(modest->fEntries(), 3u);
    EXPECT_EQ(objectsIn(modest->at(2)), 1u + 10 * (1 + 10 * 11));
    // Each further level multiplies the copies by ten; eight levels, a few hundred bytes, would
    // ask for a billion objects. The stream is malformed long before memory runs out.
    for (int levels : {4, 8, 30}) {
        failed = false;
        read(nestedForeignReferences(levels), &failed);
        EXPECT_TRUE(failed) << levels;
    }
}

TEST(ContainerStream, KeysSharingTheirStoredHashReadInTheirStoredOrder) {
    // Texts of eight bytes whose first word and second word change together keep one stored
    // hash: a file can hold any number of them, all in one bucket. Look-ups tell them apart by
    // a hash of their own.
    auto rotl5 = [](std::uint32_t h) { return (h << 5) | (h >> 27); };
    std::string body;
    std::vector<std::string> keys;
    std::set<unsigned> storedHashes;
    std::set<std::size_t> lookupHashes;
    for (std::uint32_t w1 = 0x61616100; w1 < 0x61616100 + 500; ++w1) {
        const std::uint32_t w2 = 0x41424344u ^ rotl5(w1 ^ rotl5(8));
        std::string key;
        for (std::uint32_t w : {w1, w2}) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                key.push_back(static_cast<char>((w >> shift) & 0xFF));
            }
        }
        keys.push_back(key);
        bString text(key);
        storedHashes.insert(text.hash());
        lookupHashes.insert(text.lookupHash());
        body +=
            ":32776\n\\[" + write(&text) + ":259\n\\[" + std::to_string(keys.size()) + "\n\\]\\]";
    }
    ASSERT_EQ(storedHashes.size(), 1u);
    EXPECT_EQ(lookupHashes.size(), keys.size());
    const std::string stored = ":512\n\\[" + std::to_string(keys.size()) + "\n" + body + "\\]";
    bool failed = true;
    auto hash = readAs<bHash>(stored, &failed);
    EXPECT_FALSE(failed);
    ASSERT_NE(hash, nullptr);
    ASSERT_EQ(hash->fEntries(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bString key(keys[i]);
        auto* value = dynamic_cast<bInt*>(hash->findValue(&key));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->aValue(), static_cast<int>(i + 1));
    }
    EXPECT_EQ(write(hash.get()), stored);
    // A repeated key is still found among them and dropped.
    const std::string repeated = ":512\n\\[" + std::to_string(keys.size() + 1) + "\n" + body +
                                 body.substr(0, body.find(":32776", 1)) + "\\]";
    hash = readAs<bHash>(repeated, &failed);
    EXPECT_FALSE(failed);
    ASSERT_NE(hash, nullptr);
    EXPECT_EQ(hash->fEntries(), keys.size());
}

TEST(ContainerStream, ACountBeyondTheRecordsFailsWithoutCrashing) {
    for (const char* bytes : {":515\n\\[4000000000\n@0\n", ":512\n\\[3\n", ":517\n\\[x\n\\]"}) {
        bool failed = false;
        read(bytes, &failed);
        EXPECT_TRUE(failed) << bytes;
    }
}

TEST(ContainerStream, ObjstreamCopiesStoredContainersByteForByte) {
    if (!tooltest::built("objstream")) {
        GTEST_SKIP() << "objstream is not built";
    }
    bHash hash;
    hash.fInsert(bString("A"), bString("x"));
    hash.fInsert(bString("!"), bInt(-3));
    bSlist list;
    list.fInsertReference(new bHash(hash));
    auto* shared = new bString("hi");
    list.fInsertReference(shared);
    list.fInsertReference(shared);
    list.fInsertReference(nullptr);
    list.fInsertReference(new bPair(new bString("p"), new bSet));
    bVector vector;
    vector.insert(new bInt(2));
    vector.insert(new bInt(-1));
    const RWCollectable* all[] = {&hash, &list, &vector};
    // A file of this process's own: the tests of other builds may run at the same time.
    const auto path = std::filesystem::temp_directory_path() /
                      ("bcontainers-objstream-" + std::to_string(getpid()));
    for (const RWCollectable* container : all) {
        const std::string stored = write(container);
        std::ofstream(path, std::ios::binary) << stored;
        const tooltest::ToolRun copy = tooltest::runTool("objstream", {"copy", path.string()});
        EXPECT_EQ(copy.status, 0);
        EXPECT_EQ(copy.output, stored);
    }
    std::filesystem::remove(path);
}
