// The body of the object-stream fuzz targets: reads up to four graphs from arbitrary bytes, each
// of which must be read or reported, never crash, leak or recurse without end. Each target
// registers the classes of its libraries first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "RWCollectable.h"
#include "RWpstream.h"
#include "RWxmsg.h"

inline void fuzzObjectStream(const std::uint8_t* data, std::size_t size,
                             void (*visit)(const RWCollectable& root) = nullptr) {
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
            if (visit != nullptr) {
                visit(*root);
            }
        }
    }
}
