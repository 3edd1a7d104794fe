// The breadth-first walk and its include, exclude and content-type filters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ObjectStreamSupport.h"
#include "files/bDirHierFilter.h"

namespace {

// Builds the pattern lists for the filter's constructor, which takes the roots, then content
// types, exclude patterns and include patterns.
bSlistbString listOf(const std::vector<std::string>& patterns) {
    bSlistbString list;
    for (const std::string& pattern : patterns) {
        list.fInsert(bString(pattern));
    }
    return list;
}

// Tests name files relative to a scratch folder; the helpers turn those names into the absolute
// paths the filter works with.
class bDirHierFilterTest : public filetest::ScratchDir {
  protected:
    // Missing parent folders are created too, so "r1/sub/deep" needs one call.
    void makeDir(const std::string& relative) const {
        std::filesystem::create_directories(path(relative));
    }

    // The paths are not checked for existence, which lets a test pass in a root that is not there.
    bSlistbFile roots(const std::vector<std::string>& relatives) const {
        bSlistbFile out;
        for (const std::string& relative : relatives) {
            out.fInsert(bFile(bPathType::eNative, bString(path(relative)), bString()));
        }
        return out;
    }

    // The walk's entries relative to the scratch folder, and the valid ones.
    struct Walk {
        std::vector<std::string> visited;
        std::vector<std::string> valid;
    };
    // Runs the filter to its end, so the caller needs fReset or a new filter to walk again.
    // fAdvance must succeed before aCurrent and fIsValid are asked about an entry.
    Walk walk(bDirHierFilter& filter) const {
        Walk out;
        while (filter.fAdvance()) {
            // Cuts off the scratch folder and the slash after it, so entries are expected to lie
            // below that folder.
            std::string name = filetest::text(filter.aCurrent().aAbsPath()).substr(root.size() + 1);
            if (filter.fIsValid()) {
                out.valid.push_back(name);
            }
            out.visited.push_back(std::move(name));
            EXPECT_LT(out.visited.size(), 1000u) << "the walk does not end";
            // EXPECT_LT only records a failure; this break is what stops a walk caught in a cycle.
            if (out.visited.size() >= 1000) {
                break;
            }
        }
        return out;
    }

    // The file system lists a folder's entries in no fixed order, so results are sorted wherever
    // the order is not what is being tested.
    static std::vector<std::string> sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(bDirHierFilterTest, IncludeAndExcludeTestTheAbsolutePath) {
    makeDir("t");
    writeFile("t/a.vdt", "");
    writeFile("t/a.bak.vdt", "");
    writeFile("t/readme.txt", "");
    // t/a.bak.vdt matches both pattern lists and is refused, so an exclude outweighs an include.
    // The folder t and readme.txt fail because no include pattern matches them.
    bDirHierFilter filter(roots({"t"}), listOf({}), listOf({"*.bak.vdt"}), listOf({"*.vdt"}));
    const Walk seen = walk(filter);
    EXPECT_EQ(sorted(seen.visited),
              (std::vector<std::string>{"t", "t/a.bak.vdt", "t/a.vdt", "t/readme.txt"}));
    EXPECT_EQ(seen.valid, std::vector<std::string>{"t/a.vdt"});

    // Patterns see the whole absolute path, not only the name.
    bDirHierFilter rooted(roots({"t"}), listOf({}), listOf({}), listOf({"a.vdt"}));
    EXPECT_TRUE(walk(rooted).valid.empty());
    // An empty include list lets nothing through, whereas the empty type and exclude lists used
    // above set no limit.
    bDirHierFilter nothing(roots({"t"}), listOf({}), listOf({}), listOf({}));
    EXPECT_TRUE(walk(nothing).valid.empty());
}

TEST_F(bDirHierFilterTest, WalksBreadthFirst) {
    makeDir("r1/sub/deep");
    makeDir("r2");
    writeFile("r1/a.gif", "GIF89a");
    writeFile("r1/b.txt", "text");
    writeFile("r1/sub/c.gif", "GIF89a");
    writeFile("r1/sub/deep/d.gif", "GIF89a");
    writeFile("r2/e.gif", "GIF89a");
    // The root that does not exist is passed over without being visited and without ending the
    // walk.
    bDirHierFilter filter(roots({"r1", "missing", "r2"}), listOf({}), listOf({}),
                          listOf({"*.gif"}));
    const Walk seen = walk(filter);
    // Two roots, three entries in r1, one in r2, two in r1/sub and one in r1/sub/deep make 9.
    ASSERT_EQ(seen.visited.size(), 9u);
    // Both roots first, then the first root's entries, then the second's, then one level down.
    EXPECT_EQ(seen.visited[0], "r1");
    EXPECT_EQ(seen.visited[1], "r2");
    // Entries of one folder are compared as a sorted group, since only the order of the groups is
    // fixed.
    EXPECT_EQ(sorted({seen.visited.begin() + 2, seen.visited.begin() + 5}),
              (std::vector<std::string>{"r1/a.gif", "r1/b.txt", "r1/sub"}));
    EXPECT_EQ(seen.visited[5], "r2/e.gif");
    EXPECT_EQ(sorted({seen.visited.begin() + 6, seen.visited.begin() + 8}),
              (std::vector<std::string>{"r1/sub/c.gif", "r1/sub/deep"}));
    EXPECT_EQ(seen.visited[8], "r1/sub/deep/d.gif");
    EXPECT_EQ(sorted(seen.valid), (std::vector<std::string>{"r1/a.gif", "r1/sub/c.gif",
                                                            "r1/sub/deep/d.gif", "r2/e.gif"}));
    // A finished walk stays finished until it is reset.
    EXPECT_FALSE(filter.fAdvance());

    // A reset starts again from the roots.
    filter.fReset();
    EXPECT_EQ(walk(filter).visited, seen.visited);
}

TEST_F(bDirHierFilterTest, PlainFileRootIsVisitedOnce) {
    writeFile("only.txt", "x");
    bDirHierFilter filter(roots({"only.txt"}), listOf({}), listOf({}), listOf({"*"}));
    EXPECT_EQ(walk(filter).visited, std::vector<std::string>{"only.txt"});
    // A plain file has no entries to add, so the call reports false.
    EXPECT_FALSE(filter.fAddFilesInDir(file("only.txt")));
}

TEST_F(bDirHierFilterTest, DirectoriesPassTheTypeTest) {
    makeDir("t/sub");
    writeFile("t/page.htm", "<HTML><BODY>x</BODY></HTML>\n");
    writeFile("t/image.gif", "GIF89a\x01\x00\x01\x00");
    // t and t/sub are valid although they are not text/html, while image.gif is refused by its
    // type.
    bDirHierFilter filter(roots({"t"}), listOf({"text/html"}), listOf({}), listOf({"*"}));
    EXPECT_EQ(sorted(walk(filter).valid), (std::vector<std::string>{"t", "t/page.htm", "t/sub"}));

    // The type list takes wildcards as well. The folders pass the type test again but fail the
    // include pattern, which leaves the image alone.
    bDirHierFilter images(roots({"t"}), listOf({"image/*"}), listOf({}), listOf({"*.gif"}));
    EXPECT_EQ(walk(images).valid, std::vector<std::string>{"t/image.gif"});
}

TEST_F(bDirHierFilterTest, LinkCyclesAreVisitedButNotEntered) {
    makeDir("t/a/b");
    writeFile("t/a/b/f.txt", "");
    // The links up and self lead back to folders above them, and side is a second way into b. It
    // lies one level higher than t/a/b, so the walk reaches it first whatever order t is listed
    // in.
    ASSERT_EQ(symlink(path("t").c_str(), path("t/a/b/up").c_str()), 0);
    ASSERT_EQ(symlink(path("t/a").c_str(), path("t/a/b/self").c_str()), 0);
    ASSERT_EQ(symlink(path("t/a/b").c_str(), path("t/side").c_str()), 0);
    bDirHierFilter filter(roots({"t"}), listOf({}), listOf({}), listOf({"*"}));
    const Walk seen = walk(filter);
    // A directory is entered once per walk, the first time it is met: breadth first, b is
    // entered through t/side, so t/a/b and the links in b (to a and t) are visited only.
    EXPECT_EQ(sorted(seen.visited),
              (std::vector<std::string>{"t", "t/a", "t/a/b", "t/side", "t/side/f.txt",
                                        "t/side/self", "t/side/up"}));
}

// Two links a level to the next folder: each folder is entered once, so the walk grows with
// the levels, not with two to their power.
TEST_F(bDirHierFilterTest, ChainedLinksAreEnteredOnce) {
    makeLinkChain(12);
    bDirHierFilter filter(roots({"chain/0"}), listOf({}), listOf({}), listOf({"*"}));
    // The sum is 26. Following both links at each of the 12 levels would give 4096 paths at the
    // bottom level alone.
    EXPECT_EQ(walk(filter).visited.size(), 1u + 2 * 12 + 1);
}

TEST_F(bDirHierFilterTest, CopiesAndStoredFiltersStartAFreshWalk) {
    makeDir("t");
    writeFile("t/a.vdt", "");
    bDirHierFilter filter(roots({"t", "gone"}), listOf({"text/*"}), listOf({"*.bak.vdt"}),
                          listOf({"*.vdt", "*/t"}));
    // The source is moved off its start before it is copied, so a copy that took over the position
    // would miss the folder t below.
    ASSERT_TRUE(filter.fAdvance());

    const bDirHierFilter copied(filter);
    bDirHierFilter assigned;
    assigned = filter;
    // Starts as true so that the later check proves readBack cleared it.
    bool failed = true;
    const auto restored =
        objecttest::readBack<bDirHierFilter>(objecttest::written(filter), &failed);
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(failed);
    // The casts give the pointers one common type, which the braced list needs for the loop.
    for (const bDirHierFilter* other : {&copied, static_cast<const bDirHierFilter*>(&assigned),
                                        static_cast<const bDirHierFilter*>(restored.get())}) {
        // The sources are const and walking changes a filter, so a further copy does the walking.
        bDirHierFilter walker(*other);
        EXPECT_EQ(sorted(walk(walker).valid), (std::vector<std::string>{"t", "t/a.vdt"}));
        // The root that does not exist is skipped by the walk but kept in the list, also through
        // copying and storing.
        EXPECT_EQ(other->aRoots().entries(), 2u);
    }
}

TEST_F(bDirHierFilterTest, ListingNamesRootsAndPatterns) {
    makeDir("t");
    const bDirHierFilter filter(roots({"t"}), listOf({"text/html"}), listOf({"*.bak"}),
                                listOf({"*.htm", "*.gif"}));
    std::ostringstream out;
    out << filter;
    std::ostringstream root;
    // The expected text for the root comes from printing the file itself, so the test does not
    // depend on how a file is written out. The stream hides the fixture's own root inside this
    // test.
    root << filter.aRoots().fFileAt(0);
    // The order is that of the constructor's arguments, one item to a line: roots, types,
    // excludes, includes.
    EXPECT_EQ(out.str(), root.str() + "\ntext/html\n*.bak\n*.htm\n*.gif\n");
}
