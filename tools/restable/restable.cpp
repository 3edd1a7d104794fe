// restable: prints the records of the resource table in force, the built-in English table or,
// with --module, a language module bound first exactly as the program binds one.
//   restable [--module FILE] get KIND ID             the record, or "null" (exit 1)
//   restable [--module FILE] ids KIND                the ids of that kind, ascending
//   restable [--module FILE] same KIND1 ID1 KIND2 ID2
//                              "same" when both lookups give one record, else "different";
//                              "null" (exit 1) when either gives none
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ResRecordPrint.h"
#include "zResource.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: restable [--module FILE] get KIND ID\n"
                 "       restable [--module FILE] ids KIND\n"
                 "       restable [--module FILE] same KIND1 ID1 KIND2 ID2\n");
    return 2;
}

// A whole argument as a decimal number that fits an int.
bool number(const char* text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno != 0 || read < -2147483648L || read > 2147483647L) {
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

bool numbers(char** args, int count, int* values) {
    for (int i = 0; i < count; ++i) {
        if (!number(args[i], values[i])) {
            return false;
        }
    }
    return true;
}

int printNull() {
    std::printf("null\n");
    return 1;
}

int get(const int* args) {
    const char* record = ziLockResource(args[1], args[0]);
    if (record == nullptr) {
        return printNull();
    }
    if (!resPrintRecord(args[0], args[1], record)) {
        std::printf("record of kind %d\n", args[0]);
    }
    return 0;
}

int ids(const int* args) {
    for (int id = ZI_RES_FIRST_ID; id <= ZI_RES_LAST_ID; ++id) {
        if (ziLockResource(id, args[0]) != nullptr) {
            std::printf("%d\n", id);
        }
    }
    return 0;
}

int same(const int* args) {
    const char* first = ziLockResource(args[1], args[0]);
    const char* second = ziLockResource(args[3], args[2]);
    if (first == nullptr || second == nullptr) {
        return printNull();
    }
    std::printf("%s\n", first == second ? "same" : "different");
    return 0;
}

struct Command {
    const char* name;
    int arguments;
    int (*run)(const int* args);
};

const Command kCommands[] = {{"get", 2, get}, {"ids", 1, ids}, {"same", 4, same}};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    int next = 1;
    if (next + 1 < argc && std::strcmp(argv[next], "--module") == 0) {
        ziSetResourceModule(argv[next + 1]);
        next += 2;
    }
    if (next >= argc) {
        return usage();
    }
    for (const Command& command : kCommands) {
        int args[4];
        if (std::strcmp(argv[next], command.name) == 0 && argc - next - 1 == command.arguments &&
            numbers(argv + next + 1, command.arguments, args)) {
            return command.run(args);
        }
    }
    return usage();
}
