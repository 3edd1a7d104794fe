// macroeval find [--replace TEXT] PATTERN TEXT: walks the matches of an expression over the
// text as the processor does, replacing each one with --replace, and prints every match, their
// count and the text as it ends.
#include <cstdio>

#include "macroeval.h"
#include "vdtExpression.h"
#include "vdtSearchReplace.h"

namespace macroeval {

int runFind(const Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    const bool replacing = invocation.fHas("--replace");
    const bString replacement(invocation.fLast("--replace"));
    const vdtExpression expression(replacing, bString(operands[0]), replacement, bString());
    vdtSearchReplace walk(expression, bString(operands[1]));
    unsigned long count = 0;
    bString match;
    while (walk.fFind()) {
        walk.fGetMatch(match);
        std::printf("match %s\n", fQuoted(match.view()).c_str());
        if (replacing) {
            walk.fReplace(replacement);
        }
        walk.fAdvance();
        ++count;
    }
    std::printf("count %lu\n", count);
    if (replacing) {
        bString result;
        walk.fGetString(result);
        std::printf("result %s\n", fQuoted(result.view()).c_str());
    }
    return kRan;
}

}  // namespace macroeval
