// Input files of the MIF scanners: opened by path, read in blocks, closed. The scanners read
// nothing else, so no scanner can fall back to standard input.
#pragma once

#include <cstddef>

#include "files/bpReadBlock.h"

// Opens a file for reading; a negative result when it cannot be opened (a folder cannot).
int frameScanOpen(const char* path);

// Why frameScanOpen cannot open the file: the system's reason, for a message.
const char* frameScanOpenFailure(const char* path);

// Reads up to `count` bytes into `buffer`: the count read, 0 at the end of the file, negative on
// a read error. An interrupted read is retried.
long frameScanRead(int file, char* buffer, std::size_t count);

// Closes a file opened by frameScanOpen; a negative handle is ignored.
void frameScanClose(int file);

// What was read of a file ahead of the scanner: the system is asked for 64 KiB at a time, and
// the scanner's blocks (8 KiB as a rule) are handed out of it, which saves most of the system
// calls (each costs far more than copying its bytes again). Zero-initialised before the first
// read; the memory is taken at the first read and given back with frameScanDropAhead. It is the
// thread's read block (bpReadBlock), which the next file read on the thread takes again: every
// document is scanned several times, and fresh memory for each would cost a page fault per page.
struct frameScanAhead {
    char* data;
    std::size_t filled;
    std::size_t used;
    // The file's end was read: the file is read as it stood then, and is not asked again.
    bool ended;
};

constexpr std::size_t kScanAheadSize = bpReadBlock::kSize;

// Reads up to `count` bytes as frameScanRead does, through what was read ahead. A block as
// large as the read-ahead, or no memory for it, reads directly. Once the end was read, every
// further read is at the end.
long frameScanReadAhead(frameScanAhead& ahead, int file, char* buffer, std::size_t count);

// Releases what was read ahead.
void frameScanDropAhead(frameScanAhead& ahead);
