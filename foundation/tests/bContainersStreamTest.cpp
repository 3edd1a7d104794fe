// The stored form of the containers: the documented examples byte for byte, the bucket order
// of the hashed kinds, round trips, and what a damaged or crafted body does.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RWCollectableAssociation.h"
#include "StreamTestSupport.h"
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

std::string keysInOrder(bHash& hash) {
    std::string keys;
    RWHashDictionaryIterator walk(hash);
    while (RWCollectable* key = walk()) {
        keys += static_cast<bString*>(key)->str();
    }
    return keys;
}

}  // namespace

TEST(ContainerStream, HashOfTwoPairsGivesTheDocumentedLines) {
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

TEST(ContainerStream, ACountBeyondTheRecordsFailsWithoutCrashing) {
    for (const char* bytes : {":515\n\\[4000000000\n@0\n", ":512\n\\[3\n", ":517\n\\[x\n\\]"}) {
        bool failed = false;
        read(bytes, &failed);
        EXPECT_TRUE(failed) << bytes;
    }
}

TEST(ContainerStream, ObjstreamCopiesStoredContainersByteForByte) {
    const std::string tool = std::string(PAGESMITH_BINARY_DIR) + "/bin/objstream";
    if (!std::filesystem::exists(tool)) {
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
    for (const RWCollectable* container : all) {
        const std::string stored = write(container);
        const auto path = std::filesystem::temp_directory_path() / "bcontainers-objstream";
        std::ofstream(path, std::ios::binary) << stored;
        FILE* pipe = popen((tool + " copy '" + path.string() + "'").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        std::array<char, 4096> buffer;
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
            output.append(buffer.data(), n);
        }
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_EQ(output, stored);
        std::filesystem::remove(path);
    }
}
