// The class library's collections: bucket order, removal while walking, sorted insertion and
// the reading of collection bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RWCollectableAssociation.h"
#include "RWHashDictionary.h"
#include "RWHashTable.h"
#include "RWSet.h"
#include "RWSlistCollectables.h"
#include "RWSortedVector.h"
#include "RWpstream.h"

namespace {

// A number whose hash is chosen by the test; equal and ordered by its value, and counting how
// many are alive, so that each test can see that nothing leaks or dies twice.
class Num : public RWCollectable {
  public:
    explicit Num(int value, unsigned hash = 0) : value_(value), hash_(hash) { ++alive; }
    Num(const Num& other) : RWCollectable(other), value_(other.value_), hash_(other.hash_) {
        ++alive;
    }
    ~Num() override {
        --alive;
        if (destroyed != nullptr) {
            destroyed->push_back(value_);
        }
    }
    RWCollectable* copy() const override { return new Num(*this); }
    unsigned hash() const override { return hash_; }
    bool isEqual(const RWCollectable* other) const override {
        ++comparisons;
        auto* n = dynamic_cast<const Num*>(other);
        return n && n->value_ == value_;
    }
    // Changes what a hashed collection that holds the number filed it by.
    void rehash(unsigned hash) { hash_ = hash; }
    int compareTo(const RWCollectable* other) const override {
        const int v = static_cast<const Num*>(other)->value_;
        return value_ < v ? -1 : (value_ > v ? 1 : 0);
    }
    int value() const { return value_; }
    static int alive;
    static long comparisons;
    // When set, the values of the numbers destroyed, in turn.
    static std::vector<int>* destroyed;

  private:
    int value_;
    unsigned hash_;
};
int Num::alive = 0;
long Num::comparisons = 0;
std::vector<int>* Num::destroyed = nullptr;

int valueOf(const RWCollectable* object) {
    return static_cast<const Num*>(object)->value();
}

// Random inserts and removals checked against a model of the buckets; the table is kept at
// `most` members at most.
void modelSteps(std::size_t most);

class Collections : public ::testing::Test {
  protected:
    void SetUp() override { Num::alive = 0; }
    void TearDown() override { EXPECT_EQ(Num::alive, 0); }
};

}  // namespace

TEST_F(Collections, HashTableWalksBucketsThenInsertionOrder) {
    RWHashTable table;
    // Hashes 65 and 1 share bucket 1; 64 is bucket 0; 127 is the last bucket.
    const int hashes[] = {127, 65, 64, 1};
    for (int i = 0; i < 4; ++i) {
        table.insert(new Num(i, static_cast<unsigned>(hashes[i])));
    }
    EXPECT_EQ(table.insert(nullptr), nullptr);
    RWHashTableIterator walk(table);
    std::string order;
    while (RWCollectable* member = walk()) {
        order += std::to_string(valueOf(member));
    }
    EXPECT_EQ(order, "2130");

    // Taking members out while walking keeps the walk going.
    walk.reset();
    walk();
    delete walk.remove();
    EXPECT_EQ(walk.remove(), nullptr);
    EXPECT_EQ(valueOf(walk()), 1);
    EXPECT_EQ(table.entries(), 3u);
    table.clearAndDestroy();
}

TEST_F(Collections, AWalkKeepsItsPlaceWhenMembersComeInDuringIt) {
    // Members taken in while a table is walked: one in a bucket already passed is not met, one
    // in the bucket of the walk or a later one is met once, in its place, whether the table
    // keeps its members in its array, stays so, or makes its buckets during the walk.
    for (const int initial : {10, static_cast<int>(RWHashTable::flatMost) - 1, 40}) {
        RWHashTable table(8);
        std::vector<std::vector<int>> model(8);
        std::vector<std::unique_ptr<Num>> all;
        auto add = [&](int value, unsigned hash) {
            all.push_back(std::make_unique<Num>(value, hash));
            table.insert(all.back().get());
            model[hash % 8].push_back(value);
        };
        for (int i = 0; i < initial; ++i) {
            add(i, static_cast<unsigned>(i * 3 % 8));
        }
        std::vector<int> walked;
        std::vector<int> expected;
        std::size_t bucket = 0;
        std::size_t at = 0;
        RWHashTableIterator walk(table);
        while (RWCollectable* member = walk()) {
            walked.push_back(valueOf(member));
            while (bucket < model.size() && at >= model[bucket].size()) {
                ++bucket;
                at = 0;
            }
            ASSERT_LT(bucket, model.size()) << "a member more than the model holds";
            expected.push_back(model[bucket][at++]);
            if (walked.size() == 5) {
                const auto here = static_cast<unsigned>(bucket);
                add(100, 0);
                add(101, here);
                add(102, 7);
                add(103, here == 0 ? 0 : here - 1);
            }
        }
        EXPECT_EQ(walked, expected) << initial << " members at first";
        table.clear();
    }
}

TEST_F(Collections, LookupsDoNotScanTheBucket) {
    // Two thousand members in bucket 0: a scan of the bucket for every insertion would compare
    // two million times.
    constexpr int count = 2000;
    RWSet set;
    RWHashDictionary dictionary;
    Num::comparisons = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned hash = static_cast<unsigned>(i) * 64;
        set.insert(new Num(i, hash));
        dictionary.insertKeyAndValue(new Num(i, hash), nullptr);
    }
    const Num last(count - 1, (count - 1) * 64);
    ASSERT_NE(set.find(&last), nullptr);
    EXPECT_NE(dictionary.find(&last), nullptr);
    EXPECT_LT(Num::comparisons, 2 * count);
    EXPECT_EQ(set.entries(), static_cast<std::size_t>(count));
    set.clearAndDestroy();
    dictionary.clearAndDestroy();
}

TEST_F(Collections, HashTableFindsAndRemovesTheFirstOfEqualMembers) {
    RWHashTable table;
    auto* first = new Num(1, 1);
    auto* second = new Num(1, 1);
    table.insert(new Num(2, 65));
    table.insert(first);
    table.insert(second);
    const Num one(1, 1);
    EXPECT_EQ(table.find(&one), first);
    EXPECT_EQ(table.remove(&one), first);
    delete first;
    EXPECT_EQ(table.find(&one), second);
    // Taken out by a walk, a member is gone for look-ups too.
    RWHashTableIterator walk(table);
    while (walk() != second) {
    }
    EXPECT_EQ(walk.remove(), second);
    delete second;
    EXPECT_EQ(table.find(&one), nullptr);
    EXPECT_EQ(table.entries(), 1u);
    table.clearAndDestroy();
}

TEST_F(Collections, AHashTableWithAnIndexFindsTheFirstOfEqualMembers) {
    // Pairs of equal members, each second one coming three pairs after its first, all with one
    // hash, so that they make one probe run in the index; it wraps past the index's end, and is
    // laid out afresh as the index grows, which puts the wrapped (later) members before the
    // others. Each pair's first must still be the one found, whichever hash the run starts at.
    for (const unsigned hash : {7u, 12345u, 2654435761u, 4000000000u}) {
        RWHashTable table;
        std::vector<Num*> firsts;
        constexpr int pairs = 60;
        for (int k = 0; k < pairs + 3; ++k) {
            if (k < pairs) {
                firsts.push_back(new Num(k, hash));
                table.insert(firsts.back());
            }
            if (k >= 3) {
                table.insert(new Num(k - 3, hash));
            }
        }
        for (int k = 0; k < pairs; ++k) {
            const Num probe(k, hash);
            EXPECT_EQ(table.find(&probe), firsts[static_cast<std::size_t>(k)]) << hash << " " << k;
        }
        table.clearAndDestroy();
    }
}

TEST_F(Collections, AnObjectHeldTwiceLeavesTheLookUpOfThePlaceThatStays) {
    // x, y, x in one bucket, x equal to y: taking out the first x leaves y first, taking out
    // the second leaves x first.
    for (bool takeFirst : {true, false}) {
        RWHashTable table;
        auto* x = new Num(1, 1);
        auto* y = new Num(1, 1);
        table.insert(x);
        table.insert(y);
        table.insert(x);
        RWHashTableIterator walk(table);
        walk();
        if (!takeFirst) {
            walk();
            walk();
        }
        EXPECT_EQ(walk.remove(), x);
        const Num one(1, 1);
        EXPECT_EQ(table.find(&one), takeFirst ? y : x);
        table.clearAndDestroy();
    }
}

TEST_F(Collections, LookUpsAndOrderFollowABucketScanThroughInsertsAndRemovals) {
    // Few hashes, repeated values and objects held twice: a model of the buckets scanned member
    // by member must agree with the table after every step. (Num's equality ignores its hash,
    // which a hashed class may not do: the model compares the hash too.) Once with the table
    // kept small enough to stay in its array, once growing into its buckets.
    for (const std::size_t most : {RWHashTable::flatMost, std::size_t{100000}}) {
        modelSteps(most);
    }
}

namespace {

void modelSteps(std::size_t most) {
    RWHashTable table(8);
    std::vector<std::vector<Num*>> model(8);
    std::vector<std::unique_ptr<Num>> all;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    auto firstInModel = [&model](const Num& probe) -> Num* {
        for (Num* member : model[probe.hash() % 8]) {
            if (member->hash() == probe.hash() && member->isEqual(&probe)) {
                return member;
            }
        }
        return nullptr;
    };
    for (int step = 0; step < 3000; ++step) {
        const int value = static_cast<int>(next(40));
        const unsigned hash = next(20);
        const unsigned action = next(10);
        if (action < 6 && table.entries() >= most) {
            // Kept small: no insertion.
        } else if (action < 5) {
            all.push_back(std::make_unique<Num>(value, hash));
            table.insert(all.back().get());
            model[hash % 8].push_back(all.back().get());
        } else if (action < 6 && !all.empty()) {
            Num* again = all[next(static_cast<unsigned>(all.size()))].get();
            table.insert(again);
            model[again->hash() % 8].push_back(again);
        } else if (action < 8) {
            const Num probe(value, hash);
            Num* expected = firstInModel(probe);
            EXPECT_EQ(table.remove(&probe), expected);
            if (expected != nullptr) {
                auto& bucket = model[hash % 8];
                bucket.erase(std::find(bucket.begin(), bucket.end(), expected));
            }
        } else if (table.entries() != 0) {
            // Take out the n-th member of a walk.
            std::size_t n = next(static_cast<unsigned>(table.entries()));
            RWHashTableIterator walk(table);
            RWCollectable* member = walk();
            for (std::size_t i = 0; i < n; ++i) {
                member = walk();
            }
            for (auto& bucket : model) {
                if (n < bucket.size()) {
                    EXPECT_EQ(member, bucket[n]);
                    bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(n));
                    break;
                }
                n -= bucket.size();
            }
            walk.remove();
        }
        for (int v = 0; v < 40; v += 7) {
            const Num probe(v, static_cast<unsigned>(v % 20));
            ASSERT_EQ(table.find(&probe), firstInModel(probe)) << "step " << step;
        }
    }
    std::vector<RWCollectable*> order;
    RWHashTableIterator walk(table);
    while (RWCollectable* member = walk()) {
        order.push_back(member);
    }
    std::vector<RWCollectable*> expected;
    for (const auto& bucket : model) {
        expected.insert(expected.end(), bucket.begin(), bucket.end());
    }
    EXPECT_EQ(order, expected);
    table.clear();
}

}  // namespace

TEST_F(Collections, ClearedTablesAndDictionariesAreEmptyAndTakeMembersAgain) {
    // Few members in many buckets, and many in few, empty their buckets in different ways.
    for (std::size_t buckets : {std::size_t{64}, std::size_t{2}}) {
        RWHashTable table(buckets);
        RWHashDictionary dictionary(buckets);
        std::vector<std::unique_ptr<Num>> members;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 10; ++i) {
                members.push_back(std::make_unique<Num>(i, static_cast<unsigned>(i)));
                table.insert(members.back().get());
                dictionary.insertKeyAndValue(new Num(i, static_cast<unsigned>(i)), nullptr);
            }
            EXPECT_EQ(table.entries(), 10u);
            EXPECT_EQ(dictionary.entries(), 10u);
            table.clear();
            dictionary.clearAndDestroy();
            RWHashTableIterator walk(table);
            EXPECT_EQ(walk(), nullptr);
            RWHashDictionaryIterator pairs(dictionary);
            EXPECT_EQ(pairs(), nullptr);
            const Num probe(3, 3);
            EXPECT_EQ(table.find(&probe), nullptr);
            EXPECT_EQ(dictionary.find(&probe), nullptr);
        }
    }
}

TEST_F(Collections, AMemberChangedWhileHeldLeavesNothingBehindWhenTakenOut) {
    RWSet set;
    auto* changed = new Num(3, 5);
    set.insert(changed);
    changed->rehash(7);
    RWSetIterator walk(set);
    EXPECT_EQ(walk(), changed);
    delete walk.remove();
    // Nothing of it is left to be compared with: a look-up in its old place finds nothing.
    const Num probe(3, 5);
    EXPECT_EQ(set.find(&probe), nullptr);
    auto* again = new Num(3, 5);
    EXPECT_EQ(set.insert(again), again);
    set.clearAndDestroy();
}

TEST_F(Collections, ClearAndDestroyDestroysAnObjectHeldTwiceOnce) {
    RWSlistCollectables list;
    auto* shared = new Num(1);
    list.append(shared);
    list.append(nullptr);
    list.append(shared);
    list.removeAndDestroy(shared);
    EXPECT_EQ(Num::alive, 1);
    list.append(shared);
    list.clearAndDestroy();
    EXPECT_EQ(list.entries(), 0u);
}

TEST_F(Collections, SetKeepsTheFirstOfEqualMembers) {
    RWSet set;
    auto* first = new Num(5, 5);
    Num second(5, 5);
    EXPECT_EQ(set.insert(first), first);
    EXPECT_EQ(set.insert(&second), first);
    EXPECT_EQ(set.entries(), 1u);
    set.clearAndDestroy();
}

TEST_F(Collections, SortedVectorPutsEqualMembersAfterTheirEquals) {
    RWSortedVector vector;
    auto* laterThree = new Num(3);
    for (int v : {5, 3, 1}) {
        vector.insert(new Num(v));
    }
    vector.insert(laterThree);
    EXPECT_EQ(vector.at(2), laterThree);
    EXPECT_EQ(valueOf(vector.at(1)), 3);
    EXPECT_EQ(valueOf(vector.at(3)), 5);
    vector.clearAndDestroy();
}

TEST_F(Collections, DictionaryReleasesOrDestroysPairs) {
    RWHashDictionary dictionary;
    auto* key = new Num(1, 1);
    EXPECT_EQ(dictionary.insertKeyAndValue(key, new Num(10)), key);
    Num again(1, 1);
    EXPECT_EQ(dictionary.insertKeyAndValue(&again, nullptr), nullptr);
    EXPECT_EQ(dictionary.insertKeyAndValue(nullptr, nullptr), nullptr);
    EXPECT_EQ(valueOf(dictionary.findValue(&again)), 10);

    RWCollectable* value = nullptr;
    std::unique_ptr<RWCollectable> removedKey(dictionary.removeKeyAndValue(&again, value));
    std::unique_ptr<RWCollectable> removedValue(value);
    EXPECT_EQ(removedKey.get(), key);
    EXPECT_EQ(valueOf(value), 10);

    // One object as the value of two keys is destroyed once.
    auto* shared = new Num(7);
    dictionary.insertKeyAndValue(new Num(2, 2), shared);
    dictionary.insertKeyAndValue(new Num(3, 3), shared);
    Num two(2, 2);
    dictionary.removeAndDestroy(&two);
    EXPECT_EQ(valueOf(dictionary.findValue(&static_cast<const Num&>(Num(3, 3)))), 7);
    // One object as key and value, and as the value of another key too: destroyed once.
    auto* both = new Num(4, 4);
    dictionary.insertKeyAndValue(both, both);
    dictionary.insertKeyAndValue(new Num(5, 5), both);
    dictionary.clearAndDestroy();
}

TEST_F(Collections, ClearAndDestroyDestroysManySharedObjectsOnceInOrderOfFirstPlace) {
    // Enough pairs that the record of what is gone holds many addresses; values shared with
    // an earlier pair's key or value, a key that is its own value, and null values.
    for (int pairs : {1, 9, 400}) {
        RWHashDictionary dictionary(8);
        std::vector<Num*> made;
        for (int i = 0; i < pairs; ++i) {
            auto* key = new Num(i, static_cast<unsigned>(i * 3));
            Num* value = nullptr;
            if (i % 5 == 1) {
                value = made[static_cast<std::size_t>(i / 2)];
            } else if (i % 7 == 3) {
                value = key;
            } else if (i % 11 != 4) {
                value = new Num(1000 + i);
                made.push_back(value);
            }
            made.push_back(key);
            dictionary.insertKeyAndValue(key, value);
        }
        std::vector<int> expected;
        std::vector<const RWCollectable*> seen;
        RWHashDictionaryIterator walk(dictionary);
        while (walk()) {
            for (const RWCollectable* object : {walk.key(), walk.value()}) {
                if (object != nullptr &&
                    std::find(seen.begin(), seen.end(), object) == seen.end()) {
                    seen.push_back(object);
                    expected.push_back(valueOf(object));
                }
            }
        }
        std::vector<int> destroyed;
        Num::destroyed = &destroyed;
        dictionary.clearAndDestroy();
        Num::destroyed = nullptr;
        EXPECT_EQ(destroyed, expected) << pairs << " pairs";
        EXPECT_EQ(dictionary.entries(), 0u);
        EXPECT_EQ(Num::alive, 0);
    }
}

TEST_F(Collections, BodiesAreCountThenRecords) {
    RWSlistCollectables list;
    list.append(new RWCollectable);
    list.append(nullptr);
    std::ostringstream bytes;
    {
        RWpostream out(bytes);
        list.saveGuts(out);
    }
    EXPECT_EQ(bytes.str(), "2\n:32775\n\\[\\]@0\n");
    list.clearAndDestroy();

    std::istringstream input(bytes.str());
    RWpistream in(input);
    list.restoreGuts(in);
    EXPECT_FALSE(in.fail());
    ASSERT_EQ(list.entries(), 2u);
    EXPECT_EQ(list.at(1), nullptr);
    list.clearAndDestroy();
}
