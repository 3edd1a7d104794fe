// fmhost: a small headless FrameMaker stand-in over MIF files. Each sub-command is one entry of
// the table below.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "fdkDocument.h"

namespace {

constexpr int kRan = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// fmhost roundtrip FILE: reads FILE as the session opens a document or book and writes the tree
// back to standard output: plain MIF, every statement as it was read.
int runRoundtrip(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: fmhost roundtrip FILE\n");
        return kUsage;
    }
    const char* path = argv[0];
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    if (!in || !(all << in.rdbuf()) || in.bad()) {
        std::fprintf(stderr, "fmhost: %s: cannot read\n", path);
        return kFailed;
    }
    fdkDocument document;
    std::string message;
    switch (document.fRead(all.str(), message)) {
        case fdkReadResult::NotMif:
            std::fprintf(stderr, "fmhost: %s: not a MIF document or book\n", path);
            return kFailed;
        case fdkReadResult::Malformed:
            std::fprintf(stderr, "%s:%s\n", path, message.c_str());
            return kFailed;
        case fdkReadResult::Read:
            break;
    }
    const std::string out = document.aTree().fWrite();
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "fmhost: cannot write standard output\n");
        return kFailed;
    }
    return kRan;
}

struct SubCommand {
    std::string_view name;
    int (*run)(int argc, char** argv);
};

constexpr SubCommand kSubCommands[] = {
    {"roundtrip", runRoundtrip},
};

void printUsage() {
    std::fprintf(stderr, "usage: fmhost COMMAND [ARGUMENTS]\ncommands:");
    for (const SubCommand& command : kSubCommands) {
        std::fprintf(stderr, " %.*s", static_cast<int>(command.name.size()), command.name.data());
    }
    std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage();
        return kUsage;
    }
    for (const SubCommand& command : kSubCommands) {
        if (command.name == argv[1]) {
            return command.run(argc - 2, argv + 2);
        }
    }
    std::fprintf(stderr, "fmhost: unknown command \"%s\"\n", argv[1]);
    printUsage();
    return kUsage;
}
