// The folder a fuzz target keeps the files of its inputs in: made once per process, in memory
// (/dev/shm) where the system has it, else in /tmp, and removed when the run ends. Each input is
// written, read and replaced there, hundreds of times a second: on a disk's file system every
// replacement of a file is flushed when it is closed, which costs more than the input's whole
// run.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzwork {

// Kept in a plain array, which the exit handler may still read.
inline char gFolder[256] = {};

inline void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
}

// The folder for the target `name`, made on the first call; the process ends at once when no
// folder can be made.
inline std::string folder(const char* name) {
    if (gFolder[0] == '\0') {
        struct stat info {};
        const bool memory = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) &&
                            ::access("/dev/shm", W_OK) == 0;
        const std::string pattern =
            std::string(memory ? "/dev/shm/" : "/tmp/") + "fuzz_" + name + ".XXXXXX";
        if (pattern.size() >= sizeof gFolder) {
            std::abort();
        }
        std::strcpy(gFolder, pattern.c_str());
        if (::mkdtemp(gFolder) == nullptr) {
            std::abort();
        }
        std::atexit(removeFolder);
    }
    return gFolder;
}

}  // namespace fuzzwork
