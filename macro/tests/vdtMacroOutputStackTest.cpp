// The output stack: which sink receives output, the cap of string sinks, and appending every
// kind of source to every kind of sink.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FileTestSupport.h"
#include "bInt.h"
#include "files/bOfstream.h"
#include "files/bVBuffer.h"
#include "vdtMacroAppend.h"
#include "vdtMacroOutputStack.h"

namespace {

using filetest::text;

// Gives each test a scratch folder for source files, output files and the work files of buffers.
class vdtMacroOutputStackTest : public filetest::ScratchDir {
  protected:
    // A buffer of `size` bytes of memory holding `content`, spilled to its work file when it
    // does not fit.
    std::unique_ptr<bVBuffer> buffer(unsigned long size, const std::string& content) const {
        auto made = std::make_unique<bVBuffer>(folder(), size);
        made->fAppend(bString(content));
        return made;
    }
};

// The cap is the total length of the string, text already there included, and 0 means no cap. With
// cap 10 and 8 bytes present, two of abcd fit. A string that is over the cap from the start is
// left alone, not shortened.
TEST_F(vdtMacroOutputStackTest, CappedStringSinksKeepTheFirstBytesUpToTheCap) {
    struct Case {
        unsigned cap;
        std::string before;
        std::vector<std::string> pieces;
        std::string after;
    };
    const Case cases[] = {
        {10, "", {"12345678", "abcd"}, "12345678ab"},
        {10, "", {"12345678", "ab", "cd"}, "12345678ab"},
        {0,
         "",
         {std::string(5000, 'x'), std::string(5000, 'y')},
         std::string(5000, 'x') + std::string(5000, 'y')},
        {5, "123456", {"x"}, "123456"},
        {4, "", {std::string("a\0b", 3), "cd"}, std::string("a\0bc", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        bString sink(c.before);
        vdtMacroOutputStack stack(c.cap);
        stack.fPush(sink);
        for (const std::string& piece : c.pieces) {
            // The length is passed along, so a zero byte counts as content: three bytes with a
            // zero inside leave room for one more under a cap of 4.
            stack.fAppend(piece.data(), static_cast<unsigned>(piece.size()));
        }
        stack.fPop();
        EXPECT_EQ(text(sink), c.after);
    }
}

// The cap has to hold within one source too, not just between appends. Cap 6 on the buffer of 4
// falls beyond what it keeps in memory.
TEST_F(vdtMacroOutputStackTest, CappedStringSinksStopWithinABufferOrAFile) {
    const std::string content = "abcdefghij";
    const auto spilled = buffer(4, content);
    const auto inMemory = buffer(100, content);
    std::string longFile(20000, 'f');
    // Different bytes on both sides of offset 8192 would reveal a piece lost, doubled or cut
    // there; with cap 8193 the text must end in gh.
    longFile[8191] = 'g';
    longFile[8192] = 'h';
    writeFile("long.txt", longFile);
    struct Case {
        unsigned cap;
        const bVBuffer* buffer;
        std::string file;
        std::string after;
    };
    const Case cases[] = {
        {6, spilled.get(), "", "abcdef"},    {0, spilled.get(), "", content},
        {8, inMemory.get(), "", "abcdefgh"}, {8193, nullptr, "long.txt", longFile.substr(0, 8193)},
        {0, nullptr, "long.txt", longFile},  {0, nullptr, "missing.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        bString sink;
        vdtMacroOutputStack stack(c.cap);
        stack.fPush(sink);
        // A null buffer selects the file, and a file that is missing leaves the sink empty.
        if (c.buffer != nullptr) {
            stack.fAppend(*c.buffer);
        } else {
            stack.fAppend(file(c.file));
        }
        EXPECT_EQ(text(sink), c.after);
    }
}

// The same five appends run against each kind of sink, and each working sink must hold the same 29
// bytes in the order of the calls.
TEST_F(vdtMacroOutputStackTest, EverySinkTakesEverySource) {
    writeFile("source.txt", "[file]");
    const auto spilled = buffer(4, "[buffer]");
    auto appendAll = [&](vdtMacroOutputStack& stack) {
        stack.fAppend(bString("[string]"));
        stack.fAppend("[bytes]", 7);
        stack.fAppend(*spilled);
        stack.fAppend(file("source.txt"));
        stack.fAppend(file("missing.txt"));
    };
    const std::string expected = "[string][bytes][buffer][file]";

    bString text;
    vdtMacroOutputStack toString(0);
    toString.fPush(text);
    appendAll(toString);
    EXPECT_EQ(filetest::text(text), expected);

    // Smaller than the text, so the result passes through the work file. The cap of 3 on its stack
    // has no effect, as the comparison shows.
    bVBuffer collected(folder(), 8);
    vdtMacroOutputStack toBuffer(3);
    toBuffer.fPush(collected);
    appendAll(toBuffer);
    bString fromBuffer;
    collected.fAppendTo(fromBuffer);
    EXPECT_EQ(filetest::text(fromBuffer), expected) << "the cap holds only for strings";

    {
        // The block ends with the stream closed, so the file is complete before it is read back.
        bOfstream out(file("out.txt"));
        vdtMacroOutputStack toStream(3);
        toStream.fPush(out);
        appendAll(toStream);
        EXPECT_TRUE(out.fClose());
    }
    EXPECT_EQ(readFile("out.txt"), expected);

    // A stream that was never opened accepts nothing. The failure stays noted in the stack until
    // `fTakeFailure` returns and clears it.
    bOfstream unopened;
    vdtMacroOutputStack toFailed(0);
    toFailed.fPush(unopened);
    appendAll(toFailed);
    EXPECT_FALSE(unopened.good());
    // None of it arrived: the stack says so.
    EXPECT_TRUE(toFailed.fTakeFailure());
    EXPECT_FALSE(toFailed.aFailed()) << "taken";
    EXPECT_FALSE(toString.aFailed()) << "a missing file adds nothing and fails nothing";
    EXPECT_FALSE(toBuffer.aFailed());
}

// An append that does not reach its sink whole says so, and the stack keeps the failure until
// its owner takes it: a buffer sink whose work file cannot be made, and a source that lost bytes
// on its own way (whatever the sink), as a full disk makes them.
TEST_F(vdtMacroOutputStackTest, AFailedAppendIsKeptUntilItIsTaken) {
    // The work folder is removed once the buffer exists. The first three bytes fit in its memory
    // of 4; the next five need the work file, which can no longer be made.
    std::filesystem::create_directory(path("work"));
    bVBuffer sink(file("work", "directory"), 4);
    std::filesystem::remove(path("work"));
    vdtMacroOutputStack stack(0);
    stack.fPush(sink);
    EXPECT_TRUE(stack.fAppend("abc", 3));
    EXPECT_FALSE(stack.aFailed());
    EXPECT_FALSE(stack.fAppend(bString("defgh")));
    // After a loss, later appends fail as well, so the content remains abc without a gap in the
    // middle.
    EXPECT_FALSE(stack.fAppend(bString("i")));
    EXPECT_TRUE(stack.aFailed());
    stack.fPop();
    EXPECT_TRUE(stack.aFailed()) << "kept past the pop of the sink it failed on";
    EXPECT_TRUE(stack.fTakeFailure());
    EXPECT_FALSE(stack.fTakeFailure());

    // The buffer that lost bytes passes the loss to every sink its content goes to.
    bString text;
    stack.fPush(text);
    // The string takes all that is left, yet the append counts as failed because the source is
    // incomplete.
    EXPECT_FALSE(stack.fAppendData(sink));
    EXPECT_EQ(filetest::text(text), "abc");
    EXPECT_TRUE(stack.fTakeFailure());
    bVBuffer copy(folder(), 16);
    EXPECT_FALSE(vdtMacroAppend::fAppend(copy, sink));
    // The copy is marked too, so the loss would be passed on again from there.
    EXPECT_TRUE(copy.aLost());
    bOfstream out(file("out.txt"));
    EXPECT_FALSE(vdtMacroAppend::fAppend(out, sink));

    // Output captured elsewhere for the stack's sink brings its failure along.
    vdtMacroOutputStack outer(0);
    outer.fNoteFailure();
    EXPECT_TRUE(outer.fTakeFailure());
}

// Without a sink, output is dropped and both `fTop` and `fPop` give null. A pop returns the sink
// it removed, and output continues in the one below.
TEST_F(vdtMacroOutputStackTest, OutputGoesToTheTopSinkUntilItIsPopped) {
    bString outer;
    bString inner;
    vdtMacroOutputStack stack;
    EXPECT_EQ(stack.fTop(), nullptr);
    EXPECT_EQ(stack.fPop(), nullptr);
    stack.fAppend(bString("nowhere"));

    stack.fPush(outer);
    stack.fAppend(bString("a"));
    stack.fPush(inner);
    EXPECT_EQ(stack.fEntries(), 2u);
    EXPECT_EQ(stack.fTop(), &inner);
    stack.fAppend(bString("b"));
    EXPECT_EQ(stack.fPop(), &inner);
    stack.fAppend(bString("c"));
    EXPECT_EQ(text(outer), "ac");
    EXPECT_EQ(text(inner), "b");

    stack.fPush(inner);
    // Clearing forgets the sinks but leaves what they hold.
    stack.fClear();
    EXPECT_EQ(stack.fEntries(), 0u);
    EXPECT_EQ(text(inner), "b");
}

// The kind of object is decided at run time. A refused one leaves the stack as it was: three
// entries with the stream on top. A `bFile` is a source to append, not a sink.
TEST_F(vdtMacroOutputStackTest, PushesOnlyStringsBuffersAndOutputStreams) {
    bString text;
    bVBuffer collected(folder(), 16);
    bOfstream out(file("out.txt"));
    bInt number(3);
    bFile someFile = file("out.txt");
    vdtMacroOutputStack stack;
    EXPECT_TRUE(stack.fPushOutput(text));
    EXPECT_TRUE(stack.fPushOutput(collected));
    EXPECT_TRUE(stack.fPushOutput(out));
    EXPECT_FALSE(stack.fPushOutput(number));
    EXPECT_FALSE(stack.fPushOutput(someFile));
    EXPECT_EQ(stack.fEntries(), 3u);
    EXPECT_EQ(stack.fTop(), &out);
}

// For a `bFile` the content of the file is appended, not its path. Data that is neither file,
// string nor buffer adds nothing.
TEST_F(vdtMacroOutputStackTest, AppendsDataByItsClass) {
    writeFile("source.txt", "F");
    const auto spilled = buffer(2, "B");
    const bString string("S");
    const bFile source = file("source.txt");
    const bInt number(7);
    bString sink;
    vdtMacroOutputStack stack;
    stack.fPush(sink);
    stack.fAppendData(source);
    stack.fAppendData(string);
    stack.fAppendData(*spilled);
    stack.fAppendData(number);
    EXPECT_EQ(text(sink), "FSB");
}

// The stack goes out of scope with both sinks still pushed. If it deleted them, the unique pointer
// would delete its string a second time and the local one would be freed wrongly.
TEST_F(vdtMacroOutputStackTest, LeavesItsSinksToTheirOwners) {
    auto owned = std::make_unique<bString>();
    bString onStack;
    {
        vdtMacroOutputStack stack;
        stack.fPush(*owned);
        stack.fPush(onStack);
        stack.fAppend(bString("x"));
    }
    EXPECT_EQ(text(onStack), "x");
    owned->append("y");
    EXPECT_EQ(text(*owned), "y");
}

// The context carries target and cap: of cdef only cd fits under 4. The answer is still true when
// the string is full, so a full target does not look like a failure.
TEST(vdtMacroAppend, TheSegmentCallbackAppendsUnderTheCapAndAsksForMore) {
    bString target("ab");
    const vdtMacroAppendRec context{&target, 4};
    EXPECT_TRUE(vdtMacroAppend::fAppendToString(&context, "cdef", 4));
    EXPECT_TRUE(vdtMacroAppend::fAppendToString(&context, "gh", 2));
    EXPECT_EQ(text(target), "abcd");
}

}  // namespace
