// The output file of a MIF-to-MIF filter: what a filter checks before it truncates the output,
// and how it takes back an output it could not finish.
#pragma once

#include "files/bFile.h"

// Whether the output names the input file itself: opening it would truncate the input before
// it is read.
bool frameFilterOutputIsInput(const bFile& input, const bFile& output);

// Removes an output the filter could not finish, so that no cut-short file stays behind (a
// filter's output is taken as valid whenever it exists). Only a regular file: an output that is
// a device or a pipe holds nothing of the copy to take back.
void frameFilterRemoveOutput(const bFile& output);
