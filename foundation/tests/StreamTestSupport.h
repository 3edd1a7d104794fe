// Helpers for tests that write and read the portable object stream in memory.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "RWCollectable.h"
#include "RWpstream.h"
#include "bpEnableRuntimeObjects.h"

namespace streamtest {

inline std::string write(const RWCollectable* object) {
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << object;
    return bytes.str();
}

// Reads one graph; `failed` tells whether the stream ended failed.
inline std::unique_ptr<RWCollectable> read(const std::string& bytes, bool* failed = nullptr) {
    bpEnableRuntimeObjects();
    std::istringstream input(bytes);
    RWpistream in(input);
    RWCollectable* object = nullptr;
    RWCollectable::tryRecursiveRestore(in, object);
    if (failed) {
        *failed = in.fail();
    }
    return std::unique_ptr<RWCollectable>(object);
}

}  // namespace streamtest
