// macroeval check TEXT, macroeval name TEXT and macroeval usage NAME TEXT: the parser's
// check-only operations, each started with an empty message. Prints "ok", or "error" and the
// error offset; then the escaped message (an empty line when there is none).
#include <cstdio>

#include "command.h"
#include "vdtMacro.h"

namespace macroeval {
namespace {

int printCheck(bool valid, unsigned errorOffset, const bString& message) {
    if (valid) {
        std::printf("ok\n");
    } else {
        std::printf("error %u\n", errorOffset);
    }
    std::printf("%s\n", fEscaped(message.view()).c_str());
    return kRan;
}

}  // namespace

int runCheck(const Invocation& invocation) {
    vdtMacro parser;
    unsigned errorOffset = 0;
    bString message;
    const bool valid =
        parser.fValidateText(bString(invocation.fOperands()[0]), errorOffset, message);
    return printCheck(valid, errorOffset, message);
}

int runName(const Invocation& invocation) {
    vdtMacro parser;
    unsigned errorOffset = 0;
    bString message;
    const bool valid =
        parser.fValidateName(bString(invocation.fOperands()[0]), errorOffset, message);
    return printCheck(valid, errorOffset, message);
}

int runUsage(const Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    vdtMacro parser;
    unsigned errorOffset = 0;
    bString message;
    const bool valid =
        parser.fValidateUsage(bString(operands[0]), bString(operands[1]), errorOffset, message);
    return printCheck(valid, errorOffset, message);
}

}  // namespace macroeval
