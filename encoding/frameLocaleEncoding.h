// The encoding in which the process locale names files, for the GUI's file-name text.
#pragma once

#include "FMUEncoding.h"

// The encoding of the locale's codeset (nl_langinfo(CODESET) of the current LC_CTYPE): "EUC-JP"
// is EUC-JP; a name from the charset column of the encoding-name table (compared ignoring case,
// "-" and "_") is that row; ASCII (the C and POSIX locales) and every other name are UTF-8,
// which is how the toolkit reads file names.
FTextEncodingT frameLocaleEncoding();
// The same rule for a given codeset name.
FTextEncodingT frameCodesetEncoding(const char* codeset);
