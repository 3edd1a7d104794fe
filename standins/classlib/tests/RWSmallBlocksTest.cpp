#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "RWSmallBlocks.h"

namespace {

TEST(RWSmallBlocks, ABlockGivenBackServesTheNextRequestOfItsSizeOnly) {
    // Sizes that round to the same grain share blocks, the latest given back first; others
    // never get them. Each block holds its full size, aligned as the heap aligns, without
    // touching another.
    const std::size_t grain = RWSmallBlocks::kGrain;
    void* first = RWSmallBlocks::fTake(grain + 1);
    void* second = RWSmallBlocks::fTake(2 * grain);
    for (void* block : {first, second}) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    }
    std::memset(first, 0x11, 2 * grain);
    std::memset(second, 0x22, 2 * grain);
    RWSmallBlocks::fGive(first, grain + 1);
    RWSmallBlocks::fGive(second, 2 * grain);
    void* small = RWSmallBlocks::fTake(1);
    void* large = RWSmallBlocks::fTake(RWSmallBlocks::kLargest);
    for (void* other : {small, large}) {
        EXPECT_NE(other, first);
        EXPECT_NE(other, second);
    }
    EXPECT_EQ(RWSmallBlocks::fTake(2 * grain - 3), second);
    EXPECT_EQ(RWSmallBlocks::fTake(2 * grain), first);
    std::memset(small, 0x33, grain);
    std::memset(large, 0x44, RWSmallBlocks::kLargest);
    EXPECT_EQ(static_cast<unsigned char*>(first)[2 * grain - 1], 0x11);
    for (void* block : {first, second}) {
        RWSmallBlocks::fGive(block, 2 * grain);
    }
    RWSmallBlocks::fGive(small, 1);
    RWSmallBlocks::fGive(large, RWSmallBlocks::kLargest);
}

TEST(RWSmallBlocks, TheBlocksOfAThreadThatEndsServeTheThreadsAfterIt) {
    // Blocks listed by a thread that ends go to the other threads rather than being lost, and a
    // block made on one thread can be given back on another, before or after the first ended.
    constexpr std::size_t size = 40;
    void* listed = nullptr;
    void* kept = nullptr;
    std::thread worker([&] {
        listed = RWSmallBlocks::fTake(size);
        kept = RWSmallBlocks::fTake(size);
        std::memset(listed, 0x5a, size);
        RWSmallBlocks::fGive(listed, size);
    });
    worker.join();
    void* reused = nullptr;
    std::thread next([&] {
        reused = RWSmallBlocks::fTake(size);
        std::memset(reused, 0, size);
        RWSmallBlocks::fGive(kept, size);
        RWSmallBlocks::fGive(reused, size);
    });
    next.join();
    EXPECT_EQ(reused, listed);
}

}  // namespace
