// bprobe conv FROM TO: converts standard input from encoding-table row FROM to row TO (decimal,
// 0-24) through UTF-16, dropping what either row cannot carry. A zero byte separates texts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FMUEncoding.h"
#include "command.h"

namespace {

bool parseRow(const char* text, FTextEncodingT* row) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || text[0] == '-' || text[0] == '+' || value > 24) {
        return false;
    }
    *row = static_cast<FTextEncodingT>(value);
    return true;
}

int runConv(int argc, char** argv) {
    FTextEncodingT from = 0;
    FTextEncodingT to = 0;
    if (argc != 2 || !parseRow(argv[0], &from) || !parseRow(argv[1], &to)) {
        std::fprintf(stderr, "usage: bprobe conv FROM TO   (rows 0-24)\n");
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
        std::string text = input.substr(start, end == std::string::npos ? end : end - start);
        unsigned char* converted = FMUCvStr(
            from, to, reinterpret_cast<const unsigned char*>(text.c_str()), nullptr, nullptr);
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

BPROBE_COMMAND("conv", "FROM TO  (encoding rows 0-24; standard input to standard output)", runConv);
