// macroeval check TEXT, macroeval name TEXT and macroeval usage NAME TEXT: the parser's
// check-only operations, each started with an empty message. Prints "ok", or "error" and the
// error offset; then the escaped message (an empty line when there is none).
#include <cstdio>
#include <functional>

#include "macroeval.h"
#include "vdtMacro.h"

namespace macroeval {
namespace {

using Check = std::function<bool(vdtMacro& parser, unsigned& errorOffset, bString& message)>;

int runOne(const Check& check) {
    vdtMacro parser;
    unsigned errorOffset = 0;
    bString message;
    if (check(parser, errorOffset, message)) {
        std::printf("ok\n");
    } else {
        std::printf("error %u\n", errorOffset);
    }
    std::printf("%s\n", fEscaped(message.view()).c_str());
    return kRan;
}

}  // namespace

int runCheck(const Invocation& invocation) {
    const bString text(invocation.fOperands()[0]);
    return runOne([&](vdtMacro& parser, unsigned& errorOffset, bString& message) {
        return parser.fValidateText(text, errorOffset, message);
    });
}

int runName(const Invocation& invocation) {
    const bString name(invocation.fOperands()[0]);
    return runOne([&](vdtMacro& parser, unsigned& errorOffset, bString& message) {
        return parser.fValidateName(name, errorOffset, message);
    });
}

int runUsage(const Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    const bString name(operands[0]);
    const bString text(operands[1]);
    return runOne([&](vdtMacro& parser, unsigned& errorOffset, bString& message) {
        return parser.fValidateUsage(name, text, errorOffset, message);
    });
}

}  // namespace macroeval
