/*
 * Prints className and what on one stderr line, then aborts.
 */
#include "tokens/vdtpStop.h"

#include <cstdio>
#include <cstdlib>

void vdtpStop(const char* className, const char* what) {
    std::fprintf(stderr, "%s: %s\n", className, what);
    std::abort();
}
