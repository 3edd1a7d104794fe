// bprobe link TEXT | link KIND TARGET: the link value made from the link string TEXT, or from a
// kind (0 to 5, decimal) and a target, as three lines: "kind " and the kind, "target " and the
// target, "link " and the link string.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "command.h"
#include "passes/frameLinks.h"
#include "pathcommand.h"

namespace {

bool parseKind(const char* text, frameLinks::LinkType& kind) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < frameLinks::eNamedDestination ||
        value > frameLinks::eElementUnique) {
        return false;
    }
    kind = static_cast<frameLinks::LinkType>(value);
    return true;
}

int runLink(int argc, char** argv) {
    frameLinks link;
    if (argc == 1) {
        link = frameLinks(bString(argv[0]));
    } else if (argc == 2) {
        frameLinks::LinkType kind = frameLinks::eNamedDestination;
        if (!parseKind(argv[0], kind)) {
            std::fprintf(stderr, "bprobe link: KIND must be a number from 0 to 5\n");
            return 2;
        }
        link = frameLinks(kind, bString(argv[1]));
    } else {
        std::fprintf(stderr, "usage: bprobe link TEXT | bprobe link KIND TARGET\n");
        return 2;
    }
    bString kind;
    bInt(static_cast<int>(link.aKind())).fAsString(kind);
    bprobe::fPrintLine("kind " + kind);
    bprobe::fPrintLine("target " + link.aTarget());
    bprobe::fPrintLine("link " + link.aLinkString());
    return 0;
}

}  // namespace

BPROBE_COMMAND("link", "TEXT | KIND TARGET  (a link value: its kind, target and link string)",
               runLink);
