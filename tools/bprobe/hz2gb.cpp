// bprobe hz2gb: HZ to 8-bit GB 2312, standard input to standard output. A zero byte separates
// texts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TransferForms.h"
#include "command.h"

namespace {

// Converts HZ texts from standard input, which is read whole first so that a text may span several
// chunks. The converter gets no length, so the string's terminator marks the end of each text.
unsigned char* convert(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    return HzToGb8(bytes);
}

int runHz2Gb(int argc, char**) {
    if (argc != 0) {
        std::fprintf(stderr, "usage: bprobe hz2gb < input > output\n");
        return 2;
    }
    std::string input;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), stdin)) > 0) {
        input.append(chunk, got);
    }
    size_t start = 0;
    for (;;) {
        size_t end = input.find('\0', start);
        unsigned char* converted =
            convert(input.substr(start, end == std::string::npos ? end : end - start));
        if (converted != nullptr) {
            std::fputs(reinterpret_cast<char*>(converted), stdout);
            std::free(converted);
        }
        // Tested after the conversion, so the last text needs no separator: "A", zero, "B" gives
        // two texts and one zero byte, and empty input is one empty text.
        if (end == std::string::npos) {
            break;
        }
        std::fputc('\0', stdout);
        start = end + 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

BPROBE_COMMAND("hz2gb", "< input > output  (HZ to 8-bit GB 2312)", runHz2Gb);
