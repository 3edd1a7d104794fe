// objstream: reads one object graph from a file in the portable object stream.
//   objstream read FILE   prints "ok <root class id>" ("ok nil" for a nil root) or the error
//                         (exit 1)
//   objstream copy FILE...  writes each file's graph back to standard output in the portable
//                           form, one after the other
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
    std::fprintf(stderr, "usage: objstream read FILE\n       objstream copy FILE...\n");
    return 2;
}

// Reads the one graph of `path` into `root`; false, with the reason printed, when it cannot.
bool readGraph(const char* path, std::unique_ptr<RWCollectable>& root) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "objstream: cannot open %s\n", path);
        return false;
    }
    RWpistream in(file);
    RWCollectable* read = nullptr;
    try {
        RWCollectable::tryRecursiveRestore(in, read);
    } catch (const RWxmsg& error) {
        std::printf("%s\n", error.why());
        return false;
    }
    root.reset(read);
    // A nil root ("@0") is a whole record; a failed stream is not.
    if (in.fail()) {
        std::printf("malformed stream\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const bool copy = argc >= 3 && std::strcmp(argv[1], "copy") == 0;
    if (!copy && (argc != 3 || std::strcmp(argv[1], "read") != 0)) {
        return usage();
    }
    bpEnableAllRuntimeObjects();
    if (!copy) {
        std::unique_ptr<RWCollectable> root;
        if (!readGraph(argv[2], root)) {
            return 1;
        }
        if (root) {
            std::printf("ok %u\n", static_cast<unsigned>(root->isA()));
        } else {
            std::printf("ok nil\n");
        }
        return 0;
    }
    for (int i = 2; i < argc; ++i) {
        std::unique_ptr<RWCollectable> root;
        if (!readGraph(argv[i], root)) {
            return 1;
        }
        RWpostream out(std::cout);
        out << root.get();
        out.flush();
        if (!out.good()) {
            return 1;
        }
    }
    return 0;
}
