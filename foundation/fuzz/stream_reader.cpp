// Feeds arbitrary bytes to the object-stream reader: it must report or fail, never crash,
// leak or recurse without end.
#include <cstddef>
#include <cstdint>

#include "ObjectStreamFuzz.h"
#include "bpEnableRuntimeObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (bpEnableRuntimeObjects(), true);
    (void)registered;
    fuzzObjectStream(data, size);
    return 0;
}
