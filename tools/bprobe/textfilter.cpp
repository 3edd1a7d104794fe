/*
 * Collects standard input to its end before converting, then runs the converter on one text at a
 * time.
 */
#include "textfilter.h"

#include <cstdio>
#include <cstdlib>

namespace bprobe {

int fRunTextFilter(const TextConverter& convert) {
    std::string input;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        input.append(chunk, got);
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = input.find('\0', start);
        // Input "a\0b" gives "a", then "b"; empty input, or input ending in a zero byte, still
        // gives a last empty text to convert.
        const std::string text = input.substr(start, end == std::string::npos ? end : end - start);
        unsigned char* converted = convert(reinterpret_cast<const unsigned char*>(text.c_str()));
        if (converted != nullptr) {
            std::fputs(reinterpret_cast<char*>(converted), stdout);
            std::free(converted);
        }
        if (end == std::string::npos) {
            break;
        }
        std::fputc('\0', stdout);
        start = end + 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace bprobe
