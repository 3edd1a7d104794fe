// macroeval macro KIND NAME [N]: a parsed macro of that kind and name with N empty parameters,
// as the macro table sees it: its id, whether its parameter count is valid, the parameters kept
// raw, and whether the name is a built-in one.
#include <cstdio>
#include <string>

#include "kinds.h"
#include "macroeval.h"
#include "vdtMacroInfo.h"
#include "vdtMacroRecord.h"

namespace macroeval {

namespace {

// Parameter counts beyond any the table limits, so that a check stays quick.
constexpr unsigned long maxParameters = 100000;

}  // namespace

int runMacro(const Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    const KindWord* kind = fKindOf(operands[0]);
    unsigned long count = 0;
    if (kind == nullptr ||
        (operands.size() > 2 && !fParseNumber(operands[2], maxParameters, count))) {
        return kUsage;
    }

    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    const bString name(operands[1]);
    vdtMacroRecord macro(name, info.fGetMacroID(name), kind->type);
    for (unsigned long i = 0; i < count; ++i) {
        macro.aParameters().fInsert(bString());
    }

    std::printf("id %d\n", static_cast<int>(macro.aID()));
    bString message;
    if (info.fIsValidMacro(macro, message)) {
        std::printf("valid\n");
    } else {
        std::printf("invalid %s\n", fEscaped(message.view()).c_str());
    }
    std::string raw;
    for (unsigned i = 0; i < count; ++i) {
        if (info.fDelayProcessing(macro, i)) {
            raw += " " + std::to_string(i);
        }
    }
    std::printf("raw%s\n", raw.empty() ? " -" : raw.c_str());
    std::printf("system %s\n", info.fIsSystemMacro(name) ? "yes" : "no");
    return kRan;
}

}  // namespace macroeval
