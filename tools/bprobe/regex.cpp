// bprobe regex PATTERN TEXT [START]: the first match at or after START as "POS LEN", "-1 0"
// when there is none, "invalid" (exit 1) when the expression has no usable alternative.
#include <cstdio>
#include <cstdlib>

#include "bRegExp.h"
#include "command.h"

namespace {

int runRegex(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bprobe regex PATTERN TEXT [START]\n");
        return 2;
    }
    std::size_t start = 0;
    if (argc == 3) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || argv[2][0] == '-') {
            std::fprintf(stderr, "bprobe regex: START must be a number: %s\n", argv[2]);
            return 2;
        }
        start = static_cast<std::size_t>(value);
    }
    const bRegExp re{bString(argv[0])};
    if (!re.fIsUsable()) {
        std::printf("invalid\n");
        return 1;
    }
    std::size_t length = 0;
    const std::size_t at = re.index(bString(argv[1]), &length, start);
    if (at == RW_NPOS) {
        std::printf("-1 0\n");
    } else {
        std::printf("%zu %zu\n", at, length);
    }
    return 0;
}

}  // namespace

BPROBE_COMMAND("regex", "PATTERN TEXT [START]", runRegex);
