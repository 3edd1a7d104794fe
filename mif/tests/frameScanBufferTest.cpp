#include <gtest/gtest.h>

#include "scan/frameScanBuffer.h"

namespace {

TEST(ScanBuffer, BlockIsTheLargestPowerOfTwoAndTheBufferDoublesWhenItWouldBeSmall) {
    struct Case {
        std::size_t size, keep, newSize, block;
    };
    const Case cases[] = {
        {8448, 0, 8448, 8192},      // the first read
        {8448, 100, 8448, 8192},    // 8336 free
        {8448, 300, 8448, 4096},    // 8136 free
        {8448, 6388, 8448, 2048},   // 2048 free: still an eighth
        {8448, 6389, 16896, 8192},  // 1024 would be less than an eighth: doubled first
        {8448, 8436, 16896, 8192},  // nothing free
        {16896, 16884, 33792, 16384},
    };
    for (const Case& c : cases) {
        frameScanBlock next = frameScanNextBlock(c.size, c.keep);
        EXPECT_EQ(next.size, c.newSize) << c.size << " " << c.keep;
        EXPECT_EQ(next.block, c.block) << c.size << " " << c.keep;
        EXPECT_LE(c.keep + next.block + kScanReserve, next.size);
    }
    EXPECT_EQ(frameScanFloorPow2(0), 0u);
    EXPECT_EQ(frameScanFloorPow2(1), 1u);
    EXPECT_EQ(frameScanFloorPow2(8436), 8192u);
}

}  // namespace
