// frameGhostscript: one Ghostscript interpreter from creation to deletion, inside the calling
// thread, through the library's API. Nothing of an interpreter outlives the run.
#pragma once

#include <vector>

#include "bString.h"

// Standard output and standard error of the interpreter: takes every byte and keeps none. It
// must claim every byte: a short count makes any PostScript that prints fail.
int frameGhostscriptCallback(void* handle, const char* text, int length);

// Runs one interpreter over the words ("gs" first) and deletes it, failed runs included. True
// when the interpreter ran to its end, which the trailing "quit" of a vector makes Ghostscript's
// quit code.
bool frameRunGhostscript(const std::vector<bString>& words);
