// Feeds arbitrary expressions and texts to the expression compiler and matcher: the pattern is
// the input up to its first 0 byte, the text what follows (the pattern again without one).
// Every answer must lie inside the text and agree with a search started where it was found, and
// a walk over the matches must end; nothing may crash or run away with the time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bRegExp.h"
#include "bSeRe.h"
#include "bString.h"

namespace {

// Patterns and texts past these sizes are cut: a search costs text length times expression
// size, a walk up to one search per byte, and each run must stay well under a second.
constexpr std::size_t longestPattern = 128;
constexpr std::size_t longestText = 512;

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void search(const bRegExp& re, const bString& text) {
    const std::size_t starts[] = {0, 1, text.length() / 2, text.length(), text.length() + 1};
    for (std::size_t start : starts) {
        std::size_t length = 7;
        const std::size_t at = re.index(text, &length, start);
        if (at == RW_NPOS) {
            require(length == 0);
            continue;
        }
        require(at >= start && at <= text.length() && length <= text.length() - at);
        // A search from the match's place finds it again, as long or, when "^" may now match
        // there, longer; from the same start, the very same.
        std::size_t again = 0;
        require(re.index(text, &again, at) == at && again >= length);
        require(at != start || again == length);
    }
}

void walk(const bRegExp& re, const bString& text) {
    bSeRe cursor(text);
    std::size_t steps = 0;
    while (cursor.fFind(re)) {
        require(++steps <= text.length() + 1);
        require(cursor.fSubString().view().size() == cursor.aLength());
        cursor.fAdvance();
    }
    bString replaced(text);
    replaced.fReplaceAll(re, bString("<>"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, std::min(split, longestPattern));
    const std::string_view textBytes =
        split == std::string_view::npos ? pattern : input.substr(split + 1);
    const bString text(textBytes.substr(0, longestText));

    const bRegExp re{bString(pattern)};
    search(re, text);
    walk(re, text);
    // The wildcard forms, a single one and a list separated by semicolons.
    search(bRegExp(bString(pattern), false), text);
    search(bRegExp(bString(pattern), true), text);
    return 0;
}
