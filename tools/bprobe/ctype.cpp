// bprobe ctype FILE: the content type the system assigns to FILE (a relative FILE is taken
// from the working directory).
#include <cstdio>

#include "files/bFile.h"
#include "files/bpFileInfo.h"
#include "command.h"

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
    std::fwrite(file.aType().data(), 1, file.aType().length(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace

BPROBE_COMMAND("ctype", "FILE", runCtype);
