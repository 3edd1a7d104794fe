// Feeds arbitrary bytes to the object-stream reader with the MIF subsystem's records registered
// beside the foundation's and the platform's: a record whose body is not what its class stores
// (a text rectangle without its four numbers, a marker list holding something else) must fail
// the stream, never crash, leak or be half kept.
#include <cstddef>
#include <cstdint>

#include "ObjectStreamFuzz.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "scaninfo/framepEnableRuntimeObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (bpEnableRuntimeObjects(), bpEnablePlatformRuntimeObjects(),
                                    framepEnableRuntimeObjects(), true);
    (void)registered;
    fuzzObjectStream(data, size);
    return 0;
}
