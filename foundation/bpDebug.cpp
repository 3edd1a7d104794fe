/*
 * Takes dump requests and drops them, reading neither title nor tree.
 */
#include "bpDebug.h"

void bpDebug::dump(const char*, int) {}
