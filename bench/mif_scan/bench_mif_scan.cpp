// bench_mif_scan: the reading MIF scanner's throughput next to a plain read of the same files.
//
//   bench_mif_scan [--min-ratio R] FILE...
//
// Each side goes over the files in turn, each from its start (the scanner with a fresh scanner
// each time), until about 20 MB have been read; the plain read is read() into 64 KiB blocks and
// nothing else. All are measured fifteen times, in turns, in the same run, and the best time of
// each counts. Time is the CPU time of the thread (the kernel's copying of the file included), so
// that a busy machine, which hands the benchmark the processor only now and then, spoils no side.
// The ratio is the scanner's throughput over the plain read's; with --min-ratio the exit status
// is 1 when the ratio is below R. The earlier baseline (the same reads with every '<' counted by
// memchr) and the ratio against it are printed beside, labelled "old".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MifScanSides.h"

namespace {

constexpr std::uint64_t kVolume = 20'000'000;
constexpr int kRounds = 15;

using mifbench::Pass;
using mifbench::sfRate;

}  // namespace

int main(int argc, char** argv) {
    double minRatio = 0;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--min-ratio") == 0 && i + 1 < argc) {
            minRatio = std::atof(argv[++i]);
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fputs("usage: bench_mif_scan [--min-ratio R] FILE...\n", stderr);
        return 2;
    }

    Pass bestRead, bestCounting, bestScan;
    for (int round = 0; round < kRounds; ++round) {
        Pass read = mifbench::sfPlainRead(files, kVolume);
        Pass counting = mifbench::sfCountingRead(files, kVolume);
        Pass scan = mifbench::sfScan(files, kVolume, "bench_mif_scan");
        if (!read.ok || !counting.ok || !scan.ok) {
            std::fputs("bench_mif_scan: a file could not be read or scanned\n", stderr);
            return 1;
        }
        mifbench::sfKeepBest(bestRead, read, round);
        mifbench::sfKeepBest(bestCounting, counting, round);
        mifbench::sfKeepBest(bestScan, scan, round);
    }
    std::printf("files          %zu\n", files.size());
    mifbench::sfPrintSide("plain read", bestRead, bestRead.count, "blocks");
    mifbench::sfPrintSide("old baseline", bestCounting, bestCounting.count, "'<'");
    mifbench::sfPrintSide("mif scanner", bestScan, bestScan.count, "tokens");
    mifbench::sfPrintRatio(sfRate(bestScan) / sfRate(bestCounting), 0, "old ratio");
    return mifbench::sfPrintRatio(sfRate(bestScan) / sfRate(bestRead), minRatio);
}
