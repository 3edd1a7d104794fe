// bprobe date FORMAT SECONDS: bTime's text for FORMAT at SECONDS since 1970-01-01 00:00 UTC,
// in the time zone of TZ.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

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
    errno = 0;
    char* end = nullptr;
    const long long posix = std::strtoll(argv[1], &end, 10);
    // The count starts in 1901; earlier moments are the invalid time.
    if (end == argv[1] || *end != '\0' || errno == ERANGE || posix <= -RWTime::posixOffset ||
        posix > LLONG_MAX - RWTime::posixOffset) {
        std::fprintf(stderr, "bprobe date: SECONDS must be a number after 1901: %s\n", argv[1]);
        return 2;
    }
    const bTime time(static_cast<std::uint64_t>(posix + RWTime::posixOffset));
    bString text;
    time.fAsString(bString(argv[0]), text);
    std::fwrite(text.data(), 1, text.length(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace

BPROBE_COMMAND("date", "FORMAT SECONDS", runDate);
