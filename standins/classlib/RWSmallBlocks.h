// Recycled memory for small objects. The collectables of one generation (values, copies of
// keys, dictionary entries) are made and destroyed by the hundred thousand: a block given back
// goes onto a list per size, kept per thread, and the next request of that size takes it; new
// blocks are cut from larger chunks, not asked of the general heap one by one. Blocks are
// never returned to the heap: when a thread ends, the blocks on its lists go to a reserve
// that every thread draws on, so threads that come and go do not make the memory grow.
#pragma once

#include <cstddef>

namespace RWSmallBlocks {

// Sizes are rounded up to the grain, which is also the alignment of every block (as the general
// heap aligns); no block is larger than kLargest.
inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kLargest = 128;

// A block of at least `size` bytes, 1 <= size <= kLargest; throws std::bad_alloc as operator
// new does.
void* fTake(std::size_t size);
// Gives back a block fTake made for the same size, on any thread.
void fGive(void* block, std::size_t size) noexcept;

}  // namespace RWSmallBlocks
