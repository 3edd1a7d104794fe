// Feeds arbitrary bytes to the reading MIF scanner, as a file. Each input is scanned as it is,
// again behind a pad of line feeds that moves it across the first refill of the buffer (the
// tokens must not change: this checks the refill, the line-start flag and the buffer's growth),
// and once with a small buffer limit (a token too long for it ends the scan with an internal
// error; every token before that is the same). Every scan must keep the context stack within its
// size, give token values of the vocabulary, read the whole file, and stay at the end of input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FuzzWorkFolder.h"
#include "scan/frameMifscan.h"

namespace {

using Tokens = std::vector<std::pair<int, std::string>>;

constexpr std::size_t kPad = 8 * 1024 - 3;
constexpr std::size_t kSmallLimit = 16 * 1024;
// The largest token value: the last statement of the vocabulary.
constexpr int kLargestToken = frameMifscan::stEDAttrDefValue;

void sfCheck(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "mifscan fuzz: %s\n", what);
        std::abort();
    }
}

struct Scan {
    Tokens tokens;
    bool failed = false;
};

Scan sfScan(const std::string& path, std::size_t size, std::size_t limit) {
    Scan scan;
    frameMifscan scanner;
    scanner.fSetBufferLimit(limit);
    sfCheck(scanner.BeginFile(path.c_str()), "the input file cannot be opened");
    int token;
    do {
        token = scanner.GetToken();
        sfCheck(token >= 0 && token <= kLargestToken && token != frameMifscan::tkCancel,
                "a token value outside the vocabulary");
        sfCheck(scanner.aDepth() >= 0 && scanner.aDepth() <= frameMifscan::kStackSize,
                "the context stack overflows");
        scan.tokens.emplace_back(token, std::string(scanner.rere()));
    } while (token != frameMifscan::tkEndOfInput ||
             (scanner.aOpenFiles() > 0 && !scanner.aFailed()));
    for (int again = 0; again < 3; ++again) {
        sfCheck(scanner.GetToken() == frameMifscan::tkEndOfInput, "a token after the end of input");
        sfCheck(scanner.rere().empty(), "text after the end of input");
    }
    scan.failed = scanner.aFailed();
    sfCheck(scan.failed || scanner.aBytesRead() == size, "the file was not read to its end");
    return scan;
}

const std::string& sfPath() {
    static const std::string path = fuzzwork::folder("mifscan") + "/input.mif";
    return path;
}

void sfWrite(const std::string& text) {
    std::FILE* file = std::fopen(sfPath().c_str(), "wb");
    sfCheck(file != nullptr, "the input file cannot be written");
    sfCheck(std::fwrite(text.data(), 1, text.size(), file) == text.size(), "short write");
    sfCheck(std::fclose(file) == 0, "the input file cannot be written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    sfWrite(text);
    Scan plain = sfScan(sfPath(), text.size(), frameMifscan::kBufferLimit);
    sfCheck(!plain.failed, "an internal error without a limit");

    Scan small = sfScan(sfPath(), text.size(), kSmallLimit);
    Tokens before = plain.tokens;
    if (small.failed) {
        // The end of input stands in place of the token that was too long.
        sfCheck(small.tokens.size() <= before.size(), "more tokens under a limit");
        small.tokens.pop_back();
        before.resize(small.tokens.size());
    }
    sfCheck(small.tokens == before, "a buffer limit changes the tokens");

    std::string padded = std::string(kPad, '\n') + text;
    sfWrite(padded);
    Scan behind = sfScan(sfPath(), padded.size(), frameMifscan::kBufferLimit);
    sfCheck(!behind.failed, "an internal error without a limit");
    sfCheck(behind.tokens == plain.tokens, "the tokens change behind line feeds");
    return 0;
}
