// bprobe conv FROM TO: converts standard input from encoding-table row FROM to row TO (decimal,
// 0-24) through UTF-16, dropping what either row cannot carry. A zero byte separates texts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FMUEncoding.h"
#include "command.h"
#include "textfilter.h"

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
    return bprobe::fRunTextFilter([from, to](const unsigned char* text) {
        return FMUCvStr(from, to, text, nullptr, nullptr);
    });
}

}  // namespace

BPROBE_COMMAND("conv", "FROM TO  (encoding rows 0-24; standard input to standard output)", runConv);
