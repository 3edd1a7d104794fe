// A number as the pages the system writes for Ghostscript give it: fixed, with four decimals,
// which PostScript reads whatever the locale, and 0 for a value that is not finite.
#pragma once

#include <string>

std::string framePostScriptNumber(double value);
