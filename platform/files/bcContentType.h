// Content types of files from their first bytes: the header of the system's own file types,
// the signatures of MIF, FrameMaker, GIF, PostScript, HTML and XML, then the extension, then
// a plain-text or binary verdict.
#pragma once

#include <cstddef>

#include "bString.h"

// The positions of the first and second double-quote byte within the first `length` bytes;
// both -1 when absent. True when both were found.
bool bcLocateQuotes(const char* bytes, int length, int& first, int& second);

// Recognises the content-type header at the start of `bytes` (n of them): an object record of
// a string whose text begins with "brenvik" in lower case. Gives the type and the header's
// length in bytes.
bool bcReadTypeHeader(const char* bytes, std::size_t n, bString& type, std::size_t& length);

// The type of a file that has no recognised header, from its first `n` bytes and its
// extension.
bString bcSniffContentType(const char* bytes, std::size_t n, const bString& extension);
