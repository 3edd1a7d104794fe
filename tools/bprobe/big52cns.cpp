// bprobe big52cns: Big5 to CNS 11643 in EUC form, standard input to standard output. A zero byte
// separates texts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TransferForms.h"
#include "command.h"

namespace {

// Reads all of standard input into memory, then converts it one text at a time and writes each
// result with the zero bytes put back between them. Each text is cut into its own string, so the
// converter gets a terminated buffer with no zero byte inside it.
unsigned char* convert(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    return Big52CNSEUC(bytes, static_cast<unsigned>(text.size()), nullptr);
}

int runBig52Cns(int argc, char**) {
    if (argc != 0) {
        std::fprintf(stderr, "usage: bprobe big52cns < input > output\n");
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
        // A text with a null result prints nothing, but its separator still goes out, so output
        // texts stay in step with input texts.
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

}  // namespace

BPROBE_COMMAND("big52cns", "< input > output  (Big5 to CNS 11643 in EUC form)", runBig52Cns);
