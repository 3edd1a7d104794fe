// How the MIF scanners' input buffer grows. Before each read the text of the token in progress
// sits at the start of the buffer; the block read after it is the largest power of two that fits
// into the rest less a small reserve, and the buffer doubles first when that block would be
// smaller than an eighth of it. Reads stay large, and the buffer is never bigger than about
// twice the longest token.
#pragma once

#include <cstddef>

struct frameScanBlock {
    std::size_t size;   // buffer size to read with (the old size, or double it)
    std::size_t block;  // bytes to read after the kept text
};

constexpr std::size_t kScanInitialBuffer = 8448;
// Room left after the data: flex's two end-of-buffer marks, and the scanner reads a statement
// name as words of 8 bytes, up to 7 bytes past the name's end.
constexpr std::size_t kScanReserve = 12;

// Largest power of two not above `n`; 0 for 0.
std::size_t frameScanFloorPow2(std::size_t n);

// The read to make into a buffer of `size` bytes whose first `keep` bytes are kept.
frameScanBlock frameScanNextBlock(std::size_t size, std::size_t keep);
