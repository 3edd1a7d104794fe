// bprobe ctype FILE: the content type the system assigns to FILE (a relative FILE is taken
// from the working directory).
#include <cstdio>

#include "command.h"
#include "files/bFile.h"
#include "files/bpFileInfo.h"

namespace {

int runCtype(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: bprobe ctype FILE\n");
        return 2;
    }
    bFile here;
    bpFileInfo::fGetCurrentDir(here);
    bFile file(here, bPathType::eNative, bString(argv[0]), bString());
    if (!file.QueryStatAndType()) {
        std::fprintf(stderr, "bprobe ctype: %s: no such file\n", argv[0]);
        return 1;
    }
    bprobe::fPrintLine(file.aType());
    return 0;
}

}  // namespace

BPROBE_COMMAND("ctype", "FILE", runCtype);
