// Writing one object record to bytes and reading it back, for the tests of stored classes.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "RWCollectable.h"
#include "RWpstream.h"
#include "RWxmsg.h"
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

// The object of one record of any class; `failed` tells whether the stream failed, and a bad
// reference or an unknown class counts as failed.
inline std::unique_ptr<RWCollectable> readAny(const std::string& bytes, bool& failed) {
    std::istringstream input(bytes);
    RWpistream in(input);
    RWCollectable* object = nullptr;
    try {
        RWCollectable::tryRecursiveRestore(in, object);
    } catch (const RWxmsg&) {
        failed = true;
        delete object;
        return nullptr;
    }
    failed = in.fail();
    return std::unique_ptr<RWCollectable>(object);
}

}  // namespace objecttest
