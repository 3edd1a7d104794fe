// bprobe hz2gb, gb2hz, big52cns, cns2big5: the transfer-form converters as filters from
// standard input to standard output. A zero byte separates texts.
#include "TransferForms.h"

#include <cstdio>
#include <cstring>

#include "command.h"
#include "textfilter.h"

namespace {

// Counts the bytes up to the terminating zero, for the converters that take a length. The filter
// cuts its input at zero bytes, so this covers the whole text.
unsigned length(const unsigned char* text) {
    return static_cast<unsigned>(std::strlen(reinterpret_cast<const char*>(text)));
}

// Texts come from standard input only, so an argument gives the usage line and 2; otherwise the
// result is the filter's 0 or 1.
int runFilter(int argc, const char* name, const bprobe::TextConverter& convert) {
    if (argc != 0) {
        std::fprintf(stderr, "usage: bprobe %s < input > output\n", name);
        return 2;
    }
    return bprobe::fRunTextFilter(convert);
}

int runHz2Gb(int argc, char**) {
    return runFilter(argc, "hz2gb", [](const unsigned char* text) { return HzToGb8(text); });
}

int runGb2Hz(int argc, char**) {
    return runFilter(argc, "gb2hz", [](const unsigned char* text) { return Gb8ToHz(text); });
}

int runBig52Cns(int argc, char**) {
    return runFilter(argc, "big52cns", [](const unsigned char* text) {
        return Big52CNSEUC(text, length(text), nullptr);
    });
}

int runCns2Big5(int argc, char**) {
    return runFilter(argc, "cns2big5",
                     [](const unsigned char* text) { return CNSEUC2Big5(text, length(text)); });
}

}  // namespace

// The name registered here is spelled again in the matching run function for its usage line, so a
// rename has to change both.
BPROBE_COMMAND("hz2gb", "< input > output  (HZ to 8-bit GB 2312)", runHz2Gb);
BPROBE_COMMAND("gb2hz", "< input > output  (8-bit GB 2312 to HZ)", runGb2Hz);
BPROBE_COMMAND("big52cns", "< input > output  (Big5 to CNS 11643 in EUC form)", runBig52Cns);
BPROBE_COMMAND("cns2big5", "< input > output  (CNS 11643 in EUC form to Big5)", runCns2Big5);
