// The UNIX file layer: stat snapshots, names, removal, copying, directory hierarchies,
// temporary names, listings and the directory guard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "files/bChangeDir.h"
#include "files/bSlistbFile.h"
#include "files/bcFileOperations.h"
#include "files/bpFileInfo.h"

namespace fs = std::filesystem;
using filetest::text;

namespace {

class bpFileInfoTest : public filetest::ScratchDir {
  protected:
    std::vector<std::string> listed(const bFile& dir, bool absolute, bool recursive) const {
        bSlistbFile list;
        EXPECT_TRUE(bpFileInfo::fGetDir(dir, dir, list, absolute, recursive));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.entries(); ++i) {
            out.push_back(text(list.fFileAt(i).aPath()));
        }
        return out;
    }

    mode_t modeOf(const std::string& relative) const {
        struct stat st {};
        EXPECT_EQ(stat(path(relative).c_str(), &st), 0);
        return st.st_mode & 07777;
    }
};

// Checks run in a child process; each returns what went wrong.
std::string removeFromALockedFolder(const std::string& dir) {
    std::string failed;
    fs::create_directories(dir + "/r/locked");
    std::ofstream(dir + "/r/locked/f") << "x";
    chmod((dir + "/r/locked").c_str(), 0555);
    if (bpFileInfo::fRemove(bFile(bPathType::eNative, bString(dir + "/r"), bFile::directory))) {
        failed += "the removal reported success; ";
    }
    if (!fs::exists(dir + "/r/locked/f")) {
        failed += "the file in the locked folder went; ";
    }
    chmod((dir + "/r/locked").c_str(), 0755);
    return failed;
}

std::string removeAReadOnlyTwin(const std::string& dir) {
    std::string failed;
    fs::create_directories(dir + "/tree");
    std::ofstream(dir + "/outside.txt") << "keep";
    chmod((dir + "/outside.txt").c_str(), 0444);
    fs::create_hard_link(dir + "/outside.txt", dir + "/tree/twin.txt");
    if (!bpFileInfo::fRemove(bFile(bPathType::eNative, bString(dir + "/tree"), bString()))) {
        failed += "the removal failed; ";
    }
    struct stat st {};
    if (stat((dir + "/outside.txt").c_str(), &st) != 0 || (st.st_mode & 07777) != 0444) {
        failed += "the other name's mode changed; ";
    }
    return failed;
}

std::string currentDir() {
    return fs::current_path().string();
}

}  // namespace

TEST_F(bpFileInfoTest, StatSnapshot) {
    writeFile("a.txt", "0123456789");
    chmod(path("a.txt").c_str(), 0640);
    const bFile file = this->file("a.txt");
    EXPECT_FALSE(file.aNotFound());
    EXPECT_EQ(file.aSize(), 10);
    EXPECT_EQ(file.aMode() & 07777, 0640);
    EXPECT_EQ(file.aFileInfo().aUserID(), static_cast<int>(getuid()));
    struct stat st {};
    ASSERT_EQ(stat(path("a.txt").c_str(), &st), 0);
    EXPECT_EQ(file.aModTime().seconds(), static_cast<std::uint64_t>(st.st_mtime) + 2177452800u);
    EXPECT_TRUE(file.IsReadable());
    EXPECT_FALSE(file.IsExecutable());
    EXPECT_FALSE(file.userName().isNull());
    EXPECT_FALSE(file.groupName().isNull());

    const bFile missing = this->file("none");
    EXPECT_TRUE(missing.aNotFound());
    EXPECT_EQ(missing.aSize(), 0);
    EXPECT_EQ(missing.aMode(), -1);
    EXPECT_EQ(missing.aModTime().seconds(), 0u);
    EXPECT_EQ(missing.aFileInfo().aMode(), 0);

    // A value typed as a folder that names a plain file loses its type and counts as missing.
    const bFile notFolder = this->file("a.txt", "directory");
    EXPECT_TRUE(notFolder.aNotFound());
    EXPECT_TRUE(notFolder.aType().isNull());
    EXPECT_EQ(text(this->file("").aType()), "directory");
}

TEST_F(bpFileInfoTest, PathTextParts) {
    EXPECT_TRUE(bpFileInfo::fIsRelative(""));
    EXPECT_TRUE(bpFileInfo::fIsRelative("a/b"));
    EXPECT_FALSE(bpFileInfo::fIsRelative("/a"));
    EXPECT_EQ(text(bpFileInfo::fPathname("x/y.tar.gz")), "x/");
    EXPECT_EQ(text(bpFileInfo::fBasename("x/y.tar.gz")), "y.tar.gz");
    EXPECT_EQ(text(bpFileInfo::fExtension("x/y.tar.gz")), "gz");
    EXPECT_EQ(text(bpFileInfo::fExtension("a.b/README")), "");
    EXPECT_EQ(text(bpFileInfo::fPathname("x/")), "");
}

TEST_F(bpFileInfoTest, MakeDirHierCreatesOnlyWhatIsMissing) {
    fs::create_directory(path("a"));
    EXPECT_TRUE(bpFileInfo::fMakeDirHier(file("a/b/c.html"), 0775, bString()));
    EXPECT_TRUE(fs::is_directory(path("a/b")));
    EXPECT_FALSE(fs::exists(path("a/b/c.html")));
    EXPECT_TRUE(bpFileInfo::fMakeDirHier(file("a", "directory"), 0775, bString()));
    EXPECT_TRUE(bpFileInfo::fMakeDirHier(file("x/y/z", "directory"), 0700, bString()));
    EXPECT_EQ(modeOf("x/y/z"), 0700u);
    // An owner the password database does not know stops after the first directory, and the
    // hierarchy is then incomplete.
    EXPECT_FALSE(
        bpFileInfo::fMakeDirHier(file("p/q", "directory"), 0775, bString("no-such-user-h7")));
    EXPECT_TRUE(fs::is_directory(path("p")));
    EXPECT_FALSE(fs::exists(path("p/q")));
    // A plain file in the way cannot become a folder.
    writeFile("plain", "x");
    EXPECT_FALSE(bpFileInfo::fMakeDirHier(file("plain/sub", "directory"), 0775, bString()));
}

TEST_F(bpFileInfoTest, RemoveTreeWithReadOnlyFile) {
    fs::create_directories(path("t/u/v"));
    writeFile("t/u/v/ro.txt", "x");
    chmod(path("t/u/v/ro.txt").c_str(), 0444);
    writeFile("t/top.txt", "y");
    EXPECT_TRUE(bpFileInfo::fRemove(file("t")));
    EXPECT_FALSE(fs::exists(path("t")));
    EXPECT_FALSE(bpFileInfo::fRemove(file("t")));
    writeFile("single", "z");
    EXPECT_TRUE(bpFileInfo::fRemove(file("single")));
    EXPECT_FALSE(fs::exists(path("single")));
}

TEST_F(bpFileInfoTest, RemoveNeverFollowsLinks) {
    fs::create_directories(path("outside"));
    writeFile("outside/keep.txt", "keep");
    fs::create_directories(path("tree/sub"));
    fs::create_directory_symlink(path("outside"), path("tree/sub/link"));
    fs::create_symlink(path("outside/keep.txt"), path("tree/filelink"));
    EXPECT_TRUE(bpFileInfo::fRemove(file("tree")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("tree"))));
    EXPECT_EQ(readFile("outside/keep.txt"), "keep");

    // A link given directly is removed itself.
    fs::create_directory_symlink(path("outside"), path("direct"));
    EXPECT_TRUE(bpFileInfo::fRemove(file("direct")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("direct"))));
    EXPECT_TRUE(fs::exists(path("outside/keep.txt")));
}

// Run as an unprivileged user, so that the read-only folder stops the removal also when the
// tests run as root.
TEST_F(bpFileInfoTest, RemoveStopsAtFolderThatCannotGo) {
    EXPECT_EQ(filetest::runInChild(removeFromALockedFolder, filetest::eUnprivileged), "");
}

// A read-only file goes without a change of mode, which would reach the same file under its
// other names outside the tree (and a link swapped in after the check).
TEST_F(bpFileInfoTest, RemoveLeavesTheModeOfWhatItRemoves) {
    EXPECT_EQ(filetest::runInChild(removeAReadOnlyTwin, filetest::eUnprivileged), "");
}

TEST_F(bpFileInfoTest, LocalCopy) {
    writeFile("empty", "");
    EXPECT_TRUE(bpFileInfo::fLocalCopy(file("empty"), file("empty.copy")));
    EXPECT_EQ(fs::file_size(path("empty.copy")), 0u);
    // Copied again onto the existing copy, which is marked as made now.
    const timespec old[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path("empty.copy").c_str(), old, 0), 0);
    EXPECT_TRUE(bpFileInfo::fLocalCopy(file("empty"), file("empty.copy")));
    struct stat copied {};
    ASSERT_EQ(stat(path("empty.copy").c_str(), &copied), 0);
    EXPECT_GT(copied.st_mtime, 1000);

    writeFile("ten", "0123456789");
    chmod(path("ten").c_str(), 0751);
    EXPECT_TRUE(bpFileInfo::fLocalCopy(file("ten"), file("ten.copy")));
    EXPECT_EQ(readFile("ten.copy"), "0123456789");
    EXPECT_EQ(modeOf("ten.copy"), 0751u);

    // An existing read-only destination is made writable and overwritten.
    writeFile("ro", "old contents that are longer");
    chmod(path("ro").c_str(), 0444);
    EXPECT_TRUE(bpFileInfo::fLocalCopy(file("ten"), file("ro")));
    EXPECT_EQ(readFile("ro"), "0123456789");

    // Onto itself, also through a link: untouched.
    EXPECT_TRUE(bpFileInfo::fLocalCopy(file("ten"), file("ten")));
    fs::create_symlink(path("ten"), path("ten.link"));
    EXPECT_TRUE(bpFileInfo::fLocalCopy(file("ten.link"), file("ten")));
    EXPECT_EQ(readFile("ten"), "0123456789");

    EXPECT_FALSE(bpFileInfo::fLocalCopy(file("ten"), file("nodir/ten")));
    EXPECT_FALSE(fs::exists(path("nodir")));
    EXPECT_FALSE(bpFileInfo::fLocalCopy(file("missing"), file("x")));
    EXPECT_FALSE(fs::exists(path("x")));
}

// The bytes are copied whole whichever way they go: by the kernel between the files, or read and
// written where it refuses (a destination open for appending), or where the system reports no
// size for a file that has bytes (/proc), which the kernel's copy would take for empty.
TEST_F(bpFileInfoTest, CopiesAreWholeWhateverWayTheBytesGo) {
    std::string large;
    for (int i = 0; large.size() < 3 * 65536 + 777; ++i) {
        large += std::to_string(i) + (i % 9 == 0 ? "\n" : " ");
    }
    writeFile("large", large);
    EXPECT_TRUE(bpFileInfo::fLocalCopy(file("large"), file("large.copy")));
    EXPECT_EQ(readFile("large.copy"), large);

    const int in = open(path("large").c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open(path("appended").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    EXPECT_TRUE(bpFileInfo::fCopyBytes(in, out));
    close(in);
    close(out);
    EXPECT_EQ(readFile("appended"), large);

    const bFile status(bPathType::eNative, "/proc/self/status", "");
    if (status.aNotFound()) {
        GTEST_SKIP() << "no /proc";
    }
    EXPECT_TRUE(bpFileInfo::fLocalCopy(status, file("status.copy")));
    EXPECT_EQ(readFile("status.copy").rfind("Name:", 0), 0u);
}

// Only a regular file is copied: anything else is refused at once (a FIFO without a writer
// would block, a device would never end) and the destination stays whole.
TEST_F(bpFileInfoTest, CopyRefusesWhatIsNotARegularFile) {
    writeFile("dest", "whole");
    fs::create_directory(path("folder"));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", path("zero"));
    for (const char* source : {"folder", "fifo", "zero"}) {
        EXPECT_FALSE(bpFileInfo::fLocalCopy(file(source), file("dest"))) << source;
        EXPECT_EQ(readFile("dest"), "whole") << source;
        EXPECT_FALSE(bpFileInfo::fLocalCopy(file(source), file("new"))) << source;
        EXPECT_FALSE(fs::exists(path("new"))) << source;
    }
    // Nor is anything but a regular file written.
    writeFile("src", "bytes");
    EXPECT_FALSE(bpFileInfo::fLocalCopy(file("src"), file("fifo")));
    EXPECT_TRUE(fs::is_fifo(path("fifo")));
}

// A link standing where the copy goes is replaced by the file, never written through.
TEST_F(bpFileInfoTest, CopyReplacesALinkInTheDestination) {
    fs::create_directory(path("outside"));
    writeFile("outside/keep.txt", "keep");
    chmod(path("outside/keep.txt").c_str(), 0444);
    writeFile("src.txt", "new");
    chmod(path("src.txt").c_str(), 0640);
    fs::create_symlink(path("outside/keep.txt"), path("dest.txt"));
    fs::create_symlink(path("outside/none.txt"), path("dangling.txt"));
    for (const char* destination : {"dest.txt", "dangling.txt"}) {
        EXPECT_TRUE(bpFileInfo::fLocalCopy(file("src.txt"), file(destination))) << destination;
        EXPECT_FALSE(fs::is_symlink(path(destination))) << destination;
        EXPECT_EQ(readFile(destination), "new") << destination;
        EXPECT_EQ(modeOf(destination), 0640u) << destination;
    }
    EXPECT_EQ(readFile("outside/keep.txt"), "keep");
    EXPECT_EQ(modeOf("outside/keep.txt"), 0444u);
    EXPECT_FALSE(fs::exists(path("outside/none.txt")));
}

TEST_F(bpFileInfoTest, LocalCopyReportsFullDisk) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    writeFile("ten", "0123456789");
    const bFile full(bPathType::eNative, "/dev/full", "");
    EXPECT_FALSE(bpFileInfo::fLocalCopy(file("ten"), full));
}

TEST_F(bpFileInfoTest, TemporaryNames) {
    const bInt start = bpFileInfo::TempFileCounter();
    bFile first;
    bFile second;
    ASSERT_TRUE(bpFileInfo::fMakeTemp(folder(), "12-abc", "txt", first));
    ASSERT_TRUE(bpFileInfo::fMakeTemp(file("any.file"), "notes", "", second));
    const int n = (start.aValue() + 1) % bpFileInfo::kTempNames;
    EXPECT_EQ(text(first.basename()), "12" + std::to_string(n) + ".txt");
    EXPECT_EQ(text(second.basename()), "note" + std::to_string((n + 1) % bpFileInfo::kTempNames));
    EXPECT_EQ(text(second.aType()), "notes");
    EXPECT_FALSE(fs::exists(path(text(first.basename()))));
    // The chosen value holds what a value made afresh for the name holds.
    const bFile fresh(folder(), bPathType::eNative, first.aPath(), first.aType());
    EXPECT_EQ(text(first.aAbsPath()), text(fresh.aAbsPath()));
    EXPECT_EQ(text(first.extension()), "txt");
    EXPECT_TRUE(first.aNotFound() && fresh.aNotFound());
    EXPECT_EQ(first.aMode(), fresh.aMode());
    EXPECT_EQ(first.aSize(), fresh.aSize());
    EXPECT_EQ(first.aModTime(), fresh.aModTime());

    // An existing candidate is skipped; the counter wraps after 999999.
    bpFileInfo::TempFileCounter().aValue() = 999998;
    writeFile("text999999.txt", "");
    bFile third;
    ASSERT_TRUE(bpFileInfo::fMakeTemp(folder(), "text/plain", "txt", third));
    EXPECT_EQ(text(third.basename()), "text0.txt");
    EXPECT_EQ(text(third.aType()), "text");

    // A dangling symbolic link holds its name: writing to the name would follow it.
    bpFileInfo::TempFileCounter().aValue() = 40;
    fs::create_symlink(path("elsewhere"), path("link41.txt"));
    bFile fourth;
    ASSERT_TRUE(bpFileInfo::fMakeTemp(folder(), "link", "txt", fourth));
    EXPECT_EQ(text(fourth.basename()), "link42.txt");
    // A name for exclusive creation is the next one as it stands, taken or not, in a folder
    // that is there; the creation decides.
    bpFileInfo::TempFileCounter().aValue() = 40;
    bFile named;
    ASSERT_TRUE(bcNameTemp(folder(), "link", "txt", named));
    EXPECT_EQ(text(named.basename()), "link41.txt");
    EXPECT_TRUE(named.aNotFound());

    bFile none;
    EXPECT_FALSE(bcNameTemp(file("nodir/", "directory"), "x", "", none));
    EXPECT_FALSE(bpFileInfo::fMakeTemp(file("nodir/", "directory"), "x", "", none));
    // A folder value made before its folder answers as the folder stands now.
    const bFile early = file("later/", "directory");
    fs::create_directory(path("later"));
    bFile fifth;
    EXPECT_TRUE(bpFileInfo::fMakeTemp(early, "x", "", fifth));
    EXPECT_EQ(text(fifth.aAbsPath()).rfind(path("later/x"), 0), 0u);
    fs::remove(path("later"));
    EXPECT_FALSE(bpFileInfo::fMakeTemp(early, "x", "", none));
    // A name the system refuses (longer than a file name may be) gives no name at once: every
    // other name would be refused alike, and a million of them would be tried.
    EXPECT_FALSE(bpFileInfo::fMakeTemp(folder(), "x", bString(std::string(300, 'e')), none));
}

TEST_F(bpFileInfoTest, ListingOrderAndCycles) {
    fs::create_directories(path("d/sub"));
    writeFile("d/a", "");
    writeFile("d/sub/b", "");
    fs::create_directory_symlink(path("d"), path("d/sub/up"));
    fs::create_symlink(path("d/gone"), path("d/dangling"));
    const bFile dir = file("d");

    std::vector<std::string> flat = listed(dir, false, false);
    std::sort(flat.begin(), flat.end());
    EXPECT_EQ(flat, (std::vector<std::string>{"a", "sub"}));

    // Each folder's entries follow right after it; the link back to "d" is listed, not entered.
    const std::vector<std::string> deep = listed(dir, false, true);
    ASSERT_EQ(deep.size(), 4u);
    const auto sub = std::find(deep.begin(), deep.end(), "sub");
    ASSERT_NE(sub, deep.end());
    std::vector<std::string> below(sub + 1, sub + 3);
    std::sort(below.begin(), below.end());
    EXPECT_EQ(below, (std::vector<std::string>{"sub/b", "sub/up"}));

    const std::vector<std::string> absolute = listed(dir, true, false);
    for (const std::string& entry : absolute) {
        EXPECT_EQ(entry.rfind(path("d/"), 0), 0u) << entry;
    }
    EXPECT_TRUE(listed(file("d/a"), false, false).empty());
    EXPECT_TRUE(listed(file("missing"), false, true).empty());
}

TEST_F(bpFileInfoTest, ChangeDirGuard) {
    const std::string before = currentDir();
    {
        const bChangeDir missing(file("missing", "directory"));
        EXPECT_TRUE(missing.fail());
        EXPECT_EQ(currentDir(), before);
    }
    fs::create_directories(path("in/deeper"));
    writeFile("in/f.txt", "");
    {
        const bChangeDir guard(file("in/f.txt"));
        EXPECT_FALSE(guard.fail());
        EXPECT_EQ(currentDir(), fs::canonical(path("in")).string());
        {
            const bChangeDir inner(file("in/deeper"));
            EXPECT_EQ(currentDir(), fs::canonical(path("in/deeper")).string());
        }
        EXPECT_EQ(currentDir(), fs::canonical(path("in")).string());
    }
    EXPECT_EQ(currentDir(), before);
    bFile here;
    bpFileInfo::fGetCurrentDir(here);
    EXPECT_EQ(text(here.aAbsPath()), before);
    EXPECT_EQ(text(here.aType()), "directory");
}
