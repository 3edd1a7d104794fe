// The command line of the tools with sub-commands (macroeval, mifread, miffilter, framelink) and
// what every tool prints with: the parsed command line, the exit statuses, the written forms of
// texts and whole numbers read from arguments.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// An option a sub-command accepts: "--name", with a value in the next argument or without.
struct OptionSpec {
    const char* name;
    bool takesValue;
};

// One argument after the sub-command's name, in the order given: an option with its value, or
// an operand (option empty).
struct Argument {
    std::string option;
    std::string value;
};

class Invocation {
  public:
    explicit Invocation(std::vector<Argument> arguments) : arguments_(std::move(arguments)) {}

    const std::vector<Argument>& aArguments() const { return arguments_; }
    std::vector<std::string> fOperands() const;
    bool fHas(std::string_view option) const;
    // The value of the option's last occurrence; empty when it is absent.
    std::string fLast(std::string_view option) const;

  private:
    std::vector<Argument> arguments_;
};

struct SubCommand {
    const char* name;
    // The usage line after the program's name and NAME.
    const char* usage;
    std::span<const OptionSpec> options;
    unsigned minOperands;
    // -1 for no limit.
    int maxOperands;
    // Returns the exit status; kUsage makes the caller print the usage line.
    int (*run)(const Invocation& invocation);
};

// Exit statuses: the sub-command ran, a file it was given could not be read, the command line
// was wrong.
inline constexpr int kRan = 0;
inline constexpr int kUnreadable = 1;
inline constexpr int kUsage = 2;

// Every byte below 0x20 and 0x7F written as an escape ("\\", "\n", "\r", "\t", "\xNN" in
// lower-case hexadecimal), every other byte as it is.
std::string fEscaped(std::string_view bytes);
// A double quote, the escaped text with each double quote written \", and a double quote.
std::string fQuoted(std::string_view bytes);

// Reads a whole decimal number without sign; false for anything else or a value beyond max.
bool fParseNumber(std::string_view text, unsigned long max, unsigned long& out);

// Runs the sub-command that argv[1] names with the arguments after it: its options parsed
// (recognised anywhere before "--"), its operands counted. A wrong call prints the usage line
// (of every sub-command when none is named) on standard error and gives kUsage.
int fDispatch(const char* program, std::span<const SubCommand> commands, int argc, char** argv);

}  // namespace tools
