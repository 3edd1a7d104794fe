// Template expressions over document text: the input is a mode word, a pattern, a replacement
// and a text, separated by NUL bytes. Deriving the mode, compiling the pattern and walking the
// matches with and without replacing must end, never crash, and never read outside the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vdtExpression.h"
#include "vdtSearchReplace.h"

namespace {

// The next NUL-separated field of the input; the rest when there is no NUL.
std::string_view nextField(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

// Each search costs up to text length times pattern size; a long text with many matches would
// only make a run slow, not find more.
constexpr std::size_t maxText = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const bString word(nextField(rest));
    const bString pattern(nextField(rest));
    const bString replacement(nextField(rest));
    const bString text(rest.substr(0, maxText));

    for (const bool replacing : {false, true}) {
        const vdtExpression expression(word, replacing, pattern, replacement, word);
        vdtSearchReplace walk(expression, text);
        std::size_t matches = 0;
        bString match;
        while (walk.fFind()) {
            walk.fGetMatch(match);
            if (replacing) {
                walk.fReplace(expression.aReplacement());
            }
            walk.fAdvance();
            // Every step moves on by at least one byte of the original text.
            if (++matches > text.length() + 1) {
                __builtin_trap();
            }
        }
        bString result;
        walk.fGetString(result);
    }
    return 0;
}
