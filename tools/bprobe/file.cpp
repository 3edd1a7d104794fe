// bprobe file DIR NOTATION TEXT: the file that TEXT, in notation NOTATION (a notation value in
// decimal), names from the folder DIR (a relative DIR is taken from the working directory).
// Prints the file's absolute path, then "inside" or "outside": whether it lies in DIR's tree.
#include <cstdio>

#include "command.h"
#include "files/bFile.h"
#include "files/bcFileNames.h"
#include "pathcommand.h"

namespace {

int runFile(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bprobe file DIR NOTATION TEXT\n");
        return 2;
    }
    int notation = 0;
    if (!bprobe::fParseNotation(argv[1], notation)) {
        std::fprintf(stderr, "bprobe file: NOTATION must be a notation number from 0 to 39\n");
        return 2;
    }
    bFile here;
    bcGetCurrentDir(here);
    const bFile dir(here, bPathType::eNative, bString(argv[0]), bFile::directory);
    const bFile file(dir, static_cast<bPathType::TypeEnum>(notation), bString(argv[2]), bString());
    bprobe::fPrintLine(file.aAbsPath());
    bprobe::fPrintLine(bString(bcFileInDirHier(dir, file) ? "inside" : "outside"));
    return 0;
}

}  // namespace

BPROBE_COMMAND("file", "DIR NOTATION TEXT  (prints the absolute path, then inside or outside)",
               runFile);
