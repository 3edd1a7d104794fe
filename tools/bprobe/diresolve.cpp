// bprobe diresolve [--mif8] BASE TEXT: the absolute path of the file that the MIF path TEXT
// (as MIF holds it, escapes and all) names from the file BASE (host notation, taken from the
// working directory when relative). --mif8: TEXT comes from a MIF file of version 8 or later.
#include <cstdio>

#include "command.h"
#include "files/bcFileNames.h"
#include "pathcommand.h"
#include "read/frameDIString.h"

namespace {

int runDiresolve(int argc, char** argv) {
    const bool mif8 = bprobe::fTakeOption("--mif8", argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bprobe diresolve [--mif8] BASE TEXT\n");
        return 2;
    }
    bFile here;
    bcGetCurrentDir(here);
    const bFile base(here, bPathType::eNative, bString(argv[0]), bString());
    bFile file;
    frameConvertDIString(bString(argv[1]), file, base, mif8);
    bprobe::fPrintLine(file.aAbsPath());
    return 0;
}

}  // namespace

BPROBE_COMMAND("diresolve", "[--mif8] BASE TEXT  (a MIF path resolved against the file BASE)",
               runDiresolve);
