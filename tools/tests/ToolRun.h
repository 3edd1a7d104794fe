// Running the built tools through the shell and collecting what they print.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tooltest {

struct ToolRun {
    // The exit status, or -1 when the tool could not be run or did not exit.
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

// Runs a shell command line (pipes included) with the built tools first on the search path,
// under the C locale and the UTC time zone. Standard error goes to `errorFile` and comes back in
// `error` when a file is named, else it is dropped.
inline ToolRun runLine(const std::string& line, const std::string& errorFile = std::string()) {
    const std::string command =
        "export LC_ALL=C TZ=UTC0 PATH=" + shellWord(std::string(PAGESMITH_BINARY_DIR) + "/bin") +
        ":\"$PATH\"; (" + line + ") 2>" + (errorFile.empty() ? "/dev/null" : shellWord(errorFile));
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
