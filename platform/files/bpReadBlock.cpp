#include "files/bpReadBlock.h"

#include <cstdlib>

namespace {

// The thread's block while it is not lent; freed when the thread ends.
struct Kept {
    Kept() = default;
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept() { std::free(block); }
    char* block = nullptr;
};

thread_local Kept kept;

}  // namespace

char* bpReadBlock::sfTake() {
    char* block = kept.block;
    if (block != nullptr) {
        kept.block = nullptr;
        return block;
    }
    return static_cast<char*>(std::malloc(kSize));
}

void bpReadBlock::sfGive(char* block) {
    if (block == nullptr) {
        return;
    }
    if (kept.block == nullptr) {
        kept.block = block;
        return;
    }
    std::free(block);
}
