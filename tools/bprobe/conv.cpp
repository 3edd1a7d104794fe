// bprobe conv [-c] FROM TO: converts standard input from encoding-table row FROM to row TO
// (decimal, 0-24) through UTF-16, dropping what either row cannot carry. With -c the input is
// read as a mixture of FrameRoman and FROM, as MIF text in a two-byte encoding is when combining
// is asked for. A zero byte separates texts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FMUEncoding.h"
#include "command.h"
#include "textfilter.h"

namespace {

bool parseRow(const char* text, FTextEncodingT* row) {
    long value = 0;
    if (!bprobe::fParseNumber(text, 0, 24, value)) {
        return false;
    }
    *row = static_cast<FTextEncodingT>(value);
    return true;
}

unsigned char* convertCombined(FTextEncodingT from, FTextEncodingT to, const unsigned char* text) {
    unsigned short* units = FMUCvCombStrToUni(FMUEncFrameRoman, from, text, nullptr, nullptr);
    if (units == nullptr) {
        return nullptr;
    }
    unsigned char* result = FMUCvUniToStr(to, units, nullptr, nullptr);
    std::free(units);
    return result;
}

int runConv(int argc, char** argv) {
    const bool combine = argc > 0 && std::strcmp(argv[0], "-c") == 0;
    if (combine) {
        --argc;
        ++argv;
    }
    FTextEncodingT from = 0;
    FTextEncodingT to = 0;
    if (argc != 2 || !parseRow(argv[0], &from) || !parseRow(argv[1], &to)) {
        std::fprintf(stderr, "usage: bprobe conv [-c] FROM TO   (rows 0-24)\n");
        return 2;
    }
    return bprobe::fRunTextFilter([combine, from, to](const unsigned char* text) {
        return combine ? convertCombined(from, to, text)
                       : FMUCvStr(from, to, text, nullptr, nullptr);
    });
}

}  // namespace

BPROBE_COMMAND("conv",
               "[-c] FROM TO  (encoding rows 0-24; -c: FrameRoman mixed with FROM; standard "
               "input to standard output)",
               runConv);
