// macroeval levels OP...: runs each operation on one level stack, "push:NAME:P:R" (style name,
// padding flag and relative flag, each 0 or 1) or "pop", and after each prints the level, the
// top style name, the top padding flag and the top relative set (names in byte order joined by
// ",").
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "macroeval.h"
#include "vdtMacroLevelStack.h"

namespace macroeval {

namespace {

struct Operation {
    bool push = false;
    std::string name;
    bool padding = false;
    bool relative = false;
};

bool parseFlag(char c, bool& flag) {
    flag = c == '1';
    return c == '0' || c == '1';
}

// NAME may hold colons of its own: the two flags are the last two fields.
bool parseOperation(const std::string& text, Operation& operation) {
    if (text == "pop") {
        operation = Operation();
        return true;
    }
    const std::string_view rest = std::string_view(text).substr(text.starts_with("push:") ? 5 : 0);
    if (!text.starts_with("push:") || rest.size() < 4 || rest[rest.size() - 2] != ':' ||
        rest[rest.size() - 4] != ':') {
        return false;
    }
    operation.push = true;
    operation.name = std::string(rest.substr(0, rest.size() - 4));
    return parseFlag(rest[rest.size() - 3], operation.padding) &&
           parseFlag(rest[rest.size() - 1], operation.relative);
}

std::string joinedSet(const bSetbString& set) {
    std::vector<std::string> names;
    set.apply(
        [](RWCollectable* member, void* out) {
            static_cast<std::vector<std::string>*>(out)->push_back(
                static_cast<bString*>(member)->str());
        },
        &names);
    std::ranges::sort(names);
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ",") + name;
    }
    return joined;
}

}  // namespace

int runLevels(const Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    std::vector<Operation> operations(operands.size());
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if (!parseOperation(operands[i], operations[i])) {
            return kUsage;
        }
    }
    vdtMacroLevelStack stack;
    for (const Operation& operation : operations) {
        if (operation.push) {
            stack.fPush(bString(operation.name), operation.padding, operation.relative);
        } else {
            stack.fPop();
        }
        std::printf("%d\t%s\t%d\t%s\n", stack.fLevel(), stack.fTopPublisherStyleName().data(),
                    stack.fTopPaddingLevel() ? 1 : 0, joinedSet(stack.fTopRelativeSet()).c_str());
    }
    return kRan;
}

}  // namespace macroeval
