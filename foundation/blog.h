// The debug log: one output stream for the whole program that discards whatever is written to
// it, and the filter that the environment variable BLOG_REGEXP gives. Nothing that goes
// through these entry points shows anywhere or changes any other state.
#pragma once

#include <ostream>

#include "bRegExp.h"
#include "bString.h"

// The debug-log stream, created on first use and always in the failed state.
std::ostream& blog();

// Debug output of `text` under a filter expression; discarded.
void blogF(const bString& text);
void blogF(const bString& text, const bString& filter);

// The text of BLOG_REGEXP as it was when the debug-log stream was created.
const bString& aBlogString();
// An expression compiled from that text.
const bRegExp& aBlogRE();
// Always empty.
const bString& aPreviousFilter();
