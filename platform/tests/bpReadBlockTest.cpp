// The read block of a thread: lent to one reader at a time and kept between them, so that the
// memory files are read into is touched once, not once per file.
#include <gtest/gtest.h>

#include <thread>

#include "files/bpReadBlock.h"

TEST(bpReadBlockTest, TheThreadsBlockGoesFromOneReaderToTheNext) {
    char* first = nullptr;
    {
        const bpReadBlock reader;
        first = reader.aData();
        ASSERT_NE(first, nullptr);
    }
    {
        const bpReadBlock next;
        EXPECT_EQ(next.aData(), first);
        // A reader inside another has a block of its own, and so has another thread.
        {
            const bpReadBlock inner;
            ASSERT_NE(inner.aData(), nullptr);
            EXPECT_NE(inner.aData(), first);
        }
        char* there = nullptr;
        std::thread([&there] {
            const bpReadBlock other;
            there = other.aData();
        }).join();
        EXPECT_NE(there, nullptr);
        EXPECT_NE(there, first);
    }
    // The form for a plain record lends the block kept last.
    char* taken = bpReadBlock::sfTake();
    ASSERT_NE(taken, nullptr);
    char* second = bpReadBlock::sfTake();
    EXPECT_NE(second, taken);
    bpReadBlock::sfGive(second);
    bpReadBlock::sfGive(taken);
    bpReadBlock::sfGive(nullptr);
    const bpReadBlock last;
    EXPECT_EQ(last.aData(), second);
}
