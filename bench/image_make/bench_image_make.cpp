// bench_image_make: making one image in the program against bare Ghostscript on the same
// PostScript, in the same run.
//
//   bench_image_make [--max-ratio R] FIXTURE_DIR
//
// Each case rasterises a fixture of FIXTURE_DIR, copied into a scratch folder, once through
// frameMakeImage and once through the `gs` program, started as a child process with the
// equivalent argument vector in the fixture's folder. Both are run several times, in turns, and
// the best time of each counts, so that a busy machine spoils neither side. The ratio is the
// program's time over bare Ghostscript's; with --max-ratio the exit status is 1 when any ratio
// is above R, or when either side fails to make its image.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bApp.h"
#include "image/frameMakeImage.h"

namespace {

constexpr int kRounds = 7;

struct Case {
    const char* name;
    const char* fixture;
    double width;  // inches
    double height;
    int resolution;
    const char* options;
    const char* output;
    // What bare Ghostscript runs in its place.
    const char* baselineOptions;
    const char* baselineOutput;
};

const Case kCases[] = {
    {"frame png16m", "frame.ps", 4, 3, 96, "-sDEVICE=png16m", "frame-p.png", "-sDEVICE=png16m",
     "frame-g.png"},
    {"page png16m", "page.ps", 8.5, 11, 150, "-sDEVICE=png16m", "page-p.png", "-sDEVICE=png16m",
     "page-g.png"},
    // Bare Ghostscript has no GIF device: png256 rasterises into the same 6 x 6 x 6 cube at 8
    // bits per pixel and writes a compressed file.
    {"frame gif", "frame.ps", 4, 3, 96, "", "frame-p.gif", "-sDEVICE=png256", "frame-g.png"},
    {"page gif", "page.ps", 8.5, 11, 150, "", "page-p.gif", "-sDEVICE=png256", "page-g.png"},
    {"frame gif web transparent interlaced", "frame.ps", 4, 3, 96,
     "-dwebpalette=1 -dtransparent=1 -dinterlaced=1", "frame-p.gif", "-sDEVICE=png256",
     "frame-g.png"},
    {"page gif web transparent interlaced", "page.ps", 8.5, 11, 150,
     "-dwebpalette=1 -dtransparent=1 -dinterlaced=1", "page-p.gif", "-sDEVICE=png256",
     "page-g.png"},
};

double sfNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bFile sfFixture(const std::string& folder, const Case& c) {
    return bFile(bPathType::eNative, bString(folder + "/" + c.fixture), bFile::postscript);
}

double sfProgram(const std::string& folder, const Case& c, bool& ok) {
    const double start = sfNow();
    ok = frameMakeImage(sfFixture(folder, c), c.output, c.options, c.resolution, c.resolution,
                        c.width, c.height);
    return sfNow() - start;
}

// Starts `gs` with the vector the program builds for the baseline, in the fixture's folder,
// its output thrown away as the program's callbacks throw it away.
double sfBareGhostscript(const std::string& folder, const Case& c, bool& ok) {
    frameImageCall call(sfFixture(folder, c), c.baselineOutput, c.baselineOptions, c.resolution,
                        c.resolution, c.width, c.height);
    std::vector<char*> argv;
    for (const bString& word : call.aVector().aWords()) {
        argv.push_back(const_cast<char*>(word.data()));
    }
    argv.push_back(nullptr);
    const double start = sfNow();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (chdir(folder.c_str()) != 0 || null < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 ||
            dup2(null, 2) < 0) {
            _exit(127);
        }
        execvp("gs", argv.data());
        _exit(127);
    }
    int status = 0;
    ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
    return sfNow() - start;
}

bool sfCopy(const std::string& from, const std::string& to) {
    std::error_code error;
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                      error);
}

}  // namespace

int main(int argc, char** argv) {
    double maxRatio = 0;
    std::string fixtures;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max-ratio") == 0 && i + 1 < argc) {
            maxRatio = std::atof(argv[++i]);
        } else {
            fixtures = argv[i];
        }
    }
    if (fixtures.empty()) {
        std::fputs("usage: bench_image_make [--max-ratio R] FIXTURE_DIR\n", stderr);
        return 2;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "bench_image_make.XXXXXX");
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("bench_image_make: scratch folder");
        return 1;
    }
    // Both sides get the same font folders.
    ::setenv("ZUVEZIZUDEZ", folder.c_str(), 0);
    bApp app("Brenvik", "bench_image_make", "7.0");

    bool allOk = true;
    bool met = true;
    std::printf("%-36s %12s %12s %8s\n", "case", "program ms", "gs ms", "ratio");
    for (const Case& c : kCases) {
        if (!sfCopy(fixtures + "/" + c.fixture, folder + "/" + c.fixture)) {
            std::fprintf(stderr, "bench_image_make: cannot copy %s\n", c.fixture);
            allOk = false;
            continue;
        }
        double bestProgram = 0;
        double bestBare = 0;
        bool ok = true;
        for (int round = 0; round < kRounds && ok; ++round) {
            bool programOk = false;
            bool bareOk = false;
            const double program = sfProgram(folder, c, programOk);
            const double bare = sfBareGhostscript(folder, c, bareOk);
            ok = programOk && bareOk;
            bestProgram = round == 0 ? program : std::min(bestProgram, program);
            bestBare = round == 0 ? bare : std::min(bestBare, bare);
        }
        if (!ok) {
            std::fprintf(stderr, "bench_image_make: %s: an image was not made\n", c.name);
            allOk = false;
            continue;
        }
        const double ratio = bestProgram / bestBare;
        met = met && ratio <= maxRatio;
        std::printf("%-36s %12.1f %12.1f %8.3f\n", c.name, bestProgram * 1e3, bestBare * 1e3,
                    ratio);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!allOk) {
        return 1;
    }
    if (maxRatio > 0) {
        std::printf("bar %.2f: %s\n", maxRatio, met ? "met" : "MISSED");
        return met ? 0 : 1;
    }
    return 0;
}
