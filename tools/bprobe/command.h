// Sub-commands of bprobe. Each lives in a file of its own and registers itself with
// BPROBE_COMMAND, so adding one never touches the dispatcher.
#pragma once

#include <map>
#include <string>

class bString;

namespace bprobe {

// A handler gets the arguments after the sub-command's name and returns the exit code.
using Handler = int (*)(int argc, char** argv);

struct Command {
    const char* usage;
    Handler handler;
};

std::map<std::string, Command>& commands();

// Writes `text` and a line feed to standard output, every byte of it (a zero byte included).
void fPrintLine(const bString& text);

// The whole of `text` as a decimal number from `low` to `high`; false for anything else.
bool fParseNumber(const char* text, long low, long high, long& out);

// Takes a leading option `name` off the arguments; true when it was there.
inline bool fTakeOption(const char* name, int& argc, char**& argv) {
    if (argc == 0 || std::string(argv[0]) != name) {
        return false;
    }
    --argc;
    ++argv;
    return true;
}

struct Registration {
    Registration(const char* name, const char* usage, Handler handler) {
        commands().emplace(name, Command{usage, handler});
    }
};

}  // namespace bprobe

#define BPROBE_CONCAT2(a, b) a##b
#define BPROBE_CONCAT(a, b) BPROBE_CONCAT2(a, b)
#define BPROBE_COMMAND(name, usage, handler)                                                  \
    static ::bprobe::Registration BPROBE_CONCAT(bprobeRegistration, __COUNTER__)(name, usage, \
                                                                                 handler)
