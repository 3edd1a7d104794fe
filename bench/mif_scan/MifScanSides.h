// The two sides of the MIF scanner benchmark that the whole-read benchmark measures again as its
// baseline and its scanner side, so that both programs time exactly the same work.
//
// Time is the CPU time of the thread (the kernel's copying of the file included), so that a busy
// machine, which hands the benchmark the processor only now and then, spoils no side.
#pragma once

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "scan/frameMifscan.h"

namespace mifbench {

// 64 KiB blocks: the size the reading scanner takes from a file too.
constexpr std::size_t kBlock = 64 * 1024;

struct Pass {
    std::uint64_t bytes = 0;
    std::uint64_t count = 0;  // what the side counts, so that its work is used
    double seconds = 0;
    bool ok = true;
};

inline double sfNow() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

inline double sfRate(const Pass& pass) {
    return pass.seconds > 0 ? pass.bytes / pass.seconds / 1e6 : 0.0;
}

// Reads the files in turn, each from its start, into one 64 KiB block until `volume` bytes have
// been read, handing each block to `onBlock` (which returns what it counted) and timing the whole.
template <typename OnBlock>
inline Pass sfReadBlocks(const std::vector<std::string>& files, std::uint64_t volume,
                         OnBlock onBlock) {
    Pass pass;
    std::vector<char> block(kBlock);
    double start = sfNow();
    while (pass.bytes < volume && pass.ok) {
        for (const std::string& path : files) {
            int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (file < 0) {
                pass.ok = false;
                break;
            }
            ssize_t got;
            while ((got = ::read(file, block.data(), block.size())) > 0) {
                pass.bytes += static_cast<std::uint64_t>(got);
                pass.count += onBlock(block.data(), block.data() + got);
            }
            ::close(file);
        }
    }
    pass.seconds = sfNow() - start;
    return pass;
}

// read() and nothing else: the cost of bringing the bytes in that every reader of the files
// pays. Counts the blocks.
inline Pass sfPlainRead(const std::vector<std::string>& files, std::uint64_t volume) {
    return sfReadBlocks(files, volume, [](const char*, const char*) { return std::uint64_t{1}; });
}

// The baseline the benchmarks measured against before, printed beside the plain read for one
// release so that the change of baseline shows: the same reads, with every '<' of each block
// found by memchr, which takes two to three times as long as the reads alone.
inline Pass sfCountingRead(const std::vector<std::string>& files, std::uint64_t volume) {
    return sfReadBlocks(files, volume, [](const char* at, const char* end) {
        std::uint64_t found = 0;
        while ((at = static_cast<const char*>(std::memchr(at, '<', end - at))) != nullptr) {
            ++found;
            ++at;
        }
        return found;
    });
}

// The same files through a fresh reading scanner each, counting tokens; `program` names the
// benchmark in a failure message.
inline Pass sfScan(const std::vector<std::string>& files, std::uint64_t volume,
                   const char* program) {
    Pass pass;
    double start = sfNow();
    while (pass.bytes < volume && pass.ok) {
        for (const std::string& path : files) {
            frameMifscan scanner;
            if (!scanner.BeginFile(path.c_str())) {
                pass.ok = false;
                break;
            }
            while (scanner.GetToken() != frameMifscan::tkEndOfInput ||
                   (scanner.aOpenFiles() > 0 && !scanner.aFailed())) {
                ++pass.count;
            }
            if (scanner.aFailed()) {
                std::fprintf(stderr, "%s: %s: %s\n", program, path.c_str(),
                             scanner.aError().c_str());
                pass.ok = false;
                break;
            }
            pass.bytes += scanner.aBytesRead();
        }
    }
    pass.seconds = sfNow() - start;
    return pass;
}

// Keeps the faster of a side's measurements; the first round's stands as it is.
inline void sfKeepBest(Pass& best, const Pass& pass, int round) {
    if (round == 0 || sfRate(pass) > sfRate(best)) {
        best = pass;
    }
}

// One line of the report: the side, its MB/s, the megabytes it read and what it counted.
inline void sfPrintSide(const char* side, const Pass& pass, std::uint64_t count,
                        const char* counted) {
    std::printf("%-14s %10.1f MB/s  (%llu MB, %llu %s)\n", side, sfRate(pass),
                static_cast<unsigned long long>(pass.bytes / 1'000'000),
                static_cast<unsigned long long>(count), counted);
}

// The ratio line, with the bar when one is set (above 0); the exit status: 1 when the ratio is
// below the bar.
inline int sfPrintRatio(double ratio, double minRatio, const char* label = "ratio") {
    std::printf("%-14s %10.4f  (1/%.1f)", label, ratio, ratio > 0 ? 1 / ratio : 0.0);
    if (minRatio > 0) {
        const bool met = ratio >= minRatio;
        std::printf("  bar %.4f: %s\n", minRatio, met ? "met" : "MISSED");
        return met ? 0 : 1;
    }
    std::printf("\n");
    return 0;
}

}  // namespace mifbench
