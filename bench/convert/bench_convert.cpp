// bench_convert: Generate All over MIF documents next to a plain read and a MIF scan of the same
// files, an outside anchor, and the memory a conversion keeps as a document's text grows.
//
//   bench_convert [--min-ratio R] [--max-growth G] [--template DESC] [--pages DIR] FILE...
//
// Throughput: every FILE is a document of one project, made afresh for each round in a folder
// of its own from the template description DESC (web.desc beside this source by default), as
// `pagegen` makes one; only Generate All is timed. The baseline is a plain read of the files
// (read() into 64 KiB blocks, nothing else) plus one MIF scanner pass over them, measured in the
// same rounds, interleaved with the conversions. Five rounds; the best time of each side counts,
// as the CPU time of the thread, so that a busy machine spoils no side. The ratio is the
// conversion's throughput over the baseline's; with --min-ratio the exit status is 1 below R. A
// Generate All reads every document three times (scan, pre-conversion, conversion), so a third
// is the ceiling. The earlier baseline (the reads with every '<' counted by memchr) and the ratio
// against it are printed beside, labelled "old".
//
// The anchor: when `pandoc` is on PATH, the text of every paragraph element of the generated
// pages is written as a DocBook article, one `para` each. Two whole processes then run in turns,
// seven times each: `pagegen` (beside this program) over the same documents and template, and
// `pandoc -f docbook -t html` over the article. The medians of their wall times and of their
// peak resident sizes (from wait4) give the wall ratio, which must be at most 0.5, and the peak
// ratio, at most 0.25 (exit status 1 otherwise). The earlier anchor, the in-process conversion's
// CPU time over pandoc's best, is printed beside, labelled "old". Without pandoc the benchmark
// says "pandoc not installed". The start-up is the median wall time of `pagegen` over one empty
// document, as a whole process, which must be at most twice that of `miftokens` (the MIF tokens
// tool, which links only the MIF reading libraries) over the same document, run in turns with it.
// The programs are written out to disk first: one the build has just linked starts slower until
// its pages are.
//
// Memory: when Test01.mif is among the files, documents are made from it by repeating its body
// text flow's paragraphs (frameRepeatedDocument): A1 of one copy, A16 of sixteen, A at least
// 8 MB, and B the same with every String of the copies repeated 20 times. Each is converted
// alone by a new process of this program without address randomisation, A1 and A16 seven times
// in turns (their medians count). The paragraph bytes are the peak resident growth from A1 to A16
// per paragraph added, which must be at most 64 (exit status 1 otherwise). The peaks of A and B
// give the text growth (peak B - peak A over size B - size A), which with --max-growth sets exit
// status 1 above G. The heap growth, from the bytes in use when each Generate All has ended, is
// printed beside it: the part of the peaks' difference that is live data rather than blocks the
// allocator keeps after they were freed. The earlier measure of a paragraph, peak A less peak A1
// per paragraph added, is printed beside, labelled "old".
//
// With --pages the last round's output folder is copied into DIR, for an HTML checker.
// `bench_convert --documents Test01.mif DIR` writes the memory measurement's documents into DIR
// (A1.mif, A16.mif, A.mif, B.mif) and ends; `bench_convert --convert DESC MIF` is the
// measurement's child.
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "MifScanSides.h"
#include "ScratchFolder.h"
#include "ToolApp.h"
#include "frameApp.h"
#include "frameProjectFolder.h"
#include "frameRepeatedDocument.h"
#include "frameTemplateDescription.h"
#include "framepEnableEngine.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"

#ifndef BENCH_CONVERT_TEMPLATE
#define BENCH_CONVERT_TEMPLATE "web.desc"
#endif

namespace {

constexpr const char* kProgram = "bench_convert";
constexpr int kRounds = 5;
// Rounds of the whole processes, whose medians count.
constexpr int kProcessRounds = 7;
constexpr double kMaxWallRatio = 0.5;
constexpr double kMaxPeakRatio = 0.25;
constexpr double kMaxStartUpRatio = 2.0;
constexpr std::uint64_t kMemoryDocument = 8'000'000;
constexpr int kRepeat = 20;
// The copies of the chapter whose growth over one copy gives the paragraph bytes, and their bar.
// The peaks of the memory measurement are taken without address randomisation, which alone
// moves a document's peak by as much as the sixteen copies add; what the kernel counts still
// varies by a step or two of 64 KiB now and then, so each of the two documents runs this many
// times, in turns, and the medians count.
constexpr int kParagraphRounds = 7;
constexpr int kParagraphCopies = 16;
constexpr double kMaxParagraphBytes = 64;

using mifbench::Pass;
using mifbench::sfRate;

// The application object of a conversion: the log is counted, not kept, so that a long
// document's messages cost the benchmark nothing; status texts stay off standard output.
class BenchApp : public tools::ToolApp {
  public:
    BenchApp() : tools::ToolApp("Bench_convert") {}
    void fLogMsg(const bString&, const bInt& level) override {
        if (level.aValue() >= 2) {
            ++errors;
        }
    }
    void fStartStatus(const bString& msg) override { fSetStartStatus(msg); }
    void fEndStatus() override {
        bString current;
        fSetEndStatus(current);
    }
    std::uint64_t errors = 0;
};

// The process's runtime objects, registered before the application object is made.
struct Registered {
    explicit Registered(const std::string& install) { frameRegisterGenerationClasses(install); }
};

// The process's application object and engine, made once.
struct Engine {
    explicit Engine(const std::string& install) : registered(install) {
        framepEnableEngine();
        engine = std::make_unique<frameApp>(vdtApp::eMainProgram);
    }
    Registered registered;
    BenchApp app;
    std::unique_ptr<frameApp> engine;
};

// One Generate All of the documents in a new project folder; its CPU time in seconds, -1 after
// a message when the project cannot be made or the generation fails. With `pages` the output
// folder is copied there; with `heap` the bytes the allocator has handed out and not taken back
// when the generation has ended (the project and its records still there) are given.
double sfGenerate(const std::string& description, const std::vector<std::string>& documents,
                  const std::string& pages, std::size_t* heap = nullptr) {
    ScratchFolder folder(kProgram);
    if (folder.path().empty() || !frameMakeProjectFolders(folder.path())) {
        std::fprintf(stderr, "%s: cannot make a project folder\n", kProgram);
        return -1;
    }
    vdtFileSet project;
    frameSetProjectFolders(project, folder.path(), "bench");
    frameTemplateDescription reader;
    bString message;
    if (!reader.fReadFile(description, project, message)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, message.data());
        return -1;
    }
    reader.fApply(project);
    std::string unreadable;
    if (!frameAddDocuments(project, folder.path(), documents, true, unreadable, message)) {
        std::fprintf(stderr, "%s: %s: cannot be added %s\n", kProgram,
                     unreadable.empty() ? "a document" : unreadable.c_str(), message.data());
        return -1;
    }
    const double start = mifbench::sfNow();
    const bool generated = frameConvertAll(project, message);
    const double seconds = mifbench::sfNow() - start;
    if (heap != nullptr) {
        *heap = mallinfo2().uordblks;
    }
    if (!generated) {
        std::fprintf(stderr, "%s: Generate All failed: %s\n", kProgram, message.data());
        return -1;
    }
    if (!pages.empty()) {
        std::error_code failure;
        std::filesystem::copy(folder.path() + "/out", pages,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing,
                              failure);
    }
    return seconds;
}

// The bytes of the file; empty when it cannot be read.
std::string sfReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The texts of the paragraph elements (p, h1, li) of an HTML page, markup dropped and entities
// kept, each as the content of a DocBook `para`.
void sfParagraphTexts(const std::string& page, std::string& article) {
    static constexpr const char* kOpen[] = {"<p", "<h1", "<li"};
    static constexpr const char* kClose[] = {"</p>", "</h1>", "</li>"};
    for (std::size_t kind = 0; kind < std::size(kOpen); ++kind) {
        const std::size_t length = std::strlen(kOpen[kind]);
        for (std::size_t at = page.find(kOpen[kind]); at != std::string::npos;
             at = page.find(kOpen[kind], at + 1)) {
            const char after = at + length < page.size() ? page[at + length] : '\0';
            const std::size_t body = page.find('>', at);
            const std::size_t end = page.find(kClose[kind], at);
            if ((after != '>' && after != ' ') || body == std::string::npos ||
                end == std::string::npos || end < body) {
                continue;
            }
            article += "<para>";
            bool inTag = false;
            for (std::size_t i = body + 1; i < end; ++i) {
                if (page[i] == '<') {
                    inTag = true;
                } else if (page[i] == '>') {
                    inTag = false;
                } else if (!inTag) {
                    article += page[i];
                }
            }
            article += "</para>\n";
        }
    }
}

// Whether a program of the name is on PATH.
bool sfOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (std::size_t from = 0; from <= folders.size();) {
        std::size_t to = folders.find(':', from);
        if (to == std::string::npos) {
            to = folders.size();
        }
        const std::string folder = to > from ? folders.substr(from, to - from) : ".";
        if (::access((folder + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        from = to + 1;
    }
    return false;
}

// What a whole process took: its wall time from start to end, its CPU time (user and system) and
// its peak resident size in KiB.
struct ProcessUse {
    double wall = 0;
    double cpu = 0;
    long peakKiB = 0;
};

double sfWallNow() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs the program (looked up on PATH) with the arguments; what it took through `use`, and its
// standard output through `output` when given (else it is discarded). With `fixedAddresses` the
// program runs without address randomisation. False when it cannot be run or does not end with
// status 0.
bool sfRunChild(const std::vector<std::string>& argv, ProcessUse& use,
                std::string* output = nullptr, bool fixedAddresses = false) {
    std::fflush(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (output != nullptr && ::pipe(pipeEnds) != 0) {
        return false;
    }
    const double start = sfWallNow();
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        std::vector<char*> args;
        for (const std::string& argument : argv) {
            args.push_back(const_cast<char*>(argument.c_str()));
        }
        args.push_back(nullptr);
        if (output != nullptr) {
            ::close(pipeEnds[0]);
        }
        if (fixedAddresses) {
            // Where the stack, the heap and the libraries fall moves the peak of one document
            // by up to 300 KiB from run to run; at fixed places runs of it agree.
            ::personality(ADDR_NO_RANDOMIZE);
        }
        const int out = output != nullptr ? pipeEnds[1] : ::open("/dev/null", O_WRONLY);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) {
            ::_exit(127);
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    if (output != nullptr) {
        ::close(pipeEnds[1]);
        char block[4096];
        ssize_t got;
        while ((got = ::read(pipeEnds[0], block, sizeof block)) > 0) {
            output->append(block, static_cast<std::size_t>(got));
        }
        ::close(pipeEnds[0]);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return false;
    }
    use.wall = sfWallNow() - start;
    use.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    use.peakKiB = usage.ru_maxrss;
    return true;
}

double sfMedian(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The medians of a process's runs.
struct Medians {
    std::vector<double> walls;
    std::vector<double> peaks;
    double bestCpu = -1;

    void fAdd(const ProcessUse& use) {
        walls.push_back(use.wall);
        peaks.push_back(static_cast<double>(use.peakKiB));
        if (bestCpu < 0 || use.cpu < bestCpu) {
            bestCpu = use.cpu;
        }
    }
    double aWall() const { return sfMedian(walls); }
    double aPeak() const { return sfMedian(peaks); }
};

// The folder of this program, where the other programs of the build lie.
std::string sfProgramFolder() {
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string(".") : self.parent_path().string();
}

// Writes out what the system still holds of the programs measured. A program the build has just
// linked is held as pages waiting to be written back, and until they are written every start of
// it is slower (a Generate All of the corpus took 46 ms against 36 ms for the same program
// flushed): the figures would measure the build, not the program as it is run once installed.
void sfFlushPrograms() {
    const std::string folder = sfProgramFolder();
    for (const std::string& program :
         {folder + "/" + kProgram, folder + "/pagegen", folder + "/miftokens"}) {
        const int fd = ::open(program.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            static_cast<void>(::fsync(fd));
            ::close(fd);
        }
    }
}

// The bar line of a measure: "met" or "MISSED"; true when met or no bar is set.
bool sfBar(const char* label, bool met, double bar) {
    if (bar <= 0) {
        return true;
    }
    std::printf("%sbar %.4f: %s\n", label, bar, met ? "met" : "MISSED");
    return met;
}

// The whole processes: pagegen and pandoc in turns, and pagegen's start-up. A child's peak
// resident size counts what it shared of this program's memory when it was forked (the kernel
// keeps the highest mark across exec), so they run while this program is small: before it makes
// its engine and runs its own conversions.
struct Processes {
    // False once a process failed, with a message printed; `pandoc` is empty without pandoc.
    bool ran = true;
    bool pandocInstalled = false;
    Medians ours;
    Medians pandoc;
    Medians startUp;
    // `miftokens` over the empty document, when it is built beside this program.
    bool tokensBuilt = false;
    Medians tokensStartUp;
};

// Makes the pages of `documents` in `pages` through a child of this program, so that this one
// stays small; false when the child fails.
bool sfMakePagesApart(const std::string& install, const std::string& description,
                      const std::vector<std::string>& documents, const std::string& pages) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        bool made = false;
        {
            Engine engine(install);
            made = sfGenerate(description, documents, pages) >= 0;
        }
        std::fflush(nullptr);
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the whole processes over the pages in `pages`, made from `documents` with `description`.
Processes sfMeasureProcesses(const std::string& pages, const std::string& description,
                             const std::vector<std::string>& documents) {
    Processes measured;
    const std::string pagegen = sfProgramFolder() + "/pagegen";
    ScratchFolder folder(kProgram);
    const std::string empty = folder.path() + "/empty.mif";
    std::ofstream(empty, std::ios::binary) << "<MIFFile 2015>\n";
    const std::string tokens = sfProgramFolder() + "/miftokens";
    measured.tokensBuilt = ::access(tokens.c_str(), X_OK) == 0;
    for (int round = 0; round < kProcessRounds; ++round) {
        ProcessUse use;
        if (!sfRunChild({pagegen, description, empty}, use)) {
            std::printf("start-up: %s failed\n", pagegen.c_str());
            measured.ran = false;
            return measured;
        }
        measured.startUp.fAdd(use);
        if (measured.tokensBuilt) {
            if (!sfRunChild({tokens, empty}, use)) {
                std::printf("start-up: %s failed\n", tokens.c_str());
                measured.ran = false;
                return measured;
            }
            measured.tokensStartUp.fAdd(use);
        }
    }
    measured.pandocInstalled = sfOnPath("pandoc");
    if (!measured.pandocInstalled) {
        return measured;
    }
    std::string article =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<article xmlns=\"http://docbook.org/ns/docbook\" version=\"5.0\">\n"
        "<title>anchor</title>\n";
    std::error_code failure;
    for (auto walk = std::filesystem::recursive_directory_iterator(pages, failure);
         !failure && walk != std::filesystem::recursive_directory_iterator();
         walk.increment(failure)) {
        if (walk->path().extension() == ".html") {
            sfParagraphTexts(sfReadAll(walk->path().string()), article);
        }
    }
    article += "</article>\n";
    const std::string input = folder.path() + "/anchor.dbk";
    std::ofstream(input, std::ios::binary) << article;
    std::vector<std::string> ours = {pagegen, description};
    ours.insert(ours.end(), documents.begin(), documents.end());
    // In turns, so that whatever else the machine does falls on both alike.
    for (int round = 0; round < kProcessRounds; ++round) {
        ProcessUse use;
        if (!sfRunChild(ours, use)) {
            std::printf("pandoc anchor: %s failed\n", pagegen.c_str());
            measured.ran = false;
            return measured;
        }
        measured.ours.fAdd(use);
        if (!sfRunChild({"pandoc", "-f", "docbook", "-t", "html", input}, use)) {
            std::printf("pandoc anchor: pandoc failed\n");
            measured.ran = false;
            return measured;
        }
        measured.pandoc.fAdd(use);
    }
    return measured;
}

// Prints the anchor and the start-up; `ours` is the best in-process conversion time, for the old
// figure. False when a bar is missed or a process failed.
bool sfPrintProcesses(const Processes& measured, double ours) {
    if (!measured.ran) {
        return false;
    }
    bool met = true;
    if (!measured.pandocInstalled) {
        std::printf("pandoc not installed\n");
    } else {
        const Medians& pagegen = measured.ours;
        const Medians& pandoc = measured.pandoc;
        std::printf("pagegen wall s %.3f peak KiB %.0f (median of %d)\n", pagegen.aWall(),
                    pagegen.aPeak(), kProcessRounds);
        std::printf("pandoc wall s %.3f peak KiB %.0f (median of %d)\n", pandoc.aWall(),
                    pandoc.aPeak(), kProcessRounds);
        const double wallRatio = pandoc.aWall() > 0 ? pagegen.aWall() / pandoc.aWall() : 0.0;
        const double peakRatio = pandoc.aPeak() > 0 ? pagegen.aPeak() / pandoc.aPeak() : 0.0;
        std::printf("pandoc wall ratio %.2f\n", wallRatio);
        met = sfBar("pandoc wall ratio ", wallRatio <= kMaxWallRatio, kMaxWallRatio);
        std::printf("pandoc peak ratio %.2f\n", peakRatio);
        met = sfBar("pandoc peak ratio ", peakRatio <= kMaxPeakRatio, kMaxPeakRatio) && met;
        std::printf("old pandoc anchor %.3f s (in-process conversion CPU / pandoc CPU %.2f)\n",
                    pandoc.bestCpu, pandoc.bestCpu > 0 ? ours / pandoc.bestCpu : 0.0);
    }
    std::printf("start-up ms %.1f (peak KiB %.0f)\n", measured.startUp.aWall() * 1000,
                measured.startUp.aPeak());
    if (measured.tokensBuilt) {
        const double tokens = measured.tokensStartUp.aWall();
        std::printf("miftokens start-up ms %.1f\n", tokens * 1000);
        const double ratio = tokens > 0 ? measured.startUp.aWall() / tokens : 0.0;
        std::printf("start-up ratio %.2f\n", ratio);
        met = sfBar("start-up ratio ", ratio <= kMaxStartUpRatio, kMaxStartUpRatio) && met;
    }
    return met;
}

std::uint64_t sfSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// The documents of the memory measurement.
struct Document {
    std::string path;
    int copies;
    int repeat;
    long peak;
    double heap;
};

// Makes the memory measurement's documents from `source` in `folder`: A1 of one copy, A16 of
// sixteen, A of at least 8 MB, B with A's copies and their texts repeated. False after a
// message when they cannot be made.
bool sfMakeDocuments(const std::string& source, const std::string& folder,
                     frameRepeatedDocument& generator, std::vector<Document>& documents) {
    std::string error;
    if (!generator.fRead(sfReadAll(source), error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, source.c_str(), error.c_str());
        return false;
    }
    const int copies = generator.fCopiesFor(kMemoryDocument);
    documents = {{folder + "/A1.mif", 1, 1, 0, 0},
                 {folder + "/A16.mif", kParagraphCopies, 1, 0, 0},
                 {folder + "/A.mif", copies, 1, 0, 0},
                 {folder + "/B.mif", copies, kRepeat, 0, 0}};
    for (const Document& document : documents) {
        if (folder.empty() || !generator.fWrite(document.path, document.copies, document.repeat)) {
            std::fprintf(stderr, "%s: %s cannot be written\n", kProgram, document.path.c_str());
            return false;
        }
    }
    return true;
}

// The memory measurement over documents made from `source`; false when the growth bar or the
// paragraph bar is missed or a document cannot be made or converted.
bool sfMemory(const std::string& description, const std::string& source, double maxGrowth) {
    ScratchFolder folder(kProgram);
    frameRepeatedDocument generator;
    std::vector<Document> documents;
    if (!sfMakeDocuments(source, folder.path(), generator, documents)) {
        return false;
    }
    // The chapter and its sixteen copies run in turns (kParagraphRounds); the large documents
    // run once.
    std::vector<std::vector<double>> peaks(documents.size());
    for (int round = 0; round < kParagraphRounds; ++round) {
        for (std::size_t i = 0; i < documents.size(); ++i) {
            Document& document = documents[i];
            if (round > 0 && document.copies > kParagraphCopies) {
                continue;
            }
            ProcessUse use;
            std::string heap;
            if (!sfRunChild({"/proc/self/exe", "--convert", description, document.path}, use, &heap,
                            true)) {
                std::fprintf(stderr, "%s: %s could not be converted\n", kProgram,
                             document.path.c_str());
                return false;
            }
            peaks[i].push_back(static_cast<double>(use.peakKiB));
            document.heap = std::atof(heap.c_str());
        }
    }
    for (std::size_t i = 0; i < documents.size(); ++i) {
        documents[i].peak = static_cast<long>(sfMedian(peaks[i]));
    }
    const Document& one = documents[0];
    const Document& sixteen = documents[1];
    const Document& a = documents[2];
    const Document& b = documents[3];
    const double sizeA = static_cast<double>(sfSize(a.path));
    const double sizeB = static_cast<double>(sfSize(b.path));
    std::printf("memory A %.1f MB: %ld KiB, B %.1f MB: %ld KiB, one copy: %ld KiB\n", sizeA / 1e6,
                a.peak, sizeB / 1e6, b.peak, one.peak);
    const double growth = sizeB > sizeA ? (b.peak - a.peak) * 1024.0 / (sizeB - sizeA) : 0.0;
    std::printf("text growth %.4f\n", growth);
    bool met = sfBar("growth ", growth <= maxGrowth, maxGrowth);
    // What the peaks hold beyond the live data is the allocator's: freed blocks it keeps.
    std::printf("heap growth %.4f (heap in use after Generate All)\n",
                sizeB > sizeA ? (b.heap - a.heap) / (sizeB - sizeA) : 0.0);
    const double paragraphs = generator.aParagraphsPerCopy();
    const double addedToSixteen = (sixteen.copies - one.copies) * paragraphs;
    const double bytes =
        addedToSixteen > 0 ? (sixteen.peak - one.peak) * 1024.0 / addedToSixteen : 0.0;
    std::printf("paragraph bytes %.0f (one copy: %ld KiB, %d copies: %ld KiB)\n", bytes, one.peak,
                sixteen.copies, sixteen.peak);
    met = sfBar("paragraph bytes ", bytes <= kMaxParagraphBytes, kMaxParagraphBytes) && met;
    const double addedToA = (a.copies - one.copies) * paragraphs;
    std::printf("old paragraph cost %.0f bytes (one copy against A)\n",
                addedToA > 0 ? (a.peak - one.peak) * 1024.0 / addedToA : 0.0);
    return met;
}

int sfBenchmark(const std::string& description, const std::vector<std::string>& files,
                double minRatio, double maxGrowth, const std::string& pages) {
    std::uint64_t total = 0;
    for (const std::string& path : files) {
        total += sfSize(path);
    }
    if (total == 0) {
        std::fprintf(stderr, "%s: the files are empty or missing\n", kProgram);
        return 1;
    }
    sfFlushPrograms();
    ScratchFolder install(kProgram);
    // The pages, for the anchor and the checker; the last round writes them again.
    ScratchFolder kept(kProgram);
    const std::string pageFolder = pages.empty() ? kept.path() : pages;
    if (!sfMakePagesApart(install.path() + "/install", description, files, pageFolder)) {
        return 1;
    }
    const Processes processes = sfMeasureProcesses(pageFolder, description, files);
    Engine engine(install.path() + "/install");
    Pass bestBaseline, bestOldBaseline;
    double bestConversion = -1;
    for (int round = 0; round < kRounds; ++round) {
        const Pass read = mifbench::sfPlainRead(files, total);
        const Pass counting = mifbench::sfCountingRead(files, total);
        const Pass scan = mifbench::sfScan(files, total, kProgram);
        const double seconds =
            sfGenerate(description, files, round + 1 == kRounds ? pageFolder : "");
        if (!read.ok || !counting.ok || !scan.ok || seconds < 0) {
            return 1;
        }
        Pass baseline;
        baseline.bytes = total;
        baseline.seconds = read.seconds + scan.seconds;
        mifbench::sfKeepBest(bestBaseline, baseline, round);
        Pass oldBaseline = baseline;
        oldBaseline.seconds = counting.seconds + scan.seconds;
        mifbench::sfKeepBest(bestOldBaseline, oldBaseline, round);
        if (bestConversion < 0 || seconds < bestConversion) {
            bestConversion = seconds;
        }
    }
    Pass conversion;
    conversion.bytes = total;
    conversion.seconds = bestConversion;
    const double ratio = sfRate(conversion) / sfRate(bestBaseline);
    const double oldRatio = sfRate(conversion) / sfRate(bestOldBaseline);
    std::printf("files %zu\n", files.size());
    std::printf("MIF MB %.2f\n", static_cast<double>(total) / 1e6);
    std::printf("baseline MB/s %.1f\n", sfRate(bestBaseline));
    std::printf("old baseline MB/s %.1f\n", sfRate(bestOldBaseline));
    std::printf("conversion MB/s %.1f\n", sfRate(conversion));
    std::printf("ratio %.4f (1/%.1f)\n", ratio, ratio > 0 ? 1 / ratio : 0.0);
    std::printf("old ratio %.4f (1/%.1f)\n", oldRatio, oldRatio > 0 ? 1 / oldRatio : 0.0);
    bool met = sfBar("", ratio >= minRatio, minRatio);
    if (engine.app.errors != 0) {
        std::printf("errors logged %llu\n", static_cast<unsigned long long>(engine.app.errors));
    }
    met = sfPrintProcesses(processes, bestConversion) && met;
    std::string test01;
    for (const std::string& path : files) {
        if (std::filesystem::path(path).filename() == "Test01.mif") {
            test01 = path;
        }
    }
    if (test01.empty()) {
        std::printf("memory: Test01.mif is not among the files\n");
    } else {
        met = sfMemory(description, test01, maxGrowth) && met;
    }
    return met ? 0 : 1;
}

// The child of the memory measurement: one Generate All of one document.
// Prints the heap in use at the generation's end.
int sfConvertOne(const std::string& description, const std::string& document) {
    ScratchFolder install(kProgram);
    Engine engine(install.path() + "/install");
    std::size_t heap = 0;
    if (sfGenerate(description, {document}, "", &heap) < 0) {
        return 1;
    }
    std::printf("%zu\n", heap);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double minRatio = 0;
    double maxGrowth = 0;
    std::string description = BENCH_CONVERT_TEMPLATE;
    std::string pages;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--min-ratio") == 0 && hasValue) {
            minRatio = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--max-growth") == 0 && hasValue) {
            maxGrowth = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--template") == 0 && hasValue) {
            description = argv[++i];
        } else if (std::strcmp(argv[i], "--pages") == 0 && hasValue) {
            pages = argv[++i];
        } else if (std::strcmp(argv[i], "--convert") == 0 && i + 2 < argc) {
            return sfConvertOne(argv[i + 1], argv[i + 2]);
        } else if (std::strcmp(argv[i], "--documents") == 0 && i + 2 < argc) {
            frameRepeatedDocument generator;
            std::vector<Document> documents;
            return sfMakeDocuments(argv[i + 1], argv[i + 2], generator, documents) ? 0 : 1;
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fputs(
            "usage: bench_convert [--min-ratio R] [--max-growth G] [--template DESC] "
            "[--pages DIR] FILE...\n",
            stderr);
        return 2;
    }
    return sfBenchmark(description, files, minRatio, maxGrowth, pages);
}
