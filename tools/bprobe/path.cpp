// bprobe path FROM TO TEXT: TEXT (not as a directory) listed in notation FROM and generated in
// notation TO; FROM and TO are notation values in decimal.
#include <cstdio>

#include "bString.h"
#include "command.h"
#include "pathcommand.h"
#include "paths/bcPathAlgorithms.h"

namespace {

int runPath(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bprobe path FROM TO TEXT\n");
        return 2;
    }
    int from = 0;
    int to = 0;
    if (!bprobe::fParseNotation(argv[0], from) || !bprobe::fParseNotation(argv[1], to)) {
        std::fprintf(stderr, "bprobe path: FROM and TO must be notation numbers from 0 to 39\n");
        return 2;
    }
    bString out;
    bcPathTrans(from, bString(argv[2]), to, out, false);
    bprobe::fPrintLine(out);
    return 0;
}

}  // namespace

BPROBE_COMMAND("path", "FROM TO TEXT", runPath);
