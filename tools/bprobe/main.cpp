// bprobe: runs single library operations from the shell, one sub-command at a time.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>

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

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const auto& table = bprobe::commands();
    if (argc >= 2) {
        auto found = table.find(argv[1]);
        if (found != table.end()) {
            return found->second.handler(argc - 2, argv + 2);
        }
    }
    std::fprintf(stderr, "usage:\n");
    for (const auto& [name, command] : table) {
        std::fprintf(stderr, "  bprobe %s %s\n", name.c_str(), command.usage);
    }
    return 2;
}
