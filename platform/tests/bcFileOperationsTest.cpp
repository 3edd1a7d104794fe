// File operations on the file system: temporary names, folder hierarchies, removal, copies of
// files and trees, permissions, owners, comparison and listings.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "bInt.h"
#include "files/bSlistbFile.h"
#include "files/bcDirListing.h"
#include "files/bcFileOperations.h"
#include "files/bpFileInfo.h"

namespace fs = std::filesystem;
using filetest::text;

namespace {

class bcFileOperationsTest : public filetest::ScratchDir {
  protected:
    mode_t modeOf(const std::string& relative) const {
        struct stat st {};
        EXPECT_EQ(lstat(path(relative).c_str(), &st), 0) << relative;
        return st.st_mode & 07777;
    }
    bool exists(const std::string& relative) const {
        struct stat st {};
        return lstat(path(relative).c_str(), &st) == 0;
    }
    std::string tempName(const char* stem, const char* extension) const {
        bFile out;
        EXPECT_TRUE(bcMakeTemp(folder(), bString(stem), bString(extension), out));
        EXPECT_TRUE(out.aNotFound());
        EXPECT_EQ(text(out.aAbsPath()).rfind(root + "/", 0), 0u);
        return text(out.basename());
    }
};

// The path texts of a listing, in its order.
std::vector<std::string> texts(const bSlistbFile& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.fEntries(); ++i) {
        out.push_back(text(list.fFileAt(i).aPath()));
    }
    return out;
}

// Restores the process umask when a test ends.
class UmaskGuard {
  public:
    explicit UmaskGuard(mode_t mask) : previous_(umask(mask)) {}
    ~UmaskGuard() { umask(previous_); }

  private:
    mode_t previous_;
};

}  // namespace

TEST_F(bcFileOperationsTest, TempNamesTakeAShortStemAndTheNextCounterValue) {
    bInt& counter = bpFileInfo::TempFileCounter();
    counter = bInt(41);
    EXPECT_EQ(tempName("notes", "txt"), "note42.txt");
    EXPECT_EQ(tempName("12-abc", "mif"), "1243.mif");
    EXPECT_EQ(tempName("preview", ""), "prev44");

    // Existing names are passed over; names do not run out below a million (a document may
    // hold tens of thousands of tables, each with its work files): the counter goes on past
    // 9999 and wraps from 999999 to 0.
    writeFile("tabl45.txt", "");
    EXPECT_EQ(tempName("tables", "txt"), "tabl46.txt");
    counter = bInt(9998);
    EXPECT_EQ(tempName("macros", "txt"), "macr9999.txt");
    EXPECT_EQ(tempName("macros", "txt"), "macr10000.txt");
    counter = bInt(999998);
    EXPECT_EQ(tempName("macros", "txt"), "macr999999.txt");
    EXPECT_EQ(tempName("macros", "txt"), "macr0.txt");

    // A file value names its folder; a missing folder gives no name.
    writeFile("a.txt", "");
    bFile out;
    ASSERT_TRUE(bcMakeTemp(file("a.txt"), bString("x"), bString("ps"), out));
    EXPECT_EQ(text(out.aAbsPath()), path("x1.ps"));
    const bFile kept = out;
    EXPECT_FALSE(bcMakeTemp(file("missing", "directory"), bString("x"), bString("ps"), out));
    EXPECT_EQ(text(out.aAbsPath()), text(kept.aAbsPath()));

    // The name stays in its folder: an extension that would lead out of it is refused.
    for (const char* extension : {"txt/../../../etc/x", "/x", "a/b", "..", "x..y"}) {
        EXPECT_FALSE(bcMakeTemp(folder(), bString("x"), bString(extension), out)) << extension;
        EXPECT_EQ(text(out.aAbsPath()), text(kept.aAbsPath())) << extension;
    }
}

// The absolute form is the value a file made from the chosen name's absolute path would be, but
// without reading that name's status a second time.
TEST_F(bcFileOperationsTest, AnAbsoluteTempNameIsTheValueMadeFromItsPath) {
    bFile out;
    ASSERT_TRUE(
        bcMakeTempAbsolute(folder(), bString("report"), bString("mif"), bFile::miffile, out));
    const bFile made(bPathType::eNative, out.aAbsPath(), bFile::miffile);
    EXPECT_EQ(text(out.aPath()), text(made.aPath()));
    EXPECT_EQ(text(out.aPath()), text(out.aAbsPath()));
    EXPECT_EQ(text(out.aType()), text(made.aType()));
    EXPECT_EQ(text(out.basename()), text(made.basename()));
    EXPECT_EQ(text(out.extension()), "mif");
    EXPECT_EQ(text(out.pathname()), text(made.pathname()));
    EXPECT_TRUE(out.aNotFound());
    EXPECT_EQ(out.aMode(), made.aMode());
    EXPECT_FALSE(bcMakeTempAbsolute(file("missing", "directory"), bString("x"), bString("mif"),
                                    bFile::miffile, out));
}

TEST_F(bcFileOperationsTest, MakeDirHierCreatesEveryMissingFolder) {
    UmaskGuard mask(0);
    EXPECT_TRUE(bcMakeDirHier(file("a/b/c", "directory"), 0750, bString()));
    EXPECT_EQ(modeOf("a"), 0750u);
    EXPECT_EQ(modeOf("a/b/c"), 0750u);
    // Of a file, only its folder.
    EXPECT_TRUE(bcMakeDirHier(file("d/e.txt"), bcDirMode, bString()));
    EXPECT_TRUE(fs::is_directory(path("d")));
    EXPECT_FALSE(exists("d/e.txt"));
    EXPECT_TRUE(bcMakeDirHier(file("a/b", "directory"), bcDirMode, bString()));

    writeFile("plain", "");
    EXPECT_FALSE(bcMakeDirHier(file("plain/sub", "directory"), bcDirMode, bString()));
    EXPECT_FALSE(bcMakeDirHier(file("x/y", "directory"), bcDirMode, bString("no-such-user-here")));
}

TEST_F(bcFileOperationsTest, RemoveTakesTreesAndNeverFollowsLinks) {
    fs::create_directories(path("keep"));
    writeFile("keep/precious.txt", "x");
    fs::create_directories(path("tree/sub/deeper"));
    writeFile("tree/sub/deeper/f.txt", "x");
    writeFile("tree/ro.txt", "x");
    chmod(path("tree/ro.txt").c_str(), 0444);
    fs::create_directory_symlink(path("keep"), path("tree/sub/link"));

    EXPECT_TRUE(bcRemove(file("tree", "directory")));
    EXPECT_FALSE(exists("tree"));
    EXPECT_TRUE(exists("keep/precious.txt"));
    EXPECT_FALSE(bcRemove(file("tree", "directory")));

    writeFile("single.txt", "x");
    EXPECT_TRUE(bcRemove(file("single.txt")));
    EXPECT_FALSE(exists("single.txt"));

    fs::create_directory_symlink(path("keep"), path("link"));
    EXPECT_TRUE(bcRemove(file("link")));
    EXPECT_FALSE(exists("link"));
    EXPECT_TRUE(exists("keep/precious.txt"));
}

TEST_F(bcFileOperationsTest, LocalCopyOverwritesAndTakesTheSourceMode) {
    writeFile("from.txt", "new bytes");
    chmod(path("from.txt").c_str(), 0640);
    writeFile("to.txt", "old");
    chmod(path("to.txt").c_str(), 0444);
    ASSERT_TRUE(bcLocalCopy(file("from.txt"), file("to.txt")));
    EXPECT_EQ(readFile("to.txt"), "new bytes");
    EXPECT_EQ(modeOf("to.txt"), 0640u);

    EXPECT_TRUE(bcLocalCopy(file("from.txt"), file("from.txt")));
    EXPECT_EQ(readFile("from.txt"), "new bytes");
    EXPECT_FALSE(bcLocalCopy(file("from.txt"), file("nofolder/to.txt")));
    EXPECT_FALSE(bcLocalCopy(file("missing.txt"), file("to2.txt")));
    EXPECT_FALSE(exists("to2.txt"));
}

TEST_F(bcFileOperationsTest, CopyDirHierMakesTheDestinationAndKeepsModes) {
    UmaskGuard mask(0);
    fs::create_directories(path("src/sub/empty"));
    writeFile("src/top.txt", "top");
    writeFile("src/sub/script.sh", "#!/bin/sh\n");
    writeFile("src/sub/with space.txt", "s");
    chmod(path("src/top.txt").c_str(), 0600);
    chmod(path("src/sub/script.sh").c_str(), 0755);
    // A link back to a folder being copied is not entered.
    fs::create_directory_symlink(path("src"), path("src/sub/loop"));

    ASSERT_TRUE(bcCopyDirHier(file("src", "directory"), file("new/dest", "directory")));
    EXPECT_EQ(modeOf("new"), 0775u);
    EXPECT_EQ(modeOf("new/dest"), 0775u);
    EXPECT_EQ(modeOf("new/dest/sub"), 0775u);
    EXPECT_TRUE(fs::is_directory(path("new/dest/sub/empty")));
    EXPECT_EQ(readFile("new/dest/top.txt"), "top");
    EXPECT_EQ(modeOf("new/dest/top.txt"), 0600u);
    EXPECT_EQ(modeOf("new/dest/sub/script.sh"), 0755u);
    EXPECT_EQ(readFile("new/dest/sub/with space.txt"), "s");
    EXPECT_FALSE(exists("new/dest/sub/loop/top.txt"));

    // Onto an existing folder: files are overwritten, others stay.
    writeFile("src/top.txt", "changed");
    writeFile("new/dest/own.txt", "own");
    ASSERT_TRUE(bcCopyDirHier(file("src"), file("new/dest")));
    EXPECT_EQ(readFile("new/dest/top.txt"), "changed");
    EXPECT_EQ(readFile("new/dest/own.txt"), "own");
}

// A copy of a tree that holds what cannot be copied ends at once and writes nothing outside
// the destination: not through a link to a device or a FIFO in the source, nor through a link
// standing in the destination.
TEST_F(bcFileOperationsTest, CopyDirHierStaysInsideTheTree) {
    fs::create_directories(path("outside"));
    writeFile("outside/keep.txt", "keep");
    chmod(path("outside/keep.txt").c_str(), 0444);
    fs::create_directories(path("src"));
    writeFile("src/a.txt", "a");
    fs::create_directories(path("dest"));
    fs::create_symlink(path("outside/keep.txt"), path("dest/a.txt"));
    ASSERT_TRUE(bcCopyDirHier(file("src"), file("dest")));
    EXPECT_FALSE(fs::is_symlink(path("dest/a.txt")));
    EXPECT_EQ(readFile("dest/a.txt"), "a");

    fs::create_symlink("/dev/zero", path("src/zero"));
    ASSERT_EQ(mkfifo(path("src/fifo").c_str(), 0644), 0);
    fs::remove(path("dest/a.txt"));
    fs::create_symlink(path("outside/keep.txt"), path("dest/a.txt"));
    EXPECT_FALSE(bcCopyDirHier(file("src"), file("dest")));
    EXPECT_EQ(readFile("outside/keep.txt"), "keep");
    EXPECT_EQ(modeOf("outside/keep.txt"), 0444u);
    std::vector<std::string> outside;
    for (const auto& entry : fs::directory_iterator(path("outside"))) {
        outside.push_back(entry.path().filename());
    }
    EXPECT_EQ(outside, std::vector<std::string>{"keep.txt"});
}

TEST_F(bcFileOperationsTest, CopyDirHierRefusesWhatIsNotAFolder) {
    writeFile("plain.txt", "x");
    fs::create_directory(path("src"));
    writeFile("src/a.txt", "a");
    EXPECT_FALSE(bcCopyDirHier(file("plain.txt"), file("dest", "directory")));
    EXPECT_FALSE(bcCopyDirHier(file("missing", "directory"), file("dest", "directory")));
    EXPECT_FALSE(exists("dest"));
    EXPECT_FALSE(bcCopyDirHier(file("src"), file("plain.txt")));
    EXPECT_EQ(readFile("plain.txt"), "x");

    // A file in the way of a sub-folder fails the copies below it.
    fs::create_directory(path("src/sub"));
    writeFile("src/sub/b.txt", "b");
    fs::create_directory(path("dest"));
    writeFile("dest/sub", "in the way");
    EXPECT_FALSE(bcCopyDirHier(file("src"), file("dest")));
}

TEST_F(bcFileOperationsTest, ModesOwnersAndComparison) {
    writeFile("a.txt", "x");
    EXPECT_TRUE(bcChmod(file("a.txt"), 0604));
    EXPECT_EQ(modeOf("a.txt"), 0604u);
    EXPECT_FALSE(bcChmod(file("missing.txt"), 0604));

    const passwd* me = getpwuid(geteuid());
    ASSERT_NE(me, nullptr);
    EXPECT_TRUE(bcChown(file("a.txt"), bString(me->pw_name)));
    EXPECT_FALSE(bcChown(file("a.txt"), bString("no-such-user-here")));

    const std::string block(300, 'q');
    fs::create_directories(path("one"));
    fs::create_directories(path("two"));
    writeFile("one/f.bin", block + "A");
    writeFile("two/f.bin", block + "A");
    writeFile("two/g.bin", block + "A");
    EXPECT_TRUE(bcFilesAreEqual(file("one/f.bin"), file("two/f.bin")));
    EXPECT_FALSE(bcFilesAreEqual(file("one/f.bin"), file("two/g.bin")));
    // The stat is taken afresh: a change after the values were made counts.
    const bFile before = file("two/f.bin");
    writeFile("two/f.bin", block + "B");
    EXPECT_FALSE(bcFilesAreEqual(file("one/f.bin"), before));
    writeFile("two/f.bin", block);
    EXPECT_FALSE(bcFilesAreEqual(file("one/f.bin"), before));
    EXPECT_FALSE(bcFilesAreEqual(file("one/f.bin"), file("missing/f.bin")));
    EXPECT_FALSE(bcFilesAreEqual(file("one", "directory"), file("one", "directory")));
}

TEST_F(bcFileOperationsTest, ListingsAreRelativeOrAbsoluteAndEmptyTheListFirst) {
    fs::create_directories(path("top/sub"));
    writeFile("top/sub/inner.txt", "");
    writeFile("top/a.txt", "");

    bSlistbFile list;
    list.fConstruct(bString("/stale"));
    ASSERT_TRUE(bcGetDirRelative(file("top", "directory"), list));
    std::vector<std::string> names = texts(list);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "sub"}));

    // A sub-folder's contents come right after its own entry.
    ASSERT_TRUE(bcGetDirRecurseRelative(file("top"), list));
    names = texts(list);
    ASSERT_EQ(names.size(), 3u);
    const auto sub = std::find(names.begin(), names.end(), "sub");
    ASSERT_NE(sub, names.end());
    ASSERT_NE(sub + 1, names.end());
    EXPECT_EQ(*(sub + 1), "sub/inner.txt");
    for (std::size_t i = 0; i < list.fEntries(); ++i) {
        EXPECT_EQ(list.fFileAt(i).fIsDirectory(), names[i] == "sub");
    }

    ASSERT_TRUE(bcGetDirRecurseAbsolute(file("top"), list));
    names = texts(list);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{path("top/a.txt"), path("top/sub"),
                                               path("top/sub/inner.txt")}));

    // A file value lists its folder.
    ASSERT_TRUE(bcGetDirAbsolute(file("top/sub/inner.txt"), list));
    EXPECT_EQ(texts(list), std::vector<std::string>{path("top/sub/inner.txt")});

    ASSERT_TRUE(bcGetDirRelative(file("missing", "directory"), list));
    EXPECT_EQ(list.fEntries(), 0u);
}

// A folder met again through a second link is listed, not entered: two links a level list
// two entries a level, not twice as many as the level before.
TEST_F(bcFileOperationsTest, ChainedLinksAreEnteredOnce) {
    makeLinkChain(12);
    bSlistbFile list;
    ASSERT_TRUE(bcGetDirRecurseRelative(file("chain/0", "directory"), list));
    EXPECT_EQ(list.fEntries(), 2u * 12 + 1);
}
