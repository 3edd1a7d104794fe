// Spilling buffers: memory up to the block's size, then the work file; consumption in pieces.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "files/bVBuffer.h"
#include "files/bpFileInfo.h"

namespace {

class bVBufferTest : public filetest::ScratchDir {
  protected:
    static std::string pattern(std::size_t n, std::size_t offset = 0) {
        std::string out(n, '\0');
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = static_cast<char>('a' + (i + offset) % 26);
        }
        return out;
    }

    bool exists(const std::string& relative) const {
        struct stat st {};
        return lstat(path(relative).c_str(), &st) == 0;
    }
};

struct Pieces {
    std::vector<std::string> pieces;
    int stopAfter = -1;

    static bool collect(const void* context, const char* bytes, const int length) {
        auto* self = const_cast<Pieces*>(static_cast<const Pieces*>(context));
        self->pieces.emplace_back(bytes, static_cast<std::size_t>(length));
        return self->stopAfter < 0 || static_cast<int>(self->pieces.size()) < self->stopAfter;
    }

    std::vector<std::size_t> sizes() const {
        std::vector<std::size_t> out;
        for (const std::string& piece : pieces) {
            out.push_back(piece.size());
        }
        return out;
    }
    std::string joined() const {
        std::string out;
        for (const std::string& piece : pieces) {
            out += piece;
        }
        return out;
    }
};

Pieces consume(const bVBuffer& buffer, bool expected = true) {
    Pieces pieces;
    EXPECT_EQ(buffer.fSegment(Pieces::collect, &pieces), expected);
    return pieces;
}

// The content; with `whole` false, the content of a buffer that lost bytes, which its
// consumption reports.
std::string content(const bVBuffer& buffer, bool whole = true) {
    bString out;
    EXPECT_EQ(buffer.fAppendTo(out), whole);
    return filetest::text(out);
}

}  // namespace

TEST_F(bVBufferTest, HoldsOneByteLessThanItsBlockInMemory) {
    bVBuffer buffer(folder(), 0);
    ASSERT_FALSE(buffer.aFailed());
    // "text", the running number the name took, ".txt".
    const std::string spill = filetest::text(buffer.aTempFile().basename());
    EXPECT_EQ(spill, "text" + std::to_string(bpFileInfo::TempFileCounter().aValue()) + ".txt");

    const std::string bytes = pattern(4096);
    EXPECT_TRUE(buffer.fAppend(bytes.data(), 4095));
    EXPECT_FALSE(exists(spill));
    EXPECT_EQ(consume(buffer).sizes(), std::vector<std::size_t>{4095});

    EXPECT_TRUE(buffer.fAppend(bytes.data() + 4095, 1));
    EXPECT_EQ(buffer.aTotal(), 4096u);
    EXPECT_EQ(readFile(spill), bytes);
    struct stat st {};
    ASSERT_EQ(lstat(path(spill).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(consume(buffer).joined(), bytes);
}

TEST_F(bVBufferTest, ContentThatGrowsInSmallStepsStaysWholeUpToTheSameSpill) {
    // The memory grows with the content: appends of a few bytes each cross every step of its
    // growth and still spill exactly where a buffer with its whole block would.
    bVBuffer buffer(folder(), 0);
    ASSERT_FALSE(buffer.aFailed());
    const std::string spill = filetest::text(buffer.aTempFile().basename());
    const std::string bytes = pattern(4101);
    std::size_t at = 0;
    for (const std::size_t step : {1u, 7u, 300u, 211u, 1u, 1000u}) {
        ASSERT_TRUE(buffer.fAppend(bytes.data() + at, step));
        at += step;
    }
    ASSERT_TRUE(buffer.fAppend(bytes.data() + at, 4095 - at));
    EXPECT_FALSE(exists(spill));
    EXPECT_EQ(consume(buffer).joined(), bytes.substr(0, 4095));
    ASSERT_TRUE(buffer.fAppend(bytes.data() + 4095, 6));
    EXPECT_EQ(readFile(spill), bytes);
    EXPECT_EQ(consume(buffer).sizes(), (std::vector<std::size_t>{4096, 5}));
}

TEST_F(bVBufferTest, LargeAppendIsHandedOverInPiecesOfTheBlock) {
    std::string spill;
    const std::string bytes = pattern(10000);
    {
        bVBuffer buffer(folder(), 0);
        ASSERT_FALSE(buffer.aFailed());
        EXPECT_TRUE(buffer.fAppend(bytes.data(), bytes.size()));
        spill = filetest::text(buffer.aTempFile().basename());
        EXPECT_EQ(readFile(spill), bytes);
        const Pieces pieces = consume(buffer);
        EXPECT_EQ(pieces.sizes(), (std::vector<std::size_t>{4096, 4096, 1808}));
        EXPECT_EQ(pieces.joined(), bytes);
        // Consuming changes nothing: a second time gives the same.
        EXPECT_EQ(consume(buffer).joined(), bytes);
    }
    EXPECT_FALSE(exists(spill));
}

TEST_F(bVBufferTest, AppendsAfterConsumingFollowTheContent) {
    bVBuffer buffer(folder(), 16);
    const std::string first = pattern(40);
    ASSERT_TRUE(buffer.fAppend(first.data(), first.size()));
    EXPECT_EQ(consume(buffer).joined(), first);
    ASSERT_TRUE(buffer.fAppend(bString("tail")));
    ASSERT_TRUE(buffer.fAppendLine(bString("line")));
    EXPECT_EQ(buffer.aTotal(), 49u);
    const Pieces pieces = consume(buffer);
    EXPECT_EQ(pieces.joined(), first + "tailline\n");
    EXPECT_EQ(pieces.sizes(), (std::vector<std::size_t>{16, 16, 16, 1}));
}

TEST_F(bVBufferTest, ClearReturnsToMemory) {
    bVBuffer buffer(folder(), 0);
    const std::string bytes = pattern(5000);
    ASSERT_TRUE(buffer.fAppend(bytes.data(), bytes.size()));
    const std::string spill = filetest::text(buffer.aTempFile().basename());
    buffer.fClear();
    EXPECT_EQ(buffer.aTotal(), 0u);
    EXPECT_EQ(consume(buffer).sizes(), std::vector<std::size_t>{0});
    ASSERT_TRUE(buffer.fAppend("xyz", 3));
    const Pieces pieces = consume(buffer);
    EXPECT_EQ(pieces.pieces, std::vector<std::string>{"xyz"});

    // Spilling again reuses the work file from its start.
    ASSERT_TRUE(buffer.fAppend(bytes.data(), bytes.size()));
    EXPECT_EQ(filetest::text(buffer.aTempFile().basename()), spill);
    EXPECT_EQ(content(buffer), "xyz" + bytes);
}

TEST_F(bVBufferTest, CallbackThatStopsEndsTheConsumption) {
    bVBuffer buffer(folder(), 0);
    const std::string bytes = pattern(10000);
    ASSERT_TRUE(buffer.fAppend(bytes.data(), bytes.size()));
    Pieces pieces;
    pieces.stopAfter = 1;
    EXPECT_FALSE(buffer.fSegment(Pieces::collect, &pieces));
    EXPECT_EQ(pieces.sizes(), std::vector<std::size_t>{4096});
    EXPECT_EQ(content(buffer), bytes);

    bVBuffer small(folder(), 0);
    ASSERT_TRUE(small.fAppend("ab", 2));
    Pieces once;
    once.stopAfter = 1;
    EXPECT_FALSE(small.fSegment(Pieces::collect, &once));
}

TEST_F(bVBufferTest, AppendingOtherBuffers) {
    bVBuffer spilled(folder(), 0);
    bVBuffer inMemory(folder(), 0);
    const std::string big = pattern(9000);
    ASSERT_TRUE(spilled.fAppend(big.data(), big.size()));
    ASSERT_TRUE(inMemory.fAppend(bString("memory")));

    bVBuffer target(folder(), 100);
    EXPECT_TRUE(target.fAppend(inMemory));
    EXPECT_TRUE(target.fAppend(spilled));
    EXPECT_TRUE(target.fAppend(spilled, 5000));
    EXPECT_TRUE(target.fAppend(inMemory, 3));
    EXPECT_EQ(content(target), "memory" + big + big.substr(0, 5000) + "mem");
    // The source's total is whole again.
    EXPECT_EQ(spilled.aTotal(), 9000u);
    EXPECT_EQ(content(spilled), big);

    EXPECT_FALSE(target.fAppend(inMemory, 7));
    EXPECT_FALSE(target.fAppend(inMemory, 0));
    // Appending a buffer to itself would read back what it writes.
    EXPECT_FALSE(target.fAppend(target));
    EXPECT_FALSE(target.fAppend(target, 1));
    EXPECT_EQ(target.aTotal(), 6u + 9000u + 5000u + 3u);

    std::ostringstream out;
    out << inMemory << spilled;
    EXPECT_EQ(out.str(), "memory" + big);
}

TEST_F(bVBufferTest, SpillTakesTheNextNameWhenOneExists) {
    bVBuffer buffer(folder(), 8);
    const std::string chosen = filetest::text(buffer.aTempFile().basename());
    // Another program takes the chosen name, as a link to a file it wants overwritten.
    writeFile("victim", "keep");
    ASSERT_EQ(symlink(path("victim").c_str(), path(chosen).c_str()), 0);

    const std::string bytes = pattern(20);
    ASSERT_TRUE(buffer.fAppend(bytes.data(), bytes.size()));
    const std::string taken = filetest::text(buffer.aTempFile().basename());
    EXPECT_NE(taken, chosen);
    EXPECT_EQ(readFile("victim"), "keep");
    EXPECT_EQ(readFile(taken), bytes);
    EXPECT_EQ(content(buffer), bytes);
}

TEST_F(bVBufferTest, DestructionLeavesOtherFilesAlone) {
    std::string chosen;
    {
        bVBuffer buffer(folder(), 0);
        chosen = filetest::text(buffer.aTempFile().basename());
        ASSERT_TRUE(buffer.fAppend("abc", 3));
        // The buffer never spilled, so a file made meanwhile under its name is not its own.
        writeFile(chosen, "other");
    }
    EXPECT_EQ(readFile(chosen), "other");
}

TEST_F(bVBufferTest, FailedBuffersDoNothing) {
    bVBuffer missing(file("no/such/folder", "directory"), 0);
    bVBuffer defaulted;
    bVBuffer good(folder(), 0);
    ASSERT_TRUE(good.fAppend("abc", 3));
    bVBuffer copied(good);
    for (bVBuffer* buffer : {&missing, &defaulted, &copied}) {
        EXPECT_TRUE(buffer->aFailed());
        EXPECT_TRUE(consume(*buffer).pieces.empty());
        EXPECT_FALSE(buffer->fAppend("x", 1));
        // The byte refused is lost: its consumption says so.
        EXPECT_TRUE(buffer->aLost());
        EXPECT_TRUE(consume(*buffer, false).pieces.empty());
    }
    // A failed buffer has nothing to give; one that lost bytes passes the loss on.
    bVBuffer empty;
    EXPECT_TRUE(good.fAppend(empty));
    EXPECT_EQ(content(good), "abc");
    EXPECT_FALSE(good.fAppend(defaulted));
    EXPECT_TRUE(good.aLost());
    EXPECT_EQ(content(good, false), "abc");
    good.fClear();
    EXPECT_FALSE(good.aLost());
    bVBuffer assigned(folder(), 0);
    assigned = good;
    EXPECT_FALSE(assigned.aFailed());
    EXPECT_EQ(assigned.aTotal(), 0u);
}

TEST_F(bVBufferTest, WorkFileErrorsAreReported) {
    std::filesystem::create_directory(path("work"));
    bVBuffer buffer(file("work", "directory"), 8);
    ASSERT_FALSE(buffer.aFailed());
    std::filesystem::remove(path("work"));
    // The spill cannot create its file: the append fails, the content stays as it was, and its
    // consumption tells of the byte lost.
    EXPECT_TRUE(buffer.fAppend("1234567", 7));
    EXPECT_FALSE(buffer.fAppend("8", 1));
    EXPECT_EQ(buffer.aTotal(), 7u);
    EXPECT_EQ(content(buffer, false), "1234567");

    // A work file cut short behind the buffer's back is a read error.
    bVBuffer spilled(folder(), 8);
    const std::string bytes = pattern(30);
    ASSERT_TRUE(spilled.fAppend(bytes.data(), bytes.size()));
    ASSERT_EQ(truncate(filetest::text(spilled.aTempFile().aAbsPath()).c_str(), 10), 0);
    const Pieces pieces = consume(spilled, false);
    EXPECT_EQ(pieces.joined(), bytes.substr(0, 8));
}

namespace {

// Records a failed check of a child process.
void check(std::string& failed, bool ok, const char* what) {
    if (!ok) {
        failed += what;
        failed += "; ";
    }
}

// A file-size limit stands for a full disk, in a child process: see below.
std::string spillOntoAFullDisk(const std::string& dir) {
    std::string failed;
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{8, limit.rlim_max};
    check(failed, setrlimit(RLIMIT_FSIZE, &full) == 0, "no file-size limit");
    bVBuffer buffer(bFile(bPathType::eNative, bString(dir), bFile::directory), 8);
    // The content as it stands; a consumption after an append failed reports the loss.
    const auto content = [&buffer] {
        bString out;
        return buffer.fAppendTo(out) != buffer.aLost() ? filetest::text(out) : "(unreadable)";
    };
    check(failed, buffer.fAppend("1234567", 7), "the memory append failed");
    // The memory reaches the file; the new bytes find the disk full.
    check(failed, !buffer.fAppend("abcdefgh", 8), "the spill did not fail");
    check(failed, buffer.aLost(), "the bytes refused are not counted lost");
    check(failed, content() == "1234567", "the spill lost the content");
    check(failed, buffer.fAppend("xy", 2) && buffer.fAppend("z", 1), "a small append failed");
    // Now the memory itself cannot reach the file: it is read from memory behind the file.
    check(failed, !buffer.fAppend("pqrstuvw", 8), "the second spill did not fail");
    check(failed, buffer.aTotal() == 10, "the total counts lost bytes");
    check(failed, content() == "1234567xyz", "the content is not whole");
    check(failed, setrlimit(RLIMIT_FSIZE, &limit) == 0, "the limit stays");
    check(failed, buffer.fAppend("pqrstuvw", 8), "an append with room failed");
    check(failed, content() == "1234567xyzpqrstuvw", "later appends lost their order");
    return failed;
}

}  // namespace

// The disk fills up in the middle of a spill: the append that does not fit fails, the content
// stays whole and readable, and appends once there is room again follow it.
TEST_F(bVBufferTest, ADiskThatFillsUpLosesNothing) {
    EXPECT_EQ(filetest::runInChild(spillOntoAFullDisk, filetest::eSameUser), "");
}
