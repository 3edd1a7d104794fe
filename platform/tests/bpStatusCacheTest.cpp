// The status cache of one piece of work: a file's status is read once while a scope is open on
// the thread, every change this system makes to files drops it, and nothing of it outlasts the
// scope. A file made behind the system's back (std::ofstream, which bypasses the file layer)
// shows whether an answer came from the cache.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "FileTestSupport.h"
#include "app/bProcess.h"
#include "files/bOfstream.h"
#include "files/bVBuffer.h"
#include "files/bcFileOperations.h"
#include "files/bpStatusCache.h"

namespace {

class bpStatusCacheTest : public filetest::ScratchDir {
  protected:
    bool exists(const std::string& relative) const { return !file(relative).aNotFound(); }
};

TEST_F(bpStatusCacheTest, ARepeatedLookupIsAnsweredFromTheCache) {
    writeFile("page.html", "12345");
    const bpStatusCache cache;
    ASSERT_TRUE(cache.aOwnsCache());
    EXPECT_FALSE(exists("missing.html"));
    EXPECT_EQ(file("page.html").aSize(), 5);
    // Changed behind the system's back: the status read first still answers.
    writeFile("missing.html", "now here");
    writeFile("page.html", "1234567890");
    EXPECT_FALSE(exists("missing.html"));
    EXPECT_EQ(file("page.html").aSize(), 5);
    // The cache holds what stat answers, a folder's type included.
    EXPECT_TRUE(folder().fIsDirectory());
    EXPECT_TRUE(bFile(folder()).fIsDirectory());
    bcFilesChanged();
    EXPECT_TRUE(exists("missing.html"));
    EXPECT_EQ(file("page.html").aSize(), 10);
}

// Each way this system changes files drops every cached status, not only the changed file's.
TEST_F(bpStatusCacheTest, EveryChangeThisSystemMakesDropsTheCache) {
    writeFile("source.txt", "bytes");
    const struct {
        const char* what;
        std::function<bool()> change;
    } cases[] = {
        {"a stream written and closed",
         [&] {
             bOfstream out;
             return out.fOpen(file("written.txt")) && out.fWrite(bString("x")) && out.fClose();
         }},
        {"an empty file made",
         [&] {
             bOfstream out;
             return out.fOpen(file("empty.txt")) && out.fClose();
         }},
        {"a copy", [&] { return bcLocalCopy(file("source.txt"), file("copy.txt")); }},
        {"a removal", [&] { return bcRemove(file("copy.txt")); }},
        {"a folder made",
         [&] {
             return bcMakeDirHier(
                 bFile(bPathType::eNative, bString(path("made")), bFile::directory), bcDirMode,
                 bString());
         }},
        {"a mode changed", [&] { return bcChmod(file("source.txt"), 0600); }},
        {"a spilling buffer's work file",
         [&] {
             bVBuffer buffer(folder(), 16);
             const std::string long_(64, 'x');
             return buffer.fAppend(long_.data(), static_cast<unsigned long>(long_.size()));
         }},
        {"a program run",
         [&] {
             bProcess process;
             return process.fExecute("true", true);
         }},
    };
    int round = 0;
    for (const auto& c : cases) {
        const std::string name = "behind" + std::to_string(round++);
        const bpStatusCache cache;
        EXPECT_FALSE(exists(name)) << c.what;
        writeFile(name, "");
        EXPECT_FALSE(exists(name)) << c.what;
        EXPECT_TRUE(c.change()) << c.what;
        EXPECT_TRUE(exists(name)) << c.what;
    }
}

TEST_F(bpStatusCacheTest, NothingIsCachedOutsideAScopeOrAfterIt) {
    EXPECT_FALSE(exists("a.txt"));
    writeFile("a.txt", "");
    EXPECT_TRUE(exists("a.txt"));
    {
        const bpStatusCache cache;
        EXPECT_FALSE(exists("b.txt"));
        writeFile("b.txt", "");
        EXPECT_FALSE(exists("b.txt"));
    }
    EXPECT_TRUE(exists("b.txt"));
    // A new scope starts empty: nothing of the last one's answers is left.
    writeFile("c.txt", "");
    const bpStatusCache next;
    EXPECT_TRUE(exists("c.txt"));
}

TEST_F(bpStatusCacheTest, ANestedScopeLeavesTheOuterOneInCharge) {
    const bpStatusCache outer;
    EXPECT_FALSE(exists("late.txt"));
    {
        const bpStatusCache inner;
        EXPECT_FALSE(inner.aOwnsCache());
    }
    writeFile("late.txt", "");
    EXPECT_FALSE(exists("late.txt"));
}

// The cache is the opening thread's: another thread reads the file system, and a change made on
// another thread drops it all the same.
TEST_F(bpStatusCacheTest, OtherThreadsReadTheFileSystemAndTheirChangesCount) {
    const bpStatusCache cache;
    EXPECT_FALSE(exists("t.txt"));
    writeFile("t.txt", "");
    bool seenThere = false;
    std::thread([&] { seenThere = exists("t.txt"); }).join();
    EXPECT_TRUE(seenThere);
    EXPECT_FALSE(exists("t.txt"));
    std::thread([] { bcFilesChanged(); }).join();
    EXPECT_TRUE(exists("t.txt"));
}

}  // namespace
