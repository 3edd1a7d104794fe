// bprobe uniquename [--pair REG DOS]... [--numbered] SOURCE EXTENSION [INDEX]
// bprobe validpath [--pair REG DOS]... PATH
// The output names of a project's registry. Each pair of names (without extension) is
// registered first in an empty registry; then uniquename prints the regular and the DOS name of
// a page of the file SOURCE with the new EXTENSION (split part INDEX, default 0, numbered only
// with --numbered), and validpath the regular and the DOS path made for PATH, joined by a TAB.
#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "command.h"
#include "naming/vdtSplitFilesInfo.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

// Takes the leading --pair options off the arguments into the registry.
bool takePairs(const char* command, int& argc, char**& argv, vdtSplitFilesInfo& registry) {
    while (argc > 0 && std::string(argv[0]) == "--pair") {
        if (argc < 3) {
            std::fprintf(stderr, "bprobe %s: --pair takes a regular and a DOS name\n", command);
            return false;
        }
        registry.fRegToDOSAndDOSToRegInsert(bString(argv[2]), bString(argv[1]));
        argc -= 3;
        argv += 3;
    }
    return true;
}

vdtSplitFilesInfo* newRegistry() {
    bpEnableRuntimeObjects();
    bpEnablePlatformRuntimeObjects();
    vdtpEnableModelClasses();
    auto* registry = new vdtSplitFilesInfo;
    registry->fConstruct();
    return registry;
}

void printPair(const bString& reg, const bString& dos) {
    bprobe::fPrintLine(reg + "\t" + dos);
}

int runUniqueName(int argc, char** argv) {
    const std::unique_ptr<vdtSplitFilesInfo> registry(newRegistry());
    if (!takePairs("uniquename", argc, argv, *registry)) {
        return 2;
    }
    const bool numbered = bprobe::fTakeOption("--numbered", argc, argv);
    long index = 0;
    if (argc < 2 || argc > 3 ||
        (argc == 3 && !bprobe::fParseNumber(argv[2], INT_MIN, INT_MAX, index))) {
        std::fprintf(stderr,
                     "usage: bprobe uniquename [--pair REG DOS]... [--numbered] SOURCE "
                     "EXTENSION [INDEX]\n");
        return 2;
    }
    const bFile source(bPathType::eNative, bString(argv[0]), bString());
    bString reg;
    bString dos;
    registry->fGenerateUniquePaths(source, bString(argv[1]), vdtFSToken(vdtFSToken::eNewFiles),
                                   static_cast<int>(index), numbered, reg, dos);
    printPair(reg, dos);
    return 0;
}

int runValidPath(int argc, char** argv) {
    const std::unique_ptr<vdtSplitFilesInfo> registry(newRegistry());
    if (!takePairs("validpath", argc, argv, *registry)) {
        return 2;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: bprobe validpath [--pair REG DOS]... PATH\n");
        return 2;
    }
    bString regPath;
    bString dosPath;
    bString regName;
    bString dosName;
    registry->fGenerateValidPaths(bString(argv[0]), regPath, dosPath, regName, dosName);
    printPair(regPath, dosPath);
    return 0;
}

}  // namespace

BPROBE_COMMAND("uniquename", "[--pair REG DOS]... [--numbered] SOURCE EXTENSION [INDEX]",
               runUniqueName);
BPROBE_COMMAND("validpath", "[--pair REG DOS]... PATH", runValidPath);
