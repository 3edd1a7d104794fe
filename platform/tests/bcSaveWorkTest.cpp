// Work files of saves: which ones a later save removes, and a kept copy that replaces its target
// only once it stands whole.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "FileTestSupport.h"
#include "files/bcSaveWork.h"

namespace {

namespace fs = std::filesystem;

class bcSaveWorkTest : public filetest::ScratchDir {
  protected:
    std::set<std::string> fNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    std::string fFolder() const { return root + "/"; }
};

// The id of a process that has ended and been reaped.
pid_t goneProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST_F(bcSaveWorkTest, OnlyTheWorkFilesOfProcessesThatAreGoneAreRemoved) {
    const std::string gone = std::to_string(goneProcess());
    const std::string own = std::to_string(getpid());
    const std::string removed = ".~" + gone + "-0-guide.vdt";
    const std::set<std::string> kept = {
        ".~" + gone + "-3-other.vdt",  // another target's
        ".~" + own + "-0-guide.vdt",   // this process's own
        ".~1-0-guide.vdt",             // a live process's
        ".~" + gone + "-x-guide.vdt",  // not named as a work file
        ".~" + gone + "--guide.vdt",
        ".tmp" + gone + "-0-guide.vdt",  // another mark's
        "guide.vdt",
    };
    for (const std::string& name : kept) {
        writeFile(name, "x");
    }
    writeFile(removed, "x");
    fs::create_directory(path(".~" + gone + "-1-guide.vdt"));
    bcRemoveStaleSaveWork(fFolder(), ".~", "guide.vdt");
    std::set<std::string> expected = kept;
    expected.insert(".~" + gone + "-1-guide.vdt");
    EXPECT_EQ(fNames(), expected) << "only " << removed << " goes; a folder is no work file";

    // A work name is this process's, and new each time.
    const std::string first = bcSaveWorkName(fFolder(), ".~", "guide.vdt");
    EXPECT_EQ(first.rfind(fFolder() + ".~" + own + "-", 0), 0u) << first;
    EXPECT_NE(bcSaveWorkName(fFolder(), ".~", "guide.vdt"), first);
}

TEST_F(bcSaveWorkTest, AKeptCopyReplacesItsTargetWholeAndKeepsTheMode) {
    writeFile("guide.vdt", "current");
    ASSERT_EQ(chmod(path("guide.vdt").c_str(), 0640), 0);
    writeFile("guide.bak.vdt", "previous");
    ASSERT_TRUE(bcKeepCopy(path("guide.vdt"), path("guide.bak.vdt")));
    EXPECT_EQ(readFile("guide.bak.vdt"), "current");
    struct stat info {};
    ASSERT_EQ(stat(path("guide.bak.vdt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // A save renames a new file over the project: the backup keeps the bytes it had.
    writeFile("new", "saved");
    ASSERT_EQ(rename(path("new").c_str(), path("guide.vdt").c_str()), 0);
    EXPECT_EQ(readFile("guide.bak.vdt"), "current");
    EXPECT_EQ(fNames(), (std::set<std::string>{"guide.vdt", "guide.bak.vdt"}));

    // Through a symbolic link the file it names is kept; a missing source keeps the target.
    ASSERT_EQ(symlink("guide.vdt", path("link.vdt").c_str()), 0);
    ASSERT_TRUE(bcKeepCopy(path("link.vdt"), path("link.bak.vdt")));
    ASSERT_EQ(lstat(path("link.bak.vdt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(readFile("link.bak.vdt"), "saved");
    EXPECT_FALSE(bcKeepCopy(path("missing.vdt"), path("guide.bak.vdt")));
    EXPECT_EQ(readFile("guide.bak.vdt"), "current");
    fs::create_directories(path("folder.bak.vdt/held"));
    EXPECT_FALSE(bcKeepCopy(path("guide.vdt"), path("folder.bak.vdt")));
    EXPECT_EQ(fNames(), (std::set<std::string>{"guide.vdt", "guide.bak.vdt", "link.vdt",
                                               "link.bak.vdt", "folder.bak.vdt"}));
}

// Where no link can be made (the source on another file system) the copy is written to a work
// file: a full disk, here a file-size limit, leaves the previous target whole and no work file.
TEST_F(bcSaveWorkTest, ACopyCutShortKeepsThePreviousTarget) {
    std::string other = "/dev/shm/bcsavework.XXXXXX";
    if (mkdtemp(other.data()) == nullptr) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    struct stat here {};
    struct stat there {};
    if (stat(root.c_str(), &here) != 0 || stat(other.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev) {
        fs::remove_all(other);
        GTEST_SKIP() << "/dev/shm lies on the scratch folder's file system";
    }
    const std::string source = other + "/guide.vdt";
    {
        std::ofstream out(source, std::ios::binary);
        out << std::string(4096, 'n');
    }
    writeFile("guide.bak.vdt", "previous");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(bcKeepCopy(source, path("guide.bak.vdt")) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy failed";
    EXPECT_EQ(readFile("guide.bak.vdt"), "previous");
    EXPECT_EQ(fNames(), (std::set<std::string>{"guide.bak.vdt"}));
    // Without the limit the copy goes through.
    EXPECT_TRUE(bcKeepCopy(source, path("guide.bak.vdt")));
    EXPECT_EQ(readFile("guide.bak.vdt"), std::string(4096, 'n'));
    fs::remove_all(other);
}

}  // namespace
