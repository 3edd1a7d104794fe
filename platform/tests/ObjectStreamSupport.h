// Writing one object record to bytes and reading it back, for the tests of stored classes.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "RWCollectable.h"
#include "RWpstream.h"
#include "bpEnableRuntimeObjects.h"

namespace objecttest {

inline std::string written(const RWCollectable& object) {
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << &object;
    return bytes.str();
}

// The object of the record, when it is a T; `failed` tells whether the stream failed.
template <class T>
std::unique_ptr<T> readBack(const std::string& bytes, bool* failed = nullptr) {
    bpEnableRuntimeObjects();
    std::istringstream input(bytes);
    RWpistream in(input);
    RWCollectable* object = nullptr;
    RWCollectable::tryRecursiveRestore(in, object);
    if (failed != nullptr) {
        *failed = in.fail();
    }
    auto* typed = dynamic_cast<T*>(object);
    if (typed == nullptr) {
        delete object;
    }
    return std::unique_ptr<T>(typed);
}

}  // namespace objecttest
