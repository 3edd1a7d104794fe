#include "RWSmallBlocks.h"

#include <atomic>
#include <mutex>
#include <new>

namespace {

constexpr std::size_t kSizes = RWSmallBlocks::kLargest / RWSmallBlocks::kGrain;
// The chunks new blocks are cut from.
constexpr std::size_t kChunk = 16 * 1024;

std::size_t sizeClass(std::size_t size) {
    return (size + RWSmallBlocks::kGrain - 1) / RWSmallBlocks::kGrain - 1;
}

void push(void*& head, void* block) {
    *static_cast<void**>(block) = head;
    head = block;
}

// The blocks of threads that have ended, for any thread to take.
struct Reserve {
    std::mutex lock;
    void* heads[kSizes] = {};
    // Whether a list may hold blocks, read without the lock: a thread that finds its own list
    // empty looks here before it cuts a new block.
    std::atomic<bool> filled[kSizes] = {};
};

Reserve& reserve() {
    // Never destroyed: threads and static objects may give blocks back while the process ends.
    static Reserve* const shared = new Reserve;
    return *shared;
}

// A thread's free blocks, linked through their first word, and the rest of the chunk it cuts
// new blocks from. Plain data, so that it stays usable while the thread ends, after the owner
// below is gone.
struct FreeBlocks {
    void* heads[kSizes];
    char* cut;
    char* cutEnd;
    bool closed;
};
thread_local FreeBlocks freeBlocks{};

// Moves the thread's free blocks to the reserve when the thread ends; from then on its
// blocks go to the reserve and come from it.
struct FreeBlocksOwner {
    bool armed = false;
    FreeBlocksOwner() = default;
    FreeBlocksOwner(const FreeBlocksOwner&) = delete;
    FreeBlocksOwner& operator=(const FreeBlocksOwner&) = delete;
    ~FreeBlocksOwner() {
        freeBlocks.closed = true;
        Reserve& shared = reserve();
        const std::lock_guard<std::mutex> hold(shared.lock);
        for (std::size_t kind = 0; kind < kSizes; ++kind) {
            void*& head = freeBlocks.heads[kind];
            while (head != nullptr) {
                void* next = *static_cast<void**>(head);
                push(shared.heads[kind], head);
                head = next;
            }
            if (shared.heads[kind] != nullptr) {
                shared.filled[kind].store(true, std::memory_order_relaxed);
            }
        }
    }
};
thread_local FreeBlocksOwner freeBlocksOwner;

// Takes the reserve's list of that size (all of it, onto an open thread's own list), or null.
void* fromReserve(std::size_t kind, bool closed) {
    Reserve& shared = reserve();
    if (!shared.filled[kind].load(std::memory_order_relaxed)) {
        return nullptr;
    }
    const std::lock_guard<std::mutex> hold(shared.lock);
    void* block = shared.heads[kind];
    if (block == nullptr) {
        return nullptr;
    }
    if (closed) {
        shared.heads[kind] = *static_cast<void**>(block);
    } else {
        // The rest becomes the thread's list: one lock serves many blocks.
        freeBlocksOwner.armed = true;
        freeBlocks.heads[kind] = *static_cast<void**>(block);
        shared.heads[kind] = nullptr;
    }
    if (shared.heads[kind] == nullptr) {
        shared.filled[kind].store(false, std::memory_order_relaxed);
    }
    return block;
}

}  // namespace

void* RWSmallBlocks::fTake(std::size_t size) {
    const std::size_t kind = sizeClass(size);
    const std::size_t bytes = (kind + 1) * kGrain;
    FreeBlocks& own = freeBlocks;
    void*& head = own.heads[kind];
    if (head != nullptr) {
        void* block = head;
        head = *static_cast<void**>(block);
        return block;
    }
    if (void* block = fromReserve(kind, own.closed)) {
        return block;
    }
    if (own.closed) {
        return ::operator new(bytes);
    }
    if (static_cast<std::size_t>(own.cutEnd - own.cut) < bytes) {
        // What is left of the old chunk (less than the largest block) stays unused.
        own.cut = static_cast<char*>(::operator new(kChunk));
        own.cutEnd = own.cut + kChunk;
    }
    void* block = own.cut;
    own.cut += bytes;
    return block;
}

void RWSmallBlocks::fGive(void* block, std::size_t size) noexcept {
    const std::size_t kind = sizeClass(size);
    if (freeBlocks.closed) {
        Reserve& shared = reserve();
        const std::lock_guard<std::mutex> hold(shared.lock);
        push(shared.heads[kind], block);
        shared.filled[kind].store(true, std::memory_order_relaxed);
        return;
    }
    void*& head = freeBlocks.heads[kind];
    if (head == nullptr) {
        // Every block the thread lists has first come to an empty list: the owner is made
        // then, and outlives all of them.
        freeBlocksOwner.armed = true;
    }
    push(head, block);
}
