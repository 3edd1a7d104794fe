// The real MIF corpus for the tests labelled corpus. A fresh clone has no corpus beside it, so
// such a test begins with PAGESMITH_REQUIRE_CORPUS(), which skips it with a message naming the
// folder it looked in. The folder comes from the CMake cache variable PAGESMITH_CORPUS_DIR.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::string pagesmithCorpusDir() {
    return PAGESMITH_CORPUS_DIR;
}

// The path of one corpus file.
inline std::string pagesmithCorpusFile(const std::string& name) {
    return pagesmithCorpusDir() + "/" + name;
}

// Every MIF file of the corpus, in name order; none when the folder is missing.
inline std::vector<std::filesystem::path> pagesmithCorpusMifFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(pagesmithCorpusDir(), error)) {
        if (entry.path().extension() == ".mif") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

#define PAGESMITH_REQUIRE_CORPUS()                                                           \
    do {                                                                                     \
        if (!std::filesystem::is_directory(pagesmithCorpusDir())) {                          \
            GTEST_SKIP() << "corpus folder " << pagesmithCorpusDir()                         \
                         << " not found (set PAGESMITH_CORPUS_DIR to run the corpus tests)"; \
        }                                                                                    \
    } while (false)
