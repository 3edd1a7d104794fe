// bprobe date FORMAT SECONDS: bTime's text for FORMAT at SECONDS since 1970-01-01 00:00 UTC,
// in the time zone of TZ.
#include <climits>
#include <cstdio>

#include "RWTime.h"
#include "bString.h"
#include "bTime.h"
#include "command.h"

namespace {

int runDate(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bprobe date FORMAT SECONDS\n");
        return 2;
    }
    // The count starts in 1901; earlier moments are the invalid time.
    long posix = 0;
    if (!bprobe::fParseNumber(argv[1], 1 - RWTime::posixOffset, LONG_MAX - RWTime::posixOffset,
                              posix)) {
        std::fprintf(stderr, "bprobe date: SECONDS must be a number after 1901: %s\n", argv[1]);
        return 2;
    }
    const bTime time(static_cast<std::uint64_t>(posix + RWTime::posixOffset));
    bString text;
    time.fAsString(bString(argv[0]), text);
    bprobe::fPrintLine(text);
    return 0;
}

}  // namespace

BPROBE_COMMAND("date", "FORMAT SECONDS", runDate);
