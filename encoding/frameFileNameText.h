// The text of a file name. A file system keeps a name as bytes; the system reads them as UTF-8
// when they are well-formed UTF-8 (the names MIF 8 and later give, and every name of a UTF-8
// session), and otherwise in the codeset of the process locale (names of older MIF or of a
// Latin-1 or EUC-JP session). A name is shown, converted to an output character set and cut
// by this one rule, so none of them depends on which program or locale made the name.
#pragma once

#include <cstddef>
#include <string_view>

#include "FMUEncoding.h"

// The encoding in which the bytes of `name` are read.
FTextEncodingT frameFileNameEncoding(std::string_view name);
// The byte length of the longest start of `name` that is at most `limit` bytes and ends where
// one of its characters ends. A byte that begins no character is a character of its own.
std::size_t frameFileNameCutLength(std::string_view name, std::size_t limit);
