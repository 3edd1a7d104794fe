// bprobe: runs single library operations from the shell, one sub-command at a time.
//   bprobe each FILE   runs the sub-command of each line of FILE (its words separated by tabs)
//                      in turn in this one process, printing "@@ status N" after each one's
//                      output: a table of cases costs one start of the program.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bString.h"
#include "command.h"

namespace bprobe {
std::map<std::string, Command>& commands() {
    static std::map<std::string, Command> table;
    return table;
}

void fPrintLine(const bString& text) {
    std::fwrite(text.data(), 1, text.length(), stdout);
    std::fputc('\n', stdout);
}

bool fParseNumber(const char* text, long low, long high, long& out) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}
}  // namespace bprobe

namespace {

int runCommand(std::vector<std::string> words) {
    const auto& table = bprobe::commands();
    const auto found = table.find(words.front());
    if (found == table.end()) {
        std::fprintf(stderr, "bprobe: no sub-command %s\n", words.front().c_str());
        return 2;
    }
    std::vector<char*> arguments;
    for (std::size_t i = 1; i < words.size(); ++i) {
        arguments.push_back(words[i].data());
    }
    arguments.push_back(nullptr);
    return found->second.handler(static_cast<int>(words.size()) - 1, arguments.data());
}

int runEach(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "bprobe: cannot open %s\n", path);
        return 1;
    }
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> words(1);
        for (const char c : line) {
            if (c == '\t') {
                words.emplace_back();
            } else {
                words.back() += c;
            }
        }
        const int status = runCommand(words);
        std::printf("@@ status %d\n", status);
        std::fflush(stdout);
    }
    return std::ferror(stdout) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const auto& table = bprobe::commands();
    if (argc == 3 && std::string(argv[1]) == "each") {
        return runEach(argv[2]);
    }
    if (argc >= 2) {
        auto found = table.find(argv[1]);
        if (found != table.end()) {
            return found->second.handler(argc - 2, argv + 2);
        }
    }
    std::fprintf(stderr, "usage:\n  bprobe each FILE\n");
    for (const auto& [name, command] : table) {
        std::fprintf(stderr, "  bprobe %s %s\n", name.c_str(), command.usage);
    }
    return 2;
}
