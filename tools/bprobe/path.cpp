// bprobe path FROM TO TEXT: TEXT (not as a directory) listed in notation FROM and generated in
// notation TO; FROM and TO are notation values in decimal.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "bString.h"
#include "paths/bcPathAlgorithms.h"
#include "command.h"
#include "pathcommand.h"

namespace {

bool parseNotation(const char* text, int& out) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < 0 || value > 39) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

int runPath(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bprobe path FROM TO TEXT\n");
        return 2;
    }
    int from = 0;
    int to = 0;
    if (!parseNotation(argv[0], from) || !parseNotation(argv[1], to)) {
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
