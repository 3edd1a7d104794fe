/*
 * Turns a command line into a call of one sub-command and the outcome into an exit status.
 * fDispatch picks the sub-command by argv[1]; run hands the remaining arguments to parse, which
 * builds one ordered list of options and operands, and Invocation answers by scanning that list.
 * The operand count is checked before the sub-command's function is called, so that function can
 * rely on its minimum and maximum. A wrong call ends with a usage text on standard error and
 * kUsage.
 */
#include "ToolCommand.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "bEscapedText.h"

namespace tools {
namespace {

void printUsage(const char* program, const SubCommand& command) {
    std::fprintf(stderr, "usage: %s %s%s%s\n", program, command.name, *command.usage ? " " : "",
                 command.usage);
}

int usageOfAll(const char* program, std::span<const SubCommand> commands) {
    for (const SubCommand& command : commands) {
        printUsage(program, command);
    }
    return kUsage;
}

// Options are recognised anywhere before "--"; a lone "-" is an operand. False, with the reason
// on standard error, for an unknown option or one without its value.
bool parse(const char* program, const SubCommand& command, int argc, char** argv,
           std::vector<Argument>& out) {
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The size test makes a lone "-" an operand and keeps arg[0] from being read on an empty
        // argument. An operand such as "-5" has to stand after "--", or it is looked up as an
        // option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            out.push_back({"", std::string(arg)});
            continue;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& option : command.options) {
            if (arg == option.name) {
                spec = &option;
            }
        }
        if (spec == nullptr) {
            std::fprintf(stderr, "%s %s: unknown option %s\n", program, command.name, argv[i]);
            return false;
        }
        if (spec->takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "%s %s: %s needs a value\n", program, command.name, argv[i]);
            return false;
        }
        // The increment consumes the value, so it is not examined as an argument itself: if --out
        // takes a value, "--out -- x" stores "--" as that value and x as an operand.
        out.push_back({std::string(arg), spec->takesValue ? std::string(argv[++i]) : ""});
    }
    return true;
}

int run(const char* program, const SubCommand& command, int argc, char** argv) {
    std::vector<Argument> arguments;
    if (!parse(program, command, argc, argv, arguments)) {
        printUsage(program, command);
        return kUsage;
    }
    const Invocation invocation(std::move(arguments));
    const std::size_t operands = invocation.fOperands().size();
    // The sign is tested before the cast, because -1 converted to size_t would be a huge limit
    // instead of none.
    if (operands < command.minOperands ||
        (command.maxOperands >= 0 && operands > static_cast<std::size_t>(command.maxOperands))) {
        printUsage(program, command);
        return kUsage;
    }
    const int status = command.run(invocation);
    if (status == kUsage) {
        printUsage(program, command);
    }
    return status;
}

}  // namespace

std::vector<std::string> Invocation::fOperands() const {
    std::vector<std::string> operands;
    for (const Argument& argument : arguments_) {
        if (argument.option.empty()) {
            operands.push_back(argument.value);
        }
    }
    return operands;
}

bool Invocation::fHas(std::string_view option) const {
    for (const Argument& argument : arguments_) {
        if (argument.option == option) {
            return true;
        }
    }
    return false;
}

// Runs to the end of the list, so "--x a --x b" gives b. An option that takes no value also gives
// the empty text; fHas tells it from an absent one.
std::string Invocation::fLast(std::string_view option) const {
    std::string value;
    for (const Argument& argument : arguments_) {
        if (argument.option == option) {
            value = argument.value;
        }
    }
    return value;
}

std::string fEscaped(std::string_view bytes) {
    return bEscapedText(bytes);
}

std::string fQuoted(std::string_view bytes) {
    return bQuotedText(bytes);
}

// For an unsigned type from_chars accepts neither sign nor leading blanks, and it stops at the
// first foreign character; requiring the stop at the end refuses "12x". A number too large for
// unsigned long comes back as an error. `out` is written only on success.
bool fParseNumber(std::string_view text, unsigned long max, unsigned long& out) {
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > max) {
        return false;
    }
    out = value;
    return true;
}

int fDispatch(const char* program, std::span<const SubCommand> commands, int argc, char** argv) {
    if (argc < 2) {
        return usageOfAll(program, commands);
    }
    for (const SubCommand& command : commands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            return run(program, command, argc - 2, argv + 2);
        }
    }
    std::fprintf(stderr, "%s: unknown sub-command %s\n", program, argv[1]);
    return usageOfAll(program, commands);
}

}  // namespace tools
