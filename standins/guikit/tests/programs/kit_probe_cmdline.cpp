// A program on the kit's main that ends before its first window: it needs no display.
#include <cstdio>

#include "zApp.h"

void zApp::main() {
    std::printf("%s\n", cmdLine().data());
}
