// macroeval: runs the template macro processor's parts from the shell, one sub-command at a
// time. Arguments are taken as the bytes the shell passes; "--" ends the options.
#include <clocale>

#include "ToolApp.h"
#include "macroeval.h"

namespace macroeval {
namespace {

// The second field says whether the option takes a value: --replace is a bare switch here, but in
// the find options the same word carries a text.
constexpr OptionSpec modeOptions[] = {{"--replace", false}, {"--prefix", true}};
constexpr OptionSpec findOptions[] = {{"--replace", true}};
constexpr OptionSpec parseOptions[] = {{"--le", true}, {"--fail", true}};
constexpr OptionSpec evalOptions[] = {
    {"--name", true},          {"--user", true},
    {"--block", true},         {"--override", true},
    {"--value", true},         {"--time", true},
    {"--style", true},         {"--scope", true},
    {"--option", true},        {"--template", true},
    {"--base-template", true}, {"--langpref", true},
    {"--charmap", true},       {"--trace", false},
    {"--keep", false},         {"-f", true},
    {"--file", true},          {"--reference", true},
    {"--charset", true},       {"--create", true},
    {"--abort", false},        {"--resource", true},
    {"--output", true},        {"--link-resolved", false},
    {"--initializing", false}, {"--if-override", true},
    {"--sgml-attr", true},     {"--refuse", true},
    {"--image-fail", false},   {"--mtime", true},
    {"--show", true},          {"--style-def", true},
    {"--prop", true},          {"--iter", true},
};

// A row gives the word, the usage text, the options, the least and the most operands and the
// function to run; -1 sets no upper limit. The functions lean on these limits: runMacro reads
// operands 0 and 1 untested and looks only for a third, and runParse reads operand 0, so a lower
// minimum here needs a new check there.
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
    {"eval", "[OPTION...] TEXT...", evalOptions, 0, -1, runEval},
};

}  // namespace
}  // namespace macroeval

// The locale is taken from the environment before anything else runs. The application object stays
// on the stack until the dispatcher returns, and the dispatcher's value becomes the exit status.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // The parser reads its messages through the application object.
    tools::ToolApp app("Macroeval");
    return tools::fDispatch("macroeval", macroeval::subCommands, argc, argv);
}
