// macroeval: runs the template macro processor's parts from the shell, one sub-command at a
// time. Arguments are taken as the bytes the shell passes; "--" ends the options.
#include <clocale>
#include <cstdio>
#include <cstring>

#include "app.h"
#include "command.h"

namespace macroeval {
namespace {

constexpr OptionSpec modeOptions[] = {{"--replace", false}, {"--prefix", true}};
constexpr OptionSpec findOptions[] = {{"--replace", true}};
constexpr OptionSpec parseOptions[] = {{"--le", true}, {"--fail", true}};

const SubCommand subCommands[] = {
    {"table", "", {}, 0, 0, runTable},
    {"macro", "KIND NAME [N]", {}, 2, 3, runMacro},
    {"mode", "[--replace] [--prefix TEXT] [WORD]", modeOptions, 0, 1, runMode},
    {"find", "[--replace TEXT] PATTERN TEXT", findOptions, 2, 2, runFind},
    {"append", "CAP PIECE...", {}, 1, -1, runAppend},
    {"levels", "OP...", {}, 0, -1, runLevels},
    {"check", "TEXT", {}, 1, 1, runCheck},
    {"name", "TEXT", {}, 1, 1, runName},
    {"usage", "NAME TEXT", {}, 2, 2, runUsage},
    {"parse", "[--le TEXT] [--fail NAME] TEXT", parseOptions, 1, 1, runParse},
};

void printUsage(const SubCommand& command) {
    std::fprintf(stderr, "usage: macroeval %s%s%s\n", command.name, *command.usage ? " " : "",
                 command.usage);
}

int usageOfAll() {
    for (const SubCommand& command : subCommands) {
        printUsage(command);
    }
    return kUsage;
}

// Options are recognised anywhere before "--"; a lone "-" is an operand. False, with the reason
// on standard error, for an unknown option or one without its value.
bool parse(const SubCommand& command, int argc, char** argv, std::vector<Argument>& out) {
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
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
            std::fprintf(stderr, "macroeval %s: unknown option %s\n", command.name, argv[i]);
            return false;
        }
        if (spec->takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "macroeval %s: %s needs a value\n", command.name, argv[i]);
            return false;
        }
        out.push_back({std::string(arg), spec->takesValue ? std::string(argv[++i]) : ""});
    }
    return true;
}

int run(const SubCommand& command, int argc, char** argv) {
    std::vector<Argument> arguments;
    if (!parse(command, argc, argv, arguments)) {
        printUsage(command);
        return kUsage;
    }
    const Invocation invocation(std::move(arguments));
    const std::size_t operands = invocation.fOperands().size();
    if (operands < command.minOperands ||
        (command.maxOperands >= 0 && operands > static_cast<std::size_t>(command.maxOperands))) {
        printUsage(command);
        return kUsage;
    }
    const int status = command.run(invocation);
    if (status == kUsage) {
        printUsage(command);
    }
    return status;
}

}  // namespace
}  // namespace macroeval

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // The parser reads its messages through the application object.
    macroeval::MacroevalApp app;
    if (argc < 2) {
        return macroeval::usageOfAll();
    }
    for (const macroeval::SubCommand& command : macroeval::subCommands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            return macroeval::run(command, argc - 2, argv + 2);
        }
    }
    std::fprintf(stderr, "macroeval: unknown sub-command %s\n", argv[1]);
    return macroeval::usageOfAll();
}
