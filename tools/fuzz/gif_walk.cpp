// Walks arbitrary bytes as a file of concatenated GIF images: every offset must stay inside
// the bytes present.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "GifWalk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GifWalk walk;
    std::string error;
    walkGifs(std::string_view(reinterpret_cast<const char*>(data), size), walk, error);
    return 0;
}
