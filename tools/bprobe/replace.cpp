// bprobe replace PATTERN REPLACEMENT TEXT: TEXT with every match of PATTERN replaced.
#include <cstdio>

#include "bRegExp.h"
#include "command.h"

namespace {

int runReplace(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bprobe replace PATTERN REPLACEMENT TEXT\n");
        return 2;
    }
    bString text(argv[2]);
    text.fReplaceAll(bRegExp(bString(argv[0])), bString(argv[1]));
    bprobe::fPrintLine(text);
    return 0;
}

}  // namespace

BPROBE_COMMAND("replace", "PATTERN REPLACEMENT TEXT", runReplace);
