// The typed containers of files and paths: the text form of file lists, equality of files by
// absolute path in hashed and sorted containers, and the stored class ids.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "RWFactory.h"
#include "RWpstream.h"
#include "bSlist.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bChangeDir.h"
#include "files/bFileContainers.h"

using filetest::text;

namespace {

// Adds nothing to the scratch folder helpers; the tests that need real files use it, while those
// that work on texts alone are plain TEST cases.
class bFileContainersTest : public filetest::ScratchDir {};

// Streams the pointer and not the object, which puts the line with the class id in front of the
// body; the tests below rely on that prefix.
std::string written(const RWCollectable* object) {
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << object;
    return bytes.str();
}

// Registers the runtime classes before reading, since restoring has to create an object from
// nothing but the id in the bytes. The stream state comes back apart from the object, so a caller
// checks both; the caller owns what is returned.
std::unique_ptr<RWCollectable> readStored(const std::string& bytes, bool& failed) {
    bpEnableRuntimeObjects();
    std::istringstream input(bytes);
    RWpistream in(input);
    RWCollectable* object = nullptr;
    RWCollectable::tryRecursiveRestore(in, object);
    failed = in.fail();
    return std::unique_ptr<RWCollectable>(object);
}

// The text holds one absolute path and a newline for each file, so an unresolved file shows up as
// a bare newline.
std::string translated(const bSlistbFile& list) {
    bString out;
    list.fTranslate(out);
    return text(out);
}

// Passes no base and no type: an absolute text resolves by itself, a relative one would stay
// without an absolute path.
bFile native(const char* path) {
    return bFile(bPathType::eNative, bString(path), bString());
}

}  // namespace

TEST(bSlistbFile, TextFormReadsOnePathPerLineAndWritesAbsolutePaths) {
    bSlistbFile list;
    list.fInsert(native("/old"));
    // Constructing replaces the contents: /old is gone, and the blank line between the two paths
    // adds no entry, which leaves 2 files and not 3 or 4.
    list.fConstruct(bString("/p/q/doc.fm\n\n/p/r.txt"));
    ASSERT_EQ(list.fEntries(), 2u);
    EXPECT_EQ(text(list.fFileAt(0).aPath()), "/p/q/doc.fm");
    EXPECT_TRUE(list.fFileAt(1).aType().isNull());
    EXPECT_EQ(translated(list), "/p/q/doc.fm\n/p/r.txt\n");

    // CR, LF and CR LF all end a line, and empty lines between them are dropped; on output a
    // single newline follows each path.
    list.fConstruct(bString("/a\r\n\r/b\r"));
    EXPECT_EQ(translated(list), "/a\n/b\n");
    list.fConstruct(bString("\r\n\n"));
    EXPECT_EQ(list.fEntries(), 0u);
    EXPECT_EQ(translated(list), "");

    // A relative line has no base to resolve against: it keeps its text, names nothing, and
    // vanishes when the list is written and read again.
    list.fConstruct(bString("rel/x.txt\n/abs.txt\n"));
    ASSERT_EQ(list.fEntries(), 2u);
    EXPECT_EQ(text(list.fFileAt(0).aPath()), "rel/x.txt");
    EXPECT_TRUE(list.fFileAt(0).aAbsPath().isNull());
    EXPECT_TRUE(list.fFileAt(0).aNotFound());
    EXPECT_EQ(translated(list), "\n/abs.txt\n");
}

TEST_F(bFileContainersTest, TextFormNamesTheSameFilesFromAnotherWorkingDirectory) {
    writeFile("doc.fm", "x");
    std::filesystem::create_directory(path("elsewhere"));
    bSlistbFile list;
    // The base folder gives the value an absolute path although its own text is just doc.fm; the
    // stored text is taken from the absolute path.
    list.fInsert(bFile(folder(), bPathType::eNative, bString("doc.fm"), bString()));
    bString stored;
    list.fTranslate(stored);
    EXPECT_EQ(text(stored), path("doc.fm") + "\n");

    // From here on doc.fm alone would mean a file in the other folder, so the stored text has to
    // carry the full path to find the first one.
    bChangeDir there(file("elsewhere", "directory"));
    bSlistbFile back;
    back.fConstruct(stored);
    ASSERT_EQ(back.fEntries(), 1u);
    EXPECT_EQ(text(back.fFileAt(0).aAbsPath()), path("doc.fm"));
    EXPECT_FALSE(back.fFileAt(0).aNotFound());
}

TEST_F(bFileContainersTest, FilesAreEqualByTheirAbsolutePath) {
    const bFile relative(folder(), bPathType::eNative, bString("a.txt"), bString());
    const bFile absolute = file("a.txt");
    // Makes sure that the two texts differ; otherwise the checks below could pass by comparing
    // texts.
    ASSERT_NE(text(relative.aPath()), text(absolute.aPath()));

    bHashbFilebString names;
    EXPECT_TRUE(names.fInsert(relative, bString("first")));
    // A second insert under an equal key returns false and leaves the old value, so "first"
    // survives.
    EXPECT_FALSE(names.fInsert(absolute, bString("second")));
    EXPECT_EQ(names.fEntries(), 1u);
    // A successful look-up sets the container's current entry, which aValue() then refers to;
    // assigning through it changes the stored value.
    ASSERT_TRUE(names.fLookup(absolute));
    EXPECT_EQ(text(names.aValue()), "first");
    names.aValue() = bString("changed");
    ASSERT_TRUE(names.fLookup(relative));
    EXPECT_EQ(text(names.aValue()), "changed");

    bSetbFile set;
    EXPECT_TRUE(set.fInsert(relative));
    EXPECT_FALSE(set.fInsert(absolute));
    EXPECT_EQ(set.fEntries(), 1u);

    // Sorted by the bytes of the absolute path; a search finds the first equal one.
    bVectorbFile sorted;
    // Unlike the set, the vector keeps duplicates: inserting c, a, b, a gives a, a, b, c, so b is
    // at index 2 and index 1 is the second a.
    sorted.fInsert(file("c"));
    sorted.fInsert(absolute);
    sorted.fInsert(file("b"));
    sorted.fInsert(relative);
    bInt position;
    ASSERT_TRUE(sorted.fIndex(file("b"), position));
    EXPECT_EQ(position.aValue(), 2);
    ASSERT_TRUE(sorted.fAt(bInt(1)));
    EXPECT_EQ(text(sorted.aKey().aAbsPath()), path("a.txt"));
    // A failed search sets the position to 0, which is also a valid index, so the result has to be
    // tested before the position is used.
    EXPECT_FALSE(sorted.fIndex(file("d"), position));
    EXPECT_EQ(position.aValue(), 0);
}

TEST(bFileContainers, IteratorsWalkEveryElementAndRemoveThroughTheContainer) {
    bSlistbFile list;
    list.fConstruct(bString("/a\n/b\n"));
    // Puts the list's own position on /a, the element that is then removed through the iterator.
    ASSERT_TRUE(list.fFirst());
    bSlistbFileIter walk(list);
    ASSERT_NE(walk(), nullptr);
    // The removed element is handed to the caller, who has to delete it. The walk goes on from
    // there: the next call gives /b and does not skip it.
    delete walk.remove();
    ASSERT_NE(walk(), nullptr);
    EXPECT_EQ(walk(), nullptr);
    EXPECT_EQ(translated(list), "/b\n");

    bHashbFilebString names;
    names.fInsert(native("/a"), bString("x"));
    names.fInsert(native("/b"), bString("y"));
    bHashbFilebStringIter pairs(names);
    int seen = 0;
    while (pairs() != nullptr) {
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

TEST(bFileContainers, EveryClassIsCreatedByItsIdAndStoredUnderIt) {
    bpEnableRuntimeObjects();
    const RWClassID ids[] = {551, 555, 557, 559, 560, 565, 572, 573, 581, 584, 594};
    for (RWClassID id : ids) {
        std::unique_ptr<RWCollectable> made(rwCreateFromFactory(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->isA(), id);
        // Both calls return new objects owned by the caller; the temporary pointers free them at
        // the end of the statement.
        EXPECT_EQ(std::unique_ptr<RWCollectable>(made->copy())->isA(), id);
        EXPECT_EQ(std::unique_ptr<RWCollectable>(made->newSpecies())->isA(), id);
        const std::string bytes = written(made.get());
        // A backward search from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(bytes.rfind(":" + std::to_string(id) + "\n", 0), 0u) << bytes;
        bool failed = true;
        auto back = readStored(bytes, failed);
        EXPECT_FALSE(failed) << id;
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->isA(), id);
    }
}

TEST(bFileContainers, StoredBodiesRoundTripAndMustHoldTheirElementTypes) {
    bHashbFilebString names;
    names.fInsert(native("/p/r.txt"), bString("r"));
    bool failed = true;
    auto back = readStored(written(&names), failed);
    EXPECT_FALSE(failed);
    // The cast pointer does not own the object; it is good until back is assigned again below.
    auto* read = dynamic_cast<bHashbFilebString*>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->fLookup(native("/p/r.txt")));
    EXPECT_EQ(text(read->aValue()), "r");

    bSlistbPath paths;
    paths.fInsert(bPath(bPathType::eUNIX, bString("/a//b")));
    back = readStored(written(&paths), failed);
    EXPECT_FALSE(failed);
    auto* readPaths = dynamic_cast<bSlistbPath*>(back.get());
    ASSERT_NE(readPaths, nullptr);
    ASSERT_TRUE(readPaths->fFirst());
    EXPECT_TRUE(readPaths->aKey().isEqual(paths.first()));

    // A list of strings stored under the id of a list of files.
    bSlist strings;
    strings.fInsert(bString("/p/r.txt"));
    std::string bytes = written(&strings);
    const std::string from = ":" + std::to_string(strings.isA()) + "\n";
    // Confirms the id line before it is cut off, so that the swap changes the id and leaves the
    // body as written.
    ASSERT_EQ(bytes.rfind(from, 0), 0u);
    bytes = ":557\n" + bytes.substr(from.size());
    back = readStored(bytes, failed);
    EXPECT_TRUE(failed);
}
