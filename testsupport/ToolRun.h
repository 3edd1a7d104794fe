// Running one of the built tools, or any command line, through the shell from a test and
// collecting what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tooltest {

struct ToolRun {
    // The exit status, or -1 when the command could not be run or did not exit.
    int status = -1;
    std::string output;
    // Standard error, when the run kept it.
    std::string error;
};

inline std::string toolPath(const std::string& tool) {
    return std::string(PAGESMITH_BINARY_DIR) + "/bin/" + tool;
}

inline bool built(const std::string& tool) {
    return std::filesystem::exists(toolPath(tool));
}

// The argument as one shell word.
inline std::string shellWord(const std::string& argument) {
    std::string word = "'";
    for (const char c : argument) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

// The lines of a text (a tool's output, a request), without their line feeds.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The lines of a run's output that begin with `head`, in order.
inline std::vector<std::string> linesStarting(const ToolRun& run, const std::string& head) {
    std::vector<std::string> found;
    for (const std::string& line : splitLines(run.output)) {
        if (line.rfind(head, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

// Runs the shell command line and collects its standard output (the line may add "2>&1" for its
// errors too).
inline ToolRun runCommand(const std::string& commandLine) {
    ToolRun run;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs a shell command line (pipes included) with the built tools first on the search path,
// under the C locale and the UTC time zone. Standard error goes to `errorFile` and comes back in
// `error` when a file is named, else it is dropped.
inline ToolRun runLine(const std::string& line, const std::string& errorFile = std::string()) {
    ToolRun run = runCommand(
        "export LC_ALL=C TZ=UTC0 PATH=" + shellWord(std::string(PAGESMITH_BINARY_DIR) + "/bin") +
        ":\"$PATH\"; (" + line + ") 2>" + (errorFile.empty() ? "/dev/null" : shellWord(errorFile)));
    if (!errorFile.empty()) {
        std::ifstream in(errorFile, std::ios::binary);
        run.error.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return run;
}

// Runs bin/TOOL with the arguments, each one shell word, after which the shell assignments in
// `environment` (such as "TZ=MST7") take effect; standard error is dropped.
inline ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments,
                       const std::string& environment = "") {
    std::string line = environment + " " + shellWord(toolPath(tool));
    for (const std::string& argument : arguments) {
        line += " " + shellWord(argument);
    }
    return runLine(line);
}

}  // namespace tooltest
