// The option store: registered defaults, the store file's place, format, locking and
// replacement, damaged files, and the mutex sets beside the store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bpAppUtility.h"
#include "bClassIds.h"
#include "bSlist.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bFile.h"

namespace {

// Default records, ended by the null name. Names may repeat and one class id is unknown on
// purpose: of the eight named records six become options, as the second "count" and "unknown" are
// dropped.
const bpOption table[] = {
    {"langpref", "en", bClassId::bString},
    {"count", "7", bClassId::bInt},
    {"projects", "$ZUVEZIZUDEZ/projects/", bClassId::bFile},
    {"template", "$ZUVEZIZUDEZ/templates/web", bClassId::bFile},
    {"docs", "docs/readme.txt", bClassId::bFile},
    {"recent", "a\n\nb\n", bClassId::bSlist},
    {"count", "99", bClassId::bInt},
    {"unknown", "x", 0x7777},
    {nullptr, nullptr, 0},
};

// A file that cannot be opened gives an empty string, the same as an empty file, so callers first
// make sure that the file was written.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs `body` in a child process and gives its exit status, or -1 when it has not ended within
// the time allowed (it is then killed): a store that hangs the program must not hang the tests.
int exitStatusWithin(std::chrono::seconds allowed, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // _exit ends the child without running the exit handlers and static destructors it
        // inherited from the test program.
        _exit(body());
    }
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop polls every 20 ms
    // until the deadline.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // The killed child still has to be waited for, or it would remain as a zombie.
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal also gives -1, so a crash cannot pass for an exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Points the option store at a fresh home folder for each test. The home override and the
// environment variable belong to the whole process, so TearDown has to undo both before the next
// test.
class bAppOptionsTest : public testing::Test {
  protected:
    void SetUp() override {
        bpEnableRuntimeObjects();
        char pattern[] = "/tmp/h9home.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        root_ = home_ + "/root";
        mkdir(root_.c_str(), 0755);
        // Set before a test builds its bApp, because some default file paths in the table start
        // with this variable.
        setenv("ZUVEZIZUDEZ", root_.c_str(), 1);
        bApp::sfSetHomeOverride(bString(home_));
        // The store path for family "Fam", product "Prod", release "7.0" and options name
        // "bpagerc". An application object built with other names keeps its store elsewhere.
        store_ = home_ + "/.Brenvik/FamProd/7.0/bpagerc";
    }
    void TearDown() override {
        bApp::sfSetHomeOverride("");
        unsetenv("ZUVEZIZUDEZ");
        std::system(("rm -rf " + home_).c_str());
    }

    // The starting value "unset" comes back when the lookup leaves the object alone, so a missing
    // option can be told from a stored one. intOption does the same with -1.
    bString option(const bApp& app, const char* name) {
        bString value("unset");
        app.fGetOption(name, value);
        return value;
    }
    int intOption(const bApp& app, const char* name) {
        bInt value(-1);
        app.fGetOption(name, value);
        return value.aValue();
    }

    std::string home_;
    std::string root_;
    std::string store_;
};

}  // namespace

TEST_F(bAppOptionsTest, DefaultsComeFromTheTable) {
    bApp app("Fam", "Prod", "7.0", "bpagerc", table);
    EXPECT_TRUE(app.aOptionStoreOn());
    EXPECT_EQ(option(app, "langpref"), bString("en"));
    // Two records of one name in one table: the first counts.
    EXPECT_EQ(intOption(app, "count"), 7);
    bFile projects;
    ASSERT_TRUE(app.fGetOption("projects", projects));
    // The trailing slash of the default marks a directory and is not part of the absolute path;
    // "template" has none and is therefore not a directory.
    EXPECT_EQ(projects.aAbsPath(), bString(root_ + "/projects"));
    EXPECT_TRUE(projects.fIsDirectory());
    bFile web;
    ASSERT_TRUE(app.fGetOption("template", web));
    EXPECT_EQ(web.aAbsPath(), bString(root_ + "/templates/web"));
    EXPECT_FALSE(web.fIsDirectory());
    bFile docs;
    ASSERT_TRUE(app.fGetOption("docs", docs));
    // The default is a relative path without the variable, and it still resolves below the root
    // folder.
    EXPECT_EQ(docs.aAbsPath(), bString(root_ + "/docs/readme.txt"));
    bSlist recent;
    ASSERT_TRUE(app.fGetOption("recent", recent));
    // The text "a\n\nb\n" gives two items, as its empty line adds none.
    EXPECT_EQ(recent.fEntries(), 2u);
    EXPECT_EQ(app.aOptions().fEntries(), 6u);
    // A value of another class, or an unregistered name, leaves the caller's object alone.
    bInt wrong(5);
    EXPECT_FALSE(app.fGetOption("langpref", wrong));
    EXPECT_EQ(wrong.aValue(), 5);
    EXPECT_EQ(option(app, "nothing"), bString("unset"));
}

TEST_F(bAppOptionsTest, SavesUnderTheHomeFolderAndASecondObjectReadsItBack) {
    const bpOption small[] = {{"count", "7", bClassId::bInt}, {nullptr, nullptr, 0}};
    {
        bApp app("Fam", "Prod", "7.0", "bpagerc", small);
        EXPECT_EQ(app.aOptionsDir(), bString(home_ + "/.Brenvik/FamProd/7.0"));
        EXPECT_FALSE(app.fLoadOptions());  // no store yet
        // The value differs from the default 7, so reading back 9 proves that it came from the
        // store.
        app.fSetOption("count", bInt(9));
        ASSERT_TRUE(app.fSaveOptions());
    }
    struct stat info {};
    ASSERT_EQ(stat(store_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    // Comparing every byte pins the stored format; a change to how strings, numbers or collections
    // are written shows here.
    EXPECT_EQ(contents(store_),
              ":263\n\\[16\n\"brenvik-b-app-94\"\\]"
              ":512\n\\[1\n:32776\n\\[:263\n\\[5\n\"count\"\\]:259\n\\[9\n\\]\\]\\]");
    bApp second("Fam", "Prod", "7.0", "bpagerc", small);
    // Checked before the explicit load: the constructor has read the store already.
    EXPECT_EQ(intOption(second, "count"), 9);
    EXPECT_TRUE(second.fLoadOptions());
}

TEST_F(bAppOptionsTest, StoredValuesReplaceDefaultsOfTheSameClassOnly) {
    {
        bApp app("Fam", "Prod", "7.0", "bpagerc", table);
        app.fSetOption("langpref", bInt(3));  // a class the next program does not expect
        app.fSetOption("count", bInt(12));
        // A name the later table does not register. It is dropped on reading, so the next save no
        // longer writes it.
        app.fSetOption("extra", bString("kept once"));
        app.fSetOption("projects", bFile(bPathType::eUNIX, "/srv/projects/", bFile::directory));
        ASSERT_TRUE(app.fSaveOptions());
    }
    // Three cases meet the store: "langpref" now expects another class than the stored number and
    // falls back to "fr", "count" takes the stored 12 over its default 1, and "projects" has no
    // default at all but takes the stored folder.
    const bpOption later[] = {{"langpref", "fr", bClassId::bString},
                              {"count", "1", bClassId::bInt},
                              {"projects", nullptr, bClassId::bFile},
                              {nullptr, nullptr, 0}};
    bApp app("Fam", "Prod", "7.0", "bpagerc", later);
    EXPECT_EQ(option(app, "langpref"), bString("fr"));
    EXPECT_EQ(intOption(app, "count"), 12);
    bFile projects;
    app.fGetOption("projects", projects);
    EXPECT_EQ(projects.aAbsPath(), bString("/srv/projects"));
    EXPECT_FALSE(app.aOptions().fContains(bString("extra")));
    ASSERT_TRUE(app.fSaveOptions());
    EXPECT_EQ(contents(store_).find("kept once"), std::string::npos);

    // Registering a name again resets it to the new default.
    const bpOption again[] = {{"count", "2", bClassId::bInt}, {nullptr, nullptr, 0}};
    // The count stood at 12 from the store before this call.
    app.fAddValidOptions(again);
    EXPECT_EQ(intOption(app, "count"), 2);
    // An array of tables, ended by a null pointer. Across tables the last record of a name counts,
    // so "count" is 2 and not 1, whereas within one table the first one does.
    const bpOption* tables[] = {later, again, nullptr};
    // No file of this name exists, so stored values cannot influence the result.
    bApp both("Fam", "Prod", "7.0", "nostore", tables);
    EXPECT_EQ(intOption(both, "count"), 2);
}

TEST_F(bAppOptionsTest, ADamagedStoreLeavesTheDefaults) {
    {
        bApp app("Fam", "Prod", "7.0", "bpagerc", table);
        // Both values differ from the defaults, so a store that was taken in only partly would
        // show below.
        app.fSetOption("count", bInt(12));
        app.fSetOption("langpref", bString("de"));
        ASSERT_TRUE(app.fSaveOptions());
    }
    const std::string whole = contents(store_);
    // The first 30 bytes are the leading string record seen in the save test: 5 for its class
    // line, 5 for the bracket and length line, 18 for the quoted text and 2 for the closing
    // bracket. The last four cases keep that record whole and damage what follows, for instance
    // with a string where the collection belongs or with a huge number in its first line.
    const std::string damaged[] = {
        whole.substr(0, whole.size() / 2),
        whole.substr(0, whole.size() - 3),
        whole.substr(0, 30),
        "garbage that is no object stream",
        "",
        whole.substr(0, 30) + ":263\n\\[4\n\"text\"\\]",
        whole.substr(0, 30) + ":512\n\\[999999999\n",
        whole.substr(0, 30) + "@7",
        whole.substr(0, 30) + ":4660\n\\[\\]",
    };
    for (const std::string& bytes : damaged) {
        std::ofstream(store_, std::ios::binary | std::ios::trunc) << bytes;
        // A new object for each case, since its constructor reads the store and has to fall back
        // to the defaults by itself.
        bApp app("Fam", "Prod", "7.0", "bpagerc", table);
        EXPECT_FALSE(app.fLoadOptions());
        EXPECT_EQ(intOption(app, "count"), 7);
        EXPECT_EQ(option(app, "langpref"), bString("en"));
    }
}

TEST_F(bAppOptionsTest, WithoutAnOptionsNameNothingIsReadOrWritten) {
    bApp app("Fam", "Prod", "7.0", "", table);
    EXPECT_FALSE(app.aOptionStoreOn());
    // Loading and saving report success although they do nothing, so only aOptionStoreOn tells
    // that there is no store.
    EXPECT_TRUE(app.fLoadOptions());
    EXPECT_TRUE(app.fSaveOptions());
    struct stat info {};
    EXPECT_NE(stat((home_ + "/.Brenvik").c_str(), &info), 0);
}

TEST_F(bAppOptionsTest, AHomeOfRootOrAMissingHomeUsesTheSharedFolder) {
    bApp app("Fam", "Prod", "7.0");
    bString dir;
    // The root folder, something that is not a directory, and a path that does not exist.
    for (const char* home : {"/", "/dev/null", "/no/such/home"}) {
        bApp::sfSetHomeOverride(home);
        // The object was built under the scratch home; this call makes it work out its folder
        // again from the new override.
        app.fChangeUser("");
        EXPECT_EQ(app.aOptionsDir(), bString("/etc/brenvik/.Brenvik/FamProd/7.0")) << home;
    }
    // Computes the folder for names other than the object's own, joining family and product into
    // one folder name. The missing home set last in the loop is still in force.
    app.fCalcOptionsName("Other", "Tool", "5.1", "x", dir);
    EXPECT_EQ(dir, bString("/etc/brenvik/.Brenvik/OtherTool/5.1"));
}

TEST_F(bAppOptionsTest, AnotherProgramsStoreIsReadWithoutLocking) {
    {
        bApp other("Fam", "Other", "7.0", "resfile", table);
        // Differs from the default "en", so the value read below can only come from the saved
        // file.
        other.fSetOption("langpref", bString("ja"));
        ASSERT_TRUE(other.fSaveOptions());
    }
    bApp app("Fam", "Prod", "7.0", "bpagerc", table);
    bString value;
    EXPECT_TRUE(app.fGetAppOption("Fam", "Other", "7.0", "resfile", "langpref", value));
    EXPECT_EQ(value, bString("ja"));
    bHash stored;
    // A program that has saved nothing has no store to read, which is reported as a failure.
    EXPECT_FALSE(app.fGetAppPrefs("Fam", "Missing", "7.0", "resfile", stored));
}

TEST_F(bAppOptionsTest, MutexSetsRefuseNamesHeldAlready) {
    bApp app("Fam", "Prod", "7.0", "bpagerc", table);
    bSetbString ab;
    ab.fInsert(bString("a"));
    ab.fInsert(bString("b"));
    bSetbString bc;
    bc.fInsert(bString("b"));
    bc.fInsert(bString("c"));
    ASSERT_TRUE(app.fSetMutexes(ab));
    const std::string file = home_ + "/.Brenvik/FamProd/7.0/mutex-bpagerc";
    const std::string before = contents(file);
    // The sets share "b", so the whole request is refused: "c" is not taken either, and the file
    // keeps its bytes.
    EXPECT_FALSE(app.fSetMutexes(bc));
    EXPECT_EQ(contents(file), before);
    bSetbString held;
    // The count of 2 after the query shows that the set is replaced and not added to.
    held.fInsert(bString("stale"));
    ASSERT_TRUE(app.fQueryMutexes(held));
    EXPECT_EQ(held.fEntries(), 2u);
    EXPECT_TRUE(held.fContains(bString("a")));
    bSetbString a;
    a.fInsert(bString("a"));
    ASSERT_TRUE(app.fClearMutexes(a));
    ASSERT_TRUE(app.fQueryMutexes(held));
    EXPECT_EQ(held.fEntries(), 1u);
    EXPECT_TRUE(held.fContains(bString("b")));
    // The object's own record of what it holds has to shrink together with the file.
    EXPECT_EQ(app.aHeldMutexes().fEntries(), 1u);
}

TEST_F(bAppOptionsTest, ALockTakenWhileTheFileIsReplacedHoldsTheNewFile) {
    bApp app("Fam", "Prod", "7.0", "bpagerc", table);
    // Creates the store file, so that there is something to lock.
    ASSERT_TRUE(app.fSaveOptions());
    bInt writer;
    ASSERT_TRUE(bpAppUtility::fUnixReadAndWriteLock("bpagerc", writer));
    bInt reader(-1);
    bool locked = false;
    std::thread waiting([&] { locked = bpAppUtility::fUnixReadOnlyLock("bpagerc", reader); });
    // The reader now waits on the old file; the save replaces it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(bpAppUtility::fSaveToRegistry(app.aOptionsDir(), "bpagerc", app.aOptions()));
    ASSERT_TRUE(bpAppUtility::fUnixUnlock("bpagerc", writer));
    // The thread writes `locked` and `reader`, so neither may be read before the join.
    waiting.join();
    ASSERT_TRUE(locked);
    struct stat held {};
    struct stat current {};
    ASSERT_EQ(fstat(reader.aValue(), &held), 0);
    ASSERT_EQ(stat(store_.c_str(), &current), 0);
    // Equal inodes mean that the lock is on the file now found at the path. A lock on the replaced
    // file would shut out nobody who opens the store by name.
    EXPECT_EQ(held.st_ino, current.st_ino);
    EXPECT_TRUE(bpAppUtility::fUnixUnlock("bpagerc", reader));
}

TEST_F(bAppOptionsTest, AFailedSaveLeavesTheOldFileWhole) {
    bApp app("Fam", "Prod", "7.0", "bpagerc", table);
    ASSERT_TRUE(app.fSaveOptions());
    const std::string before = contents(store_);
    // Long enough to push the new file past the 100 bytes allowed below.
    app.fSetOption("langpref", bString(std::string(4096, 'x')));
    // A file size limit makes the new file's write fail, as a full disk would.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // With the signal ignored, a write beyond the limit returns an error; by default the signal
    // would end the test program.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, as a process without privileges could not raise the hard one
    // again.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved_ok = app.fSaveOptions();
    // Restored before any check, because the limit also applies to files the test program itself
    // writes; the outcome waits in a variable until then.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(contents(store_), before);
    // No temporary file stays behind.
    EXPECT_EQ(std::system(("test $(ls -A " + home_ + "/.Brenvik/FamProd/7.0 | wc -l) = 1").c_str()),
              0);
}

// A save killed part way (by the signal of a file-size limit) leaves its work file beside the
// store; the next save removes it.
TEST_F(bAppOptionsTest, TheNextSaveRemovesTheWorkFileOfAKilledOne) {
    bApp app("Fam", "Prod", "7.0", "bpagerc", table);
    ASSERT_TRUE(app.fSaveOptions());
    const std::string before = contents(store_);
    // Set before the fork, so that the child's interrupted save and the parent's later one both
    // write the long value.
    app.fSetOption("langpref", bString(std::string(4096, 'x')));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A child inherits ignored signals, and another test in this process ignores this one; the
        // default action is needed for the kill.
        std::signal(SIGXFSZ, SIG_DFL);
        // The default action of this signal also dumps core, and a zero limit keeps a core file
        // from being left behind.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        // Applies to the child alone, so the parent has nothing to restore.
        const rlimit small{100, 100};
        setrlimit(RLIMIT_FSIZE, &small);
        app.fSaveOptions();
        // Reached only when the save was not killed, which the signal check in the parent then
        // reports.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was killed";
    EXPECT_EQ(contents(store_), before);
    const std::string folder = home_ + "/.Brenvik/FamProd/7.0";
    const std::string count = "test $(ls -A " + folder + " | wc -l) = ";
    // Two names in the folder: the store and the work file.
    EXPECT_EQ(std::system((count + "2").c_str()), 0) << "the killed save's work file is left";
    ASSERT_TRUE(app.fSaveOptions());
    EXPECT_EQ(std::system((count + "1").c_str()), 0);
    EXPECT_NE(contents(store_), before);
}

// What stands at the store's path and is not a regular file counts as no store: the program
// starts with its defaults at once (a FIFO would otherwise block the read for ever), nothing is
// created where a link points, and a save puts a regular file in its place.
TEST_F(bAppOptionsTest, AnythingButARegularFileAtTheStorePathIsNoStore) {
    const std::string folder = home_ + "/.Brenvik/FamProd/7.0";
    const std::string elsewhere = home_ + "/elsewhere";
    // Made by hand, as no save has created this program's folder yet and the cases need a place to
    // put their objects.
    ASSERT_EQ(std::system(("mkdir -p " + folder + " " + elsewhere).c_str()), 0);
    // A valid store of another program, for the link that points at a regular file.
    {
        bApp other("Fam", "Other", "7.0", "bpagerc", table);
        // A reader that followed the link would see 31 where the default 7 is expected.
        other.fSetOption("count", bInt(31));
        ASSERT_TRUE(other.fSaveOptions());
    }
    const std::string otherStore = home_ + "/.Brenvik/FamOther/7.0/bpagerc";
    const std::string otherBytes = contents(otherStore);
    struct Case {
        const char* what;
        std::function<bool()> make;
    };
    const Case cases[] = {
        {"a FIFO", [&] { return mkfifo(store_.c_str(), 0644) == 0; }},
        {"a dangling link",
         [&] { return symlink((elsewhere + "/target").c_str(), store_.c_str()) == 0; }},
        {"a link to a store", [&] { return symlink(otherStore.c_str(), store_.c_str()) == 0; }},
    };
    for (const Case& c : cases) {
        // Removes the regular file that the previous case's save left. In the first round nothing
        // is there, and the result is ignored.
        unlink(store_.c_str());
        ASSERT_TRUE(c.make()) << c.what;
        // Opening a FIFO can block for ever, so the program's part runs in a child with a time
        // limit. Status 1 means that a store was read, 2 that a mutex set was found although none
        // exists, 3 that the save failed, and -1 that the child hung or was killed.
        const int status = exitStatusWithin(std::chrono::seconds(10), [] {
            bApp app("Fam", "Prod", "7.0", "bpagerc", table);
            bInt count;
            app.fGetOption("count", count);
            if (app.fLoadOptions() || count.aValue() != 7) {
                return 1;
            }
            bSetbString held;
            if (app.fQueryMutexes(held)) {
                return 2;
            }
            app.fSetOption("count", bInt(8));
            return app.fSaveOptions() ? 0 : 3;
        });
        EXPECT_EQ(status, 0) << c.what;
        struct stat info {};
        // lstat looks at the object itself; stat would follow a link that was left in place and
        // report its target.
        ASSERT_EQ(lstat(store_.c_str(), &info), 0) << c.what;
        // Reading anything else again in this process could block it.
        ASSERT_TRUE(S_ISREG(info.st_mode)) << c.what;
        EXPECT_EQ(info.st_mode & 07777, 0644u) << c.what;
        bApp reread("Fam", "Prod", "7.0", "bpagerc", table);
        // The value saved by the child, read from the file that took the special one's place.
        EXPECT_EQ(intOption(reread, "count"), 8) << c.what;
        // Nothing was written where a link pointed.
        EXPECT_NE(lstat((elsewhere + "/target").c_str(), &info), 0) << c.what;
        EXPECT_EQ(contents(otherStore), otherBytes) << c.what;
    }
    // The mutex-set file beside the store follows the same rule.
    const std::string mutexFile = folder + "/mutex-bpagerc";
    // Setting mutexes both reads and replaces this file, so a FIFO here would hang the child if it
    // were opened like a regular file.
    ASSERT_EQ(mkfifo(mutexFile.c_str(), 0644), 0);
    const int status = exitStatusWithin(std::chrono::seconds(10), [] {
        bApp app("Fam", "Prod", "7.0", "bpagerc", table);
        bSetbString names;
        names.fInsert(bString("a"));
        return app.fSetMutexes(names) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    struct stat info {};
    ASSERT_EQ(lstat(mutexFile.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}
