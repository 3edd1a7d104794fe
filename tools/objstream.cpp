// objstream: reads one object graph from a file in the portable object stream.
//   objstream read FILE   prints "ok <root class id>" ("ok nil" for a nil root) or the error
//                         (exit 1)
//   objstream copy FILE   writes the graph back to standard output in the portable form
// Every stored class of the system is registered, so any file the system writes can be read.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include "RWCollectable.h"
#include "RWpstream.h"
#include "RWxmsg.h"
#include "bpEnableAllRuntimeObjects.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: objstream read FILE\n       objstream copy FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc != 3 || (std::strcmp(argv[1], "read") != 0 && std::strcmp(argv[1], "copy") != 0)) {
        return usage();
    }
    bpEnableAllRuntimeObjects();
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "objstream: cannot open %s\n", argv[2]);
        return 1;
    }
    RWpistream in(file);
    RWCollectable* read = nullptr;
    try {
        RWCollectable::tryRecursiveRestore(in, read);
    } catch (const RWxmsg& error) {
        std::printf("%s\n", error.why());
        return 1;
    }
    std::unique_ptr<RWCollectable> root(read);
    // A nil root ("@0") is a whole record; a failed stream is not.
    if (in.fail()) {
        std::printf("malformed stream\n");
        return 1;
    }
    if (std::strcmp(argv[1], "read") == 0) {
        if (root) {
            std::printf("ok %u\n", static_cast<unsigned>(root->isA()));
        } else {
            std::printf("ok nil\n");
        }
        return 0;
    }
    RWpostream out(std::cout);
    out << root.get();
    out.flush();
    return out.good() ? 0 : 1;
}
