// Input files of the MIF scanners: opened by path, read in blocks, closed. The scanners read
// nothing else, so no scanner can fall back to standard input.
#pragma once

#include <cstddef>

// Opens a file for reading; a negative result when it cannot be opened (a folder cannot).
int frameScanOpen(const char* path);

// Reads up to `count` bytes into `buffer`: the count read, 0 at the end of the file, negative on
// a read error. An interrupted read is retried.
long frameScanRead(int file, char* buffer, std::size_t count);

// Closes a file opened by frameScanOpen; a negative handle is ignored.
void frameScanClose(int file);
