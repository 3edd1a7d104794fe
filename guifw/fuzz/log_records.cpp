// Feeds arbitrary bytes to the object-stream reader with the GUI framework's records registered
// beside the foundation's: log items and font specs read back as default objects, and a list of
// log items holding anything but log items fails the stream; nothing may crash, leak or be half
// kept.
#include <cstddef>
#include <cstdint>

#include "ObjectStreamFuzz.h"
#include "bpEnableRuntimeObjects.h"
#include "bzpEnableRuntimeObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (bpEnableRuntimeObjects(), bzpEnableRuntimeObjects(), true);
    (void)registered;
    fuzzObjectStream(data, size);
    return 0;
}
