// Feeds arbitrary bytes to the object-stream reader with the macro processor's classes
// registered: a stored macro-table entry, name table, expression list or level entry must be
// read or reported, never crash, leak or recurse without end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "RWCollectable.h"
#include "RWpstream.h"
#include "RWxmsg.h"
#include "bpEnableRuntimeObjects.h"
#include "vdtpEnableMacroRuntimeObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered =
        (bpEnableRuntimeObjects(), vdtpEnableMacroRuntimeObjects(), true);
    (void)registered;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    RWpistream in(input);
    RWCollectable* read = nullptr;
    try {
        RWCollectable::tryRecursiveRestore(in, read);
    } catch (const RWxmsg&) {
        return 0;
    }
    std::unique_ptr<RWCollectable> root(read);
    if (root) {
        // Writing back walks the whole graph: a dangling or doubly owned object shows here.
        std::ostringstream copy;
        RWpostream out(copy);
        out << root.get();
    }
    return 0;
}
