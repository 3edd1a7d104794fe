// Runs a converter of zero-terminated texts as a filter from standard input to standard
// output. A zero byte in the input separates texts and is copied between their results.
#pragma once

#include <functional>
#include <string>

namespace bprobe {

// The converter returns a malloc'ed result, or null for none; the filter frees it.
using TextConverter = std::function<unsigned char*(const unsigned char* text)>;

int fRunTextFilter(const TextConverter& convert);

}  // namespace bprobe
