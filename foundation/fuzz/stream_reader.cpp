// Feeds arbitrary bytes to the object-stream reader: it must report or fail, never crash,
// leak or recurse without end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "RWCollectable.h"
#include "RWpstream.h"
#include "RWxmsg.h"
#include "bpEnableRuntimeObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (bpEnableRuntimeObjects(), true);
    (void)registered;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    RWpistream in(input);
    for (int graph = 0; graph < 4 && in.good(); ++graph) {
        RWCollectable* read = nullptr;
        try {
            RWCollectable::tryRecursiveRestore(in, read);
        } catch (const RWxmsg&) {
            break;
        }
        std::unique_ptr<RWCollectable> root(read);
        if (root) {
            // Writing back walks the whole graph: a dangling or doubly owned object shows here.
            std::ostringstream copy;
            RWpostream out(copy);
            out << root.get();
        }
    }
    return 0;
}
