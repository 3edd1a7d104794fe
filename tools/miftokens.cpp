// miftokens: lists the tokens the reading MIF scanner makes of a file.
//
//   miftokens FILE          one line per token: the value in decimal, a TAB, the text as the
//                           reader's rere gives it (a string keeps its closing quote)
//   miftokens --count FILE  the number of tokens (the final end of input included, as in the
//                           listing) and the number of bytes read
//
// Exit status 0 on success, 1 when the file cannot be opened or the scanner fails, 2 on a usage
// error.
#include <cstdio>
#include <cstring>

#include "scan/frameMifscan.h"

namespace {

int sfUsage() {
    std::fputs("usage: miftokens [--count] FILE\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool count = false;
    const char* path = nullptr;
    if (argc == 2 && std::strcmp(argv[1], "--count") != 0) {
        path = argv[1];
    } else if (argc == 3 && std::strcmp(argv[1], "--count") == 0) {
        count = true;
        path = argv[2];
    } else {
        return sfUsage();
    }

    frameMifscan scanner;
    if (!scanner.BeginFile(path)) {
        std::fprintf(stderr, "miftokens: cannot open %s\n", path);
        return 1;
    }
    unsigned long long tokens = 0;
    int token;
    do {
        token = scanner.GetToken();
        ++tokens;
        if (!count) {
            // The text goes out whole: a string or facet may hold NUL bytes.
            std::string_view text = scanner.rere();
            std::printf("%d\t", token);
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::putchar('\n');
        }
    } while (token != frameMifscan::tkEndOfInput ||
             (scanner.aOpenFiles() > 0 && !scanner.aFailed()));
    if (scanner.aFailed()) {
        std::fprintf(stderr, "miftokens: %s: %s\n", path, scanner.aError().c_str());
        return 1;
    }
    if (count) {
        std::printf("%llu tokens\n%llu bytes\n", tokens,
                    static_cast<unsigned long long>(scanner.aBytesRead()));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
