// macroeval mode [--replace] [--prefix TEXT] [WORD]: the mode and count that an expression
// with the pattern "x" derives from what was written, and its stored prefix.
#include <cstdio>

#include "macroeval.h"
#include "vdtExpression.h"

namespace macroeval {

int runMode(const Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    const bool replacing = invocation.fHas("--replace");
    const bString pattern("x");
    const bString word(operands.empty() ? std::string() : operands[0]);
    const bool prefixed = invocation.fHas("--prefix");
    const vdtExpression expression = prefixed ? vdtExpression(bString(invocation.fLast("--prefix")),
                                                              replacing, pattern, bString(), word)
                                              : vdtExpression(replacing, pattern, bString(), word);
    std::printf("mode %d count %d\n", static_cast<int>(expression.aMode()),
                expression.aCount().aValue());
    if (prefixed) {
        std::printf("prefix %s\n", fQuoted(expression.aPrefix().view()).c_str());
    }
    return kRan;
}

}  // namespace macroeval
