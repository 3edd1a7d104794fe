/*
 * Sizes the scanner's next read, doubling the buffer when too little of it is free.
 */
#include "scan/frameScanBuffer.h"

#include <bit>

std::size_t frameScanFloorPow2(std::size_t n) {
    return n == 0 ? 0 : std::bit_floor(n);
}

namespace {

std::size_t sfFree(std::size_t size, std::size_t keep) {
    return size > keep + kScanReserve ? size - keep - kScanReserve : 0;
}

}  // namespace

frameScanBlock frameScanNextBlock(std::size_t size, std::size_t keep) {
    std::size_t block = frameScanFloorPow2(sfFree(size, keep));
    // With size 8448 and keep 8000, 436 bytes are free and block is 256, below 1056; doubled to
    // 16896, block becomes 8192.
    if (block < size / 8) {
        size *= 2;
        block = frameScanFloorPow2(sfFree(size, keep));
    }
    return {size, block};
}
