// Writing one object record to bytes and reading it back, for the tests of stored classes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The fuzz seeds of stored records are written by the tests that know the classes: the file
// `folder/name` must hold `bytes`, and with PAGESMITH_WRITE_SEEDS=1 it is written first.
inline void expectStoredSeed(const std::filesystem::path& folder, const std::string& name,
                             const std::string& bytes) {
    const char* write = std::getenv("PAGESMITH_WRITE_SEEDS");
    if (write != nullptr && std::string(write) == "1") {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::ifstream file(folder / name, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, bytes) << name << " (PAGESMITH_WRITE_SEEDS=1 writes it)";
}

}  // namespace objecttest
