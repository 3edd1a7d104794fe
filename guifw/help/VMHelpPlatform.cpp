/*
 * Turns each request into a list of words and runs it as a child process through bProcess. A
 * search fills the caller's record with a command and its remote-control flag; sending and
 * launching then read that record and check it and the URL before any child is started. Probes and
 * remote commands are waited for and judged by exit status, while a launch returns with the
 * browser still running. No state is kept between calls.
 */
#include "VMHelpPlatform.h"

#include <sys/wait.h>

#include <cstdarg>
#include <cstring>
#include <iterator>
#include <string_view>

#include "app/bProcess.h"
#include "bString.h"
#include "bTypedContainers.h"

namespace {

// A row of the search table: the command to run, and the flag copied into the record when that
// command is chosen.
struct Candidate {
    const char* command;
    int remoteControl;
};

// The browsers looked for, in this order; the first that answers "-version" is taken.
constexpr Candidate kCandidates[] = {
    {"netscape", 1},
    {"mozilla", 1},
    {"iexplorer", 0},
    {"/opt/netscape/netscape", 1},
    {"/usr/local/bin/netscape", 1},
    {"/usr/bin/netscape", 1},
    {"/opt/mozilla/mozilla", 1},
    {"/usr/local/bin/mozilla", 1},
    {"/usr/bin/mozilla", 1},
    {"/usr/local/microsoft/bin/iexplorer", 0},
};

// Checked at compile time because the chosen command is copied into the record with an unbounded
// strcpy. Using >= leaves room for the NUL: at most 4095 characters fit into 4096 bytes.
static_assert([] {
    for (const Candidate& candidate : kCandidates) {
        if (std::string_view(candidate.command).size() >= VMHELP_BROWSER_PATH_SIZE) {
            return false;
        }
    }
    return true;
}());

// Runs the words as a child process (see private_VMHelp_Platform_Command).
int runCommand(bool wait, const bSlistbString& words) {
    bProcess process;
    const bool ran = wait ? process.fExecuteArgs(words, true, bProcess::eDiscardOutput)
                          : process.fStartArgs(words, bProcess::browserSettleMilliseconds,
                                               bProcess::eDiscardOutput);
    if (!ran) {
        return -1;
    }
    if (!wait) {
        return 0;
    }
    // This is a raw wait status, so a child ended by a signal must be told apart from one that
    // exited; only an exit with 0 counts as success.
    const int status = process.aStatus().aValue();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

// The URL as one argument. A NUL byte cannot travel in an argument: such a URL would reach the
// browser cut short, so it is refused.
bool urlArgument(const char* url, std::size_t length, bString& argument) {
    if (url == nullptr || length == 0 || std::memchr(url, '\0', length) != nullptr) {
        return false;
    }
    argument = bString(url, length);
    return true;
}

// The search for a NUL is bounded by the array, so a record filled by a caller without a
// terminator is refused before the path is read as a string.
bool hasBrowser(const VMHelpBrowserInfo* info) {
    return info != nullptr && info->browserPath[0] != '\0' &&
           std::memchr(info->browserPath, '\0', sizeof info->browserPath) != nullptr;
}

}  // namespace

extern "C" int VMHelp_Platform_Startup(void) {
    return 0;
}

extern "C" int VMHelp_Platform_Shutdown(void) {
    return 0;
}

extern "C" int VMHelp_Platform_CheckBrowserRunning(void) {
    return 0;
}

extern "C" int VMHelp_Platform_SetDefaultBrowserInfo(VMHelpBrowserInfo* info) {
    if (info == nullptr) {
        return -1;
    }
    // Cleared before the search so that a failure leaves no earlier browser in the record.
    info->smartURL = 0;
    info->remoteControl = 0;
    info->browserPath[0] = '\0';
    for (const Candidate& candidate : kCandidates) {
        // Each probe is waited for, so with no browser present all ten commands are tried before
        // the -1.
        if (private_VMHelp_Platform_Command(1, candidate.command, "-version", nullptr) == 0) {
            std::strcpy(info->browserPath, candidate.command);
            info->remoteControl = candidate.remoteControl;
            return 0;
        }
    }
    return -1;
}

extern "C" int VMHelp_Platform_SendURL(VMHelpBrowserInfo* info, const char* url, size_t length) {
    bString argument;
    // Without remote control no child is run; the -1 makes the Comm layer launch the browser
    // instead.
    if (!hasBrowser(info) || info->remoteControl == 0 || !urlArgument(url, length, argument)) {
        return -1;
    }
    const bString remote = "openURL(" + argument + ")";
    return private_VMHelp_Platform_Command(1, info->browserPath, "-raise", "-remote", remote.data(),
                                           nullptr);
}

extern "C" int VMHelp_Platform_LaunchWithURL(VMHelpBrowserInfo* info, const char* url,
                                             size_t length) {
    bString argument;
    if (!hasBrowser(info) || !urlArgument(url, length, argument)) {
        return -1;
    }
    return private_VMHelp_Platform_Command(0, info->browserPath, argument.data(), nullptr);
}

extern "C" int private_VMHelp_Platform_Command(int wait, const char* command, ...) {
    if (command == nullptr || *command == '\0') {
        return -1;
    }
    bSlistbString words;
    words.fInsert(bString(command));
    va_list arguments;
    va_start(arguments, command);
    // The null pointer is the only end mark: a caller that leaves it out makes this loop read past
    // its arguments.
    while (const char* argument = va_arg(arguments, const char*)) {
        words.fInsert(bString(argument));
    }
    va_end(arguments);
    return runCommand(wait != 0, words);
}
