// bench_regex: the matcher's throughput over 1 MB of text next to a plain scan of the same
// text, measured in the same run.
//
//   bench_regex [--rounds N]
//
// The text is made of words, numbers and tags in lines, the same in every run. Each expression
// walks all its matches through the text with a bSeRe cursor, as the system's searches do; the
// plain scan counts the occurrences of a fixed word with std::string_view::find. Each side runs
// N rounds (default 5) and the best time counts. The ratio is the matcher's throughput over the
// plain scan's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bRegExp.h"
#include "bSeRe.h"

namespace {

constexpr std::size_t kTextSize = 1'000'000;

std::string sfMakeText() {
    static const char* const words[] = {
        "the",     "paragraph", "format",  "string",  "table",   "cell",   "marker",
        "anchor",  "frame",     "running", "heading", "body",    "index",  "reference",
        "<Para",   "<String",   "<Font",   "12.5",    "2026",    "0.75pt", "Times",
        "writing", "generated", "output",  "page",    "section", "note",   "figure",
    };
    std::string text;
    text.reserve(kTextSize + 64);
    std::uint32_t seed = 20261214;
    std::size_t column = 0;
    while (text.size() < kTextSize) {
        seed = seed * 1664525u + 1013904223u;
        const char* word = words[(seed >> 8) % (sizeof(words) / sizeof(words[0]))];
        text += word;
        column += std::strlen(word) + 1;
        if (column > 70) {
            text += '\n';
            column = 0;
        } else {
            text += ' ';
        }
    }
    text.resize(kTextSize);
    return text;
}

double sfNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Result {
    double seconds = 1e30;
    std::size_t count = 0;
};

Result sfPlainScan(std::string_view text, std::string_view word, int rounds) {
    Result best;
    for (int round = 0; round < rounds; ++round) {
        const double start = sfNow();
        std::size_t count = 0;
        for (std::size_t at = text.find(word); at != std::string_view::npos;
             at = text.find(word, at + word.size())) {
            ++count;
        }
        const double seconds = sfNow() - start;
        if (seconds < best.seconds) {
            best = {seconds, count};
        }
    }
    return best;
}

Result sfMatch(const bString& text, const bRegExp& re, int rounds) {
    Result best;
    for (int round = 0; round < rounds; ++round) {
        const double start = sfNow();
        std::size_t count = 0;
        bSeRe cursor(text);
        while (cursor.fFind(re)) {
            ++count;
            cursor.fAdvance();
        }
        const double seconds = sfNow() - start;
        if (seconds < best.seconds) {
            best = {seconds, count};
        }
    }
    return best;
}

double sfRate(const Result& r) {
    return kTextSize / r.seconds / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else {
            std::fputs("usage: bench_regex [--rounds N]\n", stderr);
            return 2;
        }
    }
    if (rounds < 1) {
        rounds = 1;
    }

    const std::string raw = sfMakeText();
    const bString text(raw);
    const Result plain = sfPlainScan(raw, "reference", rounds);
    std::printf("bench_regex: %zu bytes, best of %d rounds\n", raw.size(), rounds);
    std::printf("  %-28s %9.1f MB/s  %7zu matches\n", "plain scan \"reference\"", sfRate(plain),
                plain.count);

    static const char* const patterns[] = {
        "reference", "<Para|<String|<Font", "[0-9]+\\.[0-9]+",
        "[a-z]*ing", "[A-Z][a-z]+",         "h[aeiou]+d[a-z]*",
    };
    for (const char* pattern : patterns) {
        const bRegExp re{bString(pattern)};
        const Result r = sfMatch(text, re, rounds);
        std::printf("  %-28s %9.1f MB/s  %7zu matches  ratio %.3f\n", pattern, sfRate(r), r.count,
                    sfRate(r) / sfRate(plain));
    }
    return 0;
}
