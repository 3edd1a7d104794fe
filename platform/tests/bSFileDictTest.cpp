// Sorted directory listings: which entries a listing keeps, the orders it sorts by, merging
// and the stored form.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ObjectStreamSupport.h"
#include "bRegExp.h"
#include "files/bSFile.h"
#include "files/bSFileDict.h"

namespace {

// Three regular files match \.txt$, with 10, 5 and 1 bytes for a, b and c. Size order is therefore
// c, b, a, the reverse of name order, while time order equals name order until a test changes a
// time.
class bSFileDictTest : public filetest::ScratchDir {
  protected:
    // a.txt is the largest and oldest, c.txt the smallest.
    void SetUp() override {
        ScratchDir::SetUp();
        writeFile("b.txt", "12345");
        writeFile("a.txt", "1234567890");
        writeFile("c.txt", "1");
        writeFile("notes.md", "12");
        // The name matches the pattern, so only the check for a regular file can keep this
        // directory out of a listing.
        std::filesystem::create_directory(path("d.txt"));
        // Times are set after the writes, since writing a file would renew its modification time.
        setModTime("a.txt", 1000000000);
        setModTime("b.txt", 1100000000);
        setModTime("c.txt", 1200000000);
    }

    void setModTime(const std::string& relative, long seconds) const {
        const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(utimes(path(relative).c_str(), times), 0);
    }

    static std::vector<std::string> names(const bSFileDict& dict) {
        std::vector<std::string> out;
        bSFileDictIterator walk(dict);
        while (const bSFile* file = walk()) {
            // key() gives the file the last step returned without moving on, and null once the
            // walk has ended.
            EXPECT_EQ(walk.key(), file);
            out.push_back(filetest::text(file->basename()));
        }
        EXPECT_EQ(walk.key(), nullptr);
        return out;
    }
};

}  // namespace

TEST_F(bSFileDictTest, ListingKeepsMatchingRegularEntries) {
    const bSFileDict dict(folder(), bRegExp(bString("\\.txt$")), bSFileDict::eName);
    EXPECT_EQ(names(dict), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    // An entry is a group, not a file: all three files sit under the one key "everything".
    EXPECT_EQ(dict.entries(), 1u);
    // The cast turns the temporary into an lvalue whose address can be taken; it lives until the
    // call has returned.
    EXPECT_NE(dict.findValue(&static_cast<const bString&>(bString("everything"))), nullptr);

    // The filter is a search in the absolute path; a match of no bytes keeps nothing.
    EXPECT_EQ(names(bSFileDict(folder(), bRegExp(bString("notes")), bSFileDict::eName)),
              (std::vector<std::string>{"notes.md"}));
    EXPECT_TRUE(names(bSFileDict(folder(), bRegExp(bString("q*")), bSFileDict::eName)).empty());
}

TEST_F(bSFileDictTest, SortsByEachKey) {
    bSFileDict dict(folder(), bRegExp(bString("\\.txt$")), bSFileDict::eSize);
    EXPECT_EQ(names(dict), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));
    dict.sortBy(bSFileDict::eModTime);
    EXPECT_EQ(dict.aSortedBy(), bSFileDict::eModTime);
    EXPECT_EQ(names(dict), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    // a.txt turns from oldest to newest, which sets time order (b, c, a) apart from name order.
    setModTime("a.txt", 1300000000);
    EXPECT_EQ(names(bSFileDict(folder(), bRegExp(bString("\\.txt$")), bSFileDict::eModTime)),
              (std::vector<std::string>{"b.txt", "c.txt", "a.txt"}));
    dict.sortBy(bSFileDict::eName);
    EXPECT_EQ(names(dict), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    // Owners and groups are all the same here: equal files keep their order.
    dict.sortBy(bSFileDict::eOwner);
    EXPECT_EQ(names(dict), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    dict.sortBy(bSFileDict::eGroup);
    EXPECT_EQ(names(dict), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(bSFileDictTest, SortByTheCurrentKeyChangesNothing) {
    bSFileDict dict(folder(), bRegExp(bString("\\.txt$")), bSFileDict::eSize);
    bSFileDictIterator walk(dict);
    walk();
    // Each file keeps its own key: re-sorting by the current key does not touch them.
    bSFile* first = walk.key();
    first->fSetSortKey(bSFileDict::eName);
    dict.sortBy(bSFileDict::eSize);
    // Had sortBy gone through the files, this one would carry eSize again.
    EXPECT_EQ(first->aSortKey(), bSFileDict::eName);
}

TEST_F(bSFileDictTest, MergingCopiesIntoGroupsOfTheSameName) {
    bSFileDict dict(folder(), bRegExp(bString("[ab]\\.txt$")), bSFileDict::eName);
    const bSFileDict other(folder(), bRegExp(bString("c\\.txt$")), bSFileDict::eSize);
    dict += other;
    EXPECT_EQ(dict.entries(), 1u);
    // The copy keeps its size key, by which it sorts before the others.
    EXPECT_EQ(names(dict), (std::vector<std::string>{"c.txt", "a.txt", "b.txt"}));
    bSFileDictIterator walk(dict);
    // Each walk() steps on, so these two checks look at c.txt and then a.txt.
    EXPECT_EQ(walk()->aSortKey(), bSFileDict::eSize);
    EXPECT_EQ(walk()->aSortKey(), bSFileDict::eName);
    EXPECT_EQ(names(other), (std::vector<std::string>{"c.txt"}));

    // With no group of that name to add to, the merge has to create it.
    bSFileDict empty;
    empty += other;
    EXPECT_EQ(names(empty), (std::vector<std::string>{"c.txt"}));

    dict.sortBy(bSFileDict::eSize);
    // The dictionary is both source and target here: it must add one copy of each of its three
    // files and not go on to copy the copies.
    dict += dict;
    EXPECT_EQ(names(dict),
              (std::vector<std::string>{"c.txt", "c.txt", "b.txt", "b.txt", "a.txt", "a.txt"}));
}

TEST_F(bSFileDictTest, ListingLines) {
    const bSFileDict dict(folder(), bRegExp(bString("[ab]\\.txt$")), bSFileDict::eName);
    std::ostringstream out;
    out << dict;
    std::ostringstream expected;
    bSFileDictIterator walk(dict);
    while (const bSFile* file = walk()) {
        expected << static_cast<const bFile&>(*file) << '\n';
    }
    EXPECT_EQ(out.str(), expected.str());
    // Two empty outputs would also be equal, so this shows that the listing has lines.
    EXPECT_NE(out.str().find("a.txt"), std::string::npos);
}

TEST_F(bSFileDictTest, StoredFormKeepsEachFilesKey) {
    const bSFileDict dict(folder(), bRegExp(bString("\\.txt$")), bSFileDict::eSize);
    bool failed = true;
    const auto restored = objecttest::readBack<bSFileDict>(objecttest::written(dict), &failed);
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(names(*restored), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));

    // A group that holds anything but bSFile values is a malformed stream.
    bSFileDict wrong;
    auto* group = new bVector;
    // A plain bFile is the base class of bSFile, so it is only the element's type that makes this
    // group wrong.
    group->insert(new bFile(file("a.txt")));
    wrong.fInsertReference(new bString("everything"), group);
    // readBack still returns a dictionary, without the bad group. The read above left failed
    // false, so true afterwards comes from this one.
    EXPECT_EQ(objecttest::readBack<bSFileDict>(objecttest::written(wrong), &failed)->entries(), 0u);
    EXPECT_TRUE(failed);
}
