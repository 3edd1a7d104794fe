// bprobe pagesplit OPTIONS...: where a document is split into page files. Each argument is the
// Options value (decimal) of one paragraph's style, in document order. Prints, joined by blanks,
// the numbers (from 1) of the paragraphs that start a new page file; an empty line when none
// does.
#include <climits>
#include <cstdio>
#include <string>

#include "command.h"
#include "document/vdtFile.h"
#include "styles/vdtStyle_Data.h"

namespace {

int runPageSplit(int argc, char** argv) {
    vdtStyle_Data style;
    style.fConstruct();
    std::string splits;
    bool previousPlain = false;
    for (int i = 0; i < argc; ++i) {
        long options = 0;
        if (!bprobe::fParseNumber(argv[i], INT_MIN, INT_MAX, options)) {
            std::fprintf(stderr, "bprobe pagesplit: an Options value is a decimal number: %s\n",
                         argv[i]);
            return 2;
        }
        style.Options().aValue() = static_cast<std::int32_t>(options);
        const bool notFirst = i > 0;
        if (vdtFile::fDoesPageSplit(style, notFirst, previousPlain)) {
            splits += (splits.empty() ? "" : " ") + std::to_string(i + 1);
        }
    }
    bprobe::fPrintLine(bString(splits));
    return 0;
}

}  // namespace

BPROBE_COMMAND("pagesplit", "OPTIONS...", runPageSplit);
