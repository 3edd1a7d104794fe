// helpprobe: runs the help client's calls from the shell, in one process and in the order
// given, and prints one line per call: its name, a blank and its result (0 or -1).
//
//   start URL           VMHelp_Startup
//   stop                VMHelp_Shutdown
//   help CONTEXT TOPIC  VMHelp_DisplayHelp
//   nav CONTEXT TOPIC   VMHelp_DisplayHelpWithNav
//   entry               VMHelp_DisplayHelpNavigation
//   url URL             VMHelp_Comm_DisplayURL on a record of its own, after
//                       VMHelp_Comm_SetDefaultBrowserInfo
//   default             VMHelp_Comm_SetDefaultBrowserInfo on a record of its own; the line
//                       is "default 0 PATH REMOTE" (the record's command and remote-control
//                       flag) or "default -1"
//
// The whole command line is checked before anything runs. Exit status 0 once every call ran,
// 1 when the output cannot be written, 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VMHelp.h"
#include "VMHelpComm.h"

namespace {

using Arguments = std::vector<const char*>;

std::string result(int value) {
    return value == 0 ? "0" : "-1";
}

std::string runStart(const Arguments& a) {
    return result(VMHelp_Startup(a[0]));
}

std::string runStop(const Arguments&) {
    return result(VMHelp_Shutdown());
}

std::string runHelp(const Arguments& a) {
    return result(VMHelp_DisplayHelp(a[0], a[1]));
}

std::string runNav(const Arguments& a) {
    return result(VMHelp_DisplayHelpWithNav(a[0], a[1]));
}

std::string runEntry(const Arguments&) {
    return result(VMHelp_DisplayHelpNavigation());
}

std::string runURL(const Arguments& a) {
    VMHelpBrowserInfo info{};
    if (VMHelp_Comm_SetDefaultBrowserInfo(&info) != 0) {
        return result(-1);
    }
    return result(VMHelp_Comm_DisplayURL(&info, a[0], std::strlen(a[0])));
}

std::string runDefault(const Arguments&) {
    VMHelpBrowserInfo info{};
    if (VMHelp_Comm_SetDefaultBrowserInfo(&info) != 0) {
        return result(-1);
    }
    return result(0) + " " + info.browserPath + " " + std::to_string(info.remoteControl);
}

struct Command {
    const char* name;
    const char* usage;
    std::size_t arguments;
    std::string (*run)(const Arguments&);
};

constexpr Command kCommands[] = {
    {"start", "URL", 1, runStart},
    {"stop", "", 0, runStop},
    {"help", "CONTEXT TOPIC", 2, runHelp},
    {"nav", "CONTEXT TOPIC", 2, runNav},
    {"entry", "", 0, runEntry},
    {"url", "URL", 1, runURL},
    {"default", "", 0, runDefault},
};

struct Call {
    const Command* command;
    Arguments arguments;
};

int usage() {
    std::fputs("usage: helpprobe COMMAND...\ncommands:\n", stderr);
    for (const Command& command : kCommands) {
        std::fprintf(stderr, "  %s%s%s\n", command.name, *command.usage ? " " : "", command.usage);
    }
    return 2;
}

const Command* findCommand(const char* name) {
    for (const Command& command : kCommands) {
        if (std::strcmp(command.name, name) == 0) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Call> calls;
    for (int i = 1; i < argc;) {
        const Command* command = findCommand(argv[i]);
        if (command == nullptr) {
            std::fprintf(stderr, "helpprobe: unknown command %s\n", argv[i]);
            return usage();
        }
        if (static_cast<std::size_t>(argc - i - 1) < command->arguments) {
            std::fprintf(stderr, "helpprobe: %s needs %s\n", command->name, command->usage);
            return usage();
        }
        calls.push_back({command, Arguments(argv + i + 1, argv + i + 1 + command->arguments)});
        i += 1 + static_cast<int>(command->arguments);
    }
    if (calls.empty()) {
        return usage();
    }
    for (const Call& call : calls) {
        const std::string line =
            std::string(call.command->name) + " " + call.command->run(call.arguments);
        // Each line is out before the next call starts its browsers.
        if (std::printf("%s\n", line.c_str()) < 0 || std::fflush(stdout) != 0) {
            return 1;
        }
    }
    return 0;
}
