// Feeds arbitrary bytes to the object-stream reader with the macro processor's classes
// registered: a stored macro-table entry, name table, expression list or level entry must be
// read or reported, never crash, leak or recurse without end.
#include <cstddef>
#include <cstdint>

#include "ObjectStreamFuzz.h"
#include "bpEnableRuntimeObjects.h"
#include "vdtpEnableMacroRuntimeObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered =
        (bpEnableRuntimeObjects(), vdtpEnableMacroRuntimeObjects(), true);
    (void)registered;
    fuzzObjectStream(data, size);
    return 0;
}
