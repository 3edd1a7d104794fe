// Every typed container, filled with elements of its types, survives `objstream copy` byte for
// byte.
#include <gtest/gtest.h>

#include <concepts>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RWpstream.h"
#include "ToolRun.h"
#include "bTypedContainers.h"
#include "tests/FileTestSupport.h"

namespace {

// Fills containers with two generated elements each, stores every one in a file of its own and
// checks that objstream gives the same bytes back. sample makes one element of a given type and
// turns to sampleContainer when that type is itself a container, which calls sample again for its
// members. Because the two call each other, sample is declared here before either is defined.
template <class T>
T* sample(int i);

// Two members of each kind, the element samples built the same way, nested kinds included.
template <class C>
C* sampleContainer() {
    auto* container = new C;
    for (int i = 0; i < 2; ++i) {
        // A container with aValue takes a key and a value, the others a single element. The
        // decltype operands below are never evaluated, so asking for the key type of an empty
        // container is harmless.
        if constexpr (requires(C c) { c.aValue(); }) {
            using Key = std::remove_cvref_t<decltype(container->aKey())>;
            using Value = std::remove_cvref_t<decltype(container->aValue())>;
            // The index makes the two keys differ, as in e0 and e1, so the second entry does not
            // collide with the first.
            container->fInsertReference(sample<Key>(i), sample<Value>(i));
        } else {
            using Element = std::remove_cvref_t<decltype(container->aKey())>;
            container->fInsertReference(sample<Element>(i));
        }
    }
    return container;
}

template <class T>
T* sample(int i) {
    if constexpr (std::same_as<T, bString>) {
        return new bString("e" + std::to_string(i));
    } else if constexpr (std::same_as<T, bInt>) {
        return new bInt(i);
    } else if constexpr (std::same_as<T, bFloat>) {
        // 0.25 and 1.25 have exact binary forms, so rounding cannot blur the comparison of bytes.
        return new bFloat(i + 0.25);
    } else if constexpr (std::same_as<T, bPair>) {
        return new bPair(new bString("p"), new bInt(i));
    } else if constexpr (std::same_as<T, bRegExp>) {
        return new bRegExp(bString("a|b"));
    } else if constexpr (std::same_as<T, RWCollectable>) {
        // The two members have different classes, so a container of the base class is tested with
        // mixed content.
        return i == 0 ? static_cast<RWCollectable*>(new bInt(i)) : new bString("any");
    } else {
        // A set of integers in a list, for example, becomes two sets that each hold 0 and 1. The
        // recursion ends at the simple types above.
        return sampleContainer<T>();
    }
}

template <class... C>
std::vector<std::unique_ptr<RWCollectable>> samples() {
    std::vector<std::unique_ptr<RWCollectable>> all;
    (all.emplace_back(sampleContainer<C>()), ...);
    return all;
}

class ObjstreamTyped : public filetest::ScratchDir {};

}  // namespace

TEST_F(ObjstreamTyped, EveryTypedContainerCopiesByteForByte) {
    if (!tooltest::built("objstream")) {
        GTEST_SKIP() << "objstream is not built";
    }
    auto all =
        samples<bSlistbString, bHashbIntbInt, bHashbIntRWCollectable, bTablebString, bSetbString,
                bVectorbString, bHashbStringbString, bHashbStringbInt, bHashbStringbHbIbI,
                bSlistbInt, bHashbIntbString, bHashbStringbSlbString, bHashbStringbSetbString,
                bHashbStringbHbSbS, bHashbStringbHbSbSlbS, bHashbStringRWCollectable,
                bHashbStringbRegExp, bVectorbPair, bHashbIntbVectorbPair, bVectorbInt, bSetbInt,
                bHashbIntbHbSbS, bHashbIntbFloat, bSlistbFloat, bHashbIntbSetbString,
                bHashbIntbSetbInt, bHashbIntbHbSbI, bSlistbHbSbS, bHashbStringbSetbInt,
                bSlistbSetbInt, bHashbSbSlbHbSbS, bHashbSbHbSbSlbHbSbS, bSlistbSlbS,
                bHashbIbHbIbString, bHashbIntbSlistbString, bHashbIntbSlistbInt>();
    // This list is added by hand and stays empty. It brings the 36 types above to the 37 checked
    // next.
    all.emplace_back(new bSlistbLibrary);
    ASSERT_EQ(all.size(), 37u);
    // One copy of every file in one start of the program: its output is each graph in turn.
    std::vector<std::string> files = {"copy"};
    std::vector<std::string> written;
    for (const auto& container : all) {
        std::ostringstream bytes;
        RWpostream out(bytes);
        out << container.get();
        // rfind from position 0 tests for a prefix: the file must open with the container's own
        // class id.
        ASSERT_EQ(bytes.str().rfind(":" + std::to_string(container->isA()) + "\n", 0), 0u);
        // The size is taken before the push, so files are numbered from 0 and the command line
        // keeps the order of the stored texts.
        files.push_back(path("typed" + std::to_string(written.size())));
        writeFile("typed" + std::to_string(written.size()), bytes.str());
        written.push_back(bytes.str());
    }
    const tooltest::ToolRun copy = tooltest::runTool("objstream", files);
    EXPECT_EQ(copy.status, 0);
    std::size_t at = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Each graph is compared at the offset where the previous one should have ended, and the
        // class id in the message names the container that differs.
        EXPECT_EQ(copy.output.substr(at, written[i].size()), written[i]) << all[i]->isA();
        at += written[i].size();
    }
    // Nothing may follow the last graph.
    EXPECT_EQ(at, copy.output.size());
}
