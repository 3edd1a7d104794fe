// framelink send: one operation of the engine's FrameMaker command object.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "files/bcFileNames.h"
#include "frameApp.h"
#include "framelink.h"
#include "link/framepPlatformCmd.h"

namespace framelink {
namespace {

using Operands = std::vector<std::string>;

// Takes the half-open range, so equal iterators give an empty list, as when "conditions" gets a
// file and no names.
bSlistbString listOf(Operands::const_iterator from, Operands::const_iterator to) {
    bSlistbString out;
    for (; from != to; ++from) {
        out.fInsert(bString(*from));
    }
    return out;
}

// Indexes args without a check, as its siblings do: runSend calls it only after the count has met
// the limits in the operations table.
bool ps(frameCommand& command, const Operands& args) {
    return command.fGenerateImageFile(file(args[0]), file(args[1]));
}
bool mif(frameCommand& command, const Operands& args) {
    return command.fGenerateMifFile(file(args[0]), file(args[1]));
}
bool view(frameCommand& command, const Operands& args) {
    return command.fViewFile(file(args[0]));
}
bool conditions(frameCommand& command, const Operands& args) {
    return command.fSetConditions(file(args[0]), listOf(args.begin() + 1, args.end()));
}
// Each format as NAME=DEFINITION, split at the first "=" (a format without one has the empty
// definition).
bool xrefs(frameCommand& command, const Operands& args) {
    // Each format inserts once into both lists, which keeps names and definitions in step. "A=b=c"
    // gives the name "A" and the definition "b=c".
    bSlistbString names;
    bSlistbString definitions;
    for (auto format = args.begin() + 1; format != args.end(); ++format) {
        const std::size_t equals = format->find('=');
        names.fInsert(bString(format->substr(0, equals)));
        definitions.fInsert(
            bString(equals == std::string::npos ? std::string() : format->substr(equals + 1)));
    }
    return command.fSetXREFs(file(args[0]), names, definitions);
}
bool shutdown(frameCommand& command, const Operands&) {
    return command.fShutdown();
}

struct Operation {
    const char* name;
    // Both limits count the arguments after the operation's name.
    std::size_t minArgs;
    // -1 for no limit.
    int maxArgs;
    bool (*run)(frameCommand& command, const Operands& args);
};

// The minimum must cover the highest index the function reads: "ps" reads args[1], so it needs 2.
constexpr Operation operations[] = {
    {"ps", 2, 2, ps},        {"mif", 2, 2, mif},
    {"view", 1, 1, view},    {"conditions", 1, -1, conditions},
    {"xrefs", 1, -1, xrefs}, {"shutdown", 0, 0, shutdown},
};

// The clock's lengths from --pause and --start-wait, in milliseconds (at most a day); false
// for a value that is not one.
bool setClock(const tools::Invocation& invocation, framepLinkClock& clock) {
    // 86,400,000 ms, which fits even a 32-bit unsigned long.
    constexpr unsigned long day = 24UL * 60 * 60 * 1000;
    struct Length {
        const char* option;
        void (framepLinkClock::*set)(std::int64_t);
    } lengths[] = {{"--pause", &framepLinkClock::fSetPauseMs},
                   {"--start-wait", &framepLinkClock::fSetStartWaitMs}};
    for (const Length& length : lengths) {
        unsigned long ms = 0;
        // An option that was not given leaves the clock's own length in place.
        if (invocation.fHas(length.option)) {
            if (!tools::fParseNumber(invocation.fLast(length.option), day, ms)) {
                return false;
            }
            (clock.*length.set)(static_cast<std::int64_t>(ms));
        }
    }
    return true;
}

}  // namespace

// The current folder is passed as the base, so a relative name is taken from where the command was
// started.
bFile file(const std::string& text) {
    bFile here;
    bcGetCurrentDir(here);
    return bFile(here, bPathType::eNative, bString(text), bString());
}

bool useAddress(const tools::Invocation& invocation) {
    if (!invocation.fHas("--address")) {
        return true;
    }
    // The port follows the last colon; the host may be empty (this host).
    const std::string address = invocation.fLast("--address");
    // Searching from the end lets the host contain colons: "::1:7000" splits into "::1" and
    // "7000".
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    // These are static members, so the address holds for the whole process and must be set before
    // the operation runs.
    framepPlatformCmd::smHost = bString(address.substr(0, colon));
    framepPlatformCmd::smPort = bString(address.substr(colon + 1));
    return true;
}

// Chooses the operation by name and argument count, applies the address and clock options, then
// runs it. Bad usage returns before anything is run. An operation that fails still returns kRan;
// the "result 0" line and the message report it.
int runSend(const tools::Invocation& invocation) {
    // The sub-command table in main.cpp requires at least one operand, so operands[0] exists.
    const Operands operands = invocation.fOperands();
    const Operands args(operands.begin() + 1, operands.end());
    const Operation* operation = nullptr;
    for (const Operation& candidate : operations) {
        // A known name with a wrong count does not match: "view" with two files leaves operation
        // null and ends as bad usage.
        if (operands[0] == candidate.name && args.size() >= candidate.minArgs &&
            (candidate.maxArgs < 0 || args.size() <= static_cast<std::size_t>(candidate.maxArgs))) {
            operation = &candidate;
        }
    }
    if (operation == nullptr) {
        return tools::kUsage;
    }
    if (!useAddress(invocation)) {
        return tools::kUsage;
    }
    frameCommand& command = frameAppInfo().aCommand();
    // The clock belongs to this platform class; with another one the cast gives null and the clock
    // options are not read.
    auto* platform = dynamic_cast<framepPlatformCmd*>(command.aPlatform());
    if (platform != nullptr && !setClock(invocation, platform->aClock())) {
        return tools::kUsage;
    }
    const bool done = operation->run(command, args);
    std::printf("result %d\n", done ? 1 : 0);
    printLine("message", command.aMessage().view());
    return tools::kRan;
}

}  // namespace framelink
