// bprobe cmyk C M Y K: the web colour ("#rrggbb") of a CMYK colour given as four percentages.
#include <cstdio>

#include "command.h"
#include "pathcommand.h"
#include "read/frameWebColor.h"

namespace {

int runCmyk(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bprobe cmyk C M Y K\n");
        return 2;
    }
    bString colour;
    frameConvertCMYKToRGBWebFormat(bFloat(bString(argv[0])), bFloat(bString(argv[1])),
                                   bFloat(bString(argv[2])), bFloat(bString(argv[3])), colour);
    bprobe::fPrintLine(colour);
    return 0;
}

}  // namespace

BPROBE_COMMAND("cmyk", "C M Y K  (percentages; prints the web colour)", runCmyk);
