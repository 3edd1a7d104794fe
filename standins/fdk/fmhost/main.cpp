// fmhost: a small headless FrameMaker stand-in over MIF files. Started without arguments it runs
// a session in the folder FMHOME (fmhostServer.h), as FrameMaker is started; each sub-command is
// one entry of the table below.
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "ctl.h"
#include "fdkDocument.h"
#include "fdkPrintFile.h"
#include "fmhostServer.h"

namespace {

constexpr int kRan = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Reads FILE as the session opens a document or book; false with the reason on standard error.
bool readDocument(const char* path, fdkDocument& document) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    if (!in || !(all << in.rdbuf()) || in.bad()) {
        std::fprintf(stderr, "fmhost: %s: cannot read\n", path);
        return false;
    }
    std::string message;
    switch (document.fRead(all.str(), message)) {
        case fdkReadResult::NotMif:
            std::fprintf(stderr, "fmhost: %s: not a MIF document or book\n", path);
            return false;
        case fdkReadResult::Malformed:
            std::fprintf(stderr, "%s:%s\n", path, message.c_str());
            return false;
        case fdkReadResult::Read:
            break;
    }
    return true;
}

// fmhost roundtrip FILE: reads FILE as the session opens a document or book and writes the tree
// back to standard output: plain MIF, every statement as it was read.
int runRoundtrip(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: fmhost roundtrip FILE\n");
        return kUsage;
    }
    fdkDocument document;
    if (!readDocument(argv[0], document)) {
        return kFailed;
    }
    const std::string out = document.aTree().fWrite();
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "fmhost: cannot write standard output\n");
        return kFailed;
    }
    return kRan;
}

// A paper side in inches: a positive finite number.
bool paperSide(const char* text, double& inches) {
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), inches);
    return error == std::errc() && end == view.data() + view.size() && std::isfinite(inches) &&
           inches > 0;
}

// fmhost print FILE OUT [--paper W H]: prints FILE's body pages into the PostScript file OUT as
// the session prints a document, on paper of W by H inches, else on each page's own size.
int runPrint(int argc, char** argv) {
    fdkPaper paper;
    const bool withPaper = argc == 5 && std::string_view(argv[2]) == "--paper";
    if ((argc != 2 && !withPaper) ||
        (withPaper && (!paperSide(argv[3], paper.width) || !paperSide(argv[4], paper.height)))) {
        std::fprintf(stderr, "usage: fmhost print FILE OUT [--paper W H]\n");
        return kUsage;
    }
    fdkDocument document;
    if (!readDocument(argv[0], document)) {
        return kFailed;
    }
    document.fSetFile(argv[0]);
    std::string message;
    if (!fdkPrintToFile(document, paper, argv[1], message)) {
        std::fprintf(stderr, "fmhost: %s\n", message.c_str());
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
    {"print", runPrint},
    {"ctl", fmhostRunCtl},
};

void printUsage() {
    std::fprintf(stderr,
                 "usage: fmhost (a session in the folder $FMHOME)\n"
                 "       fmhost COMMAND [ARGUMENTS]\ncommands:");
    for (const SubCommand& command : kSubCommands) {
        std::fprintf(stderr, " %.*s", static_cast<int>(command.name.size()), command.name.data());
    }
    std::fprintf(stderr, "\n");
}

// The session: FMHOME names its folder.
int runSession() {
    const char* home = std::getenv("FMHOME");
    if (home == nullptr || *home == '\0') {
        std::fprintf(stderr, "fmhost: FMHOME is not set\n");
        printUsage();
        return kUsage;
    }
    std::string message;
    fmhostServer server(home);
    const int status = server.fRun(message);
    if (status != 0) {
        std::fprintf(stderr, "fmhost: %s\n", message.c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // File names are in the encoding of the user's locale, as FrameMaker's would be; numbers
    // keep the C locale's form.
    std::setlocale(LC_CTYPE, "");
    if (argc < 2) {
        return runSession();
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
