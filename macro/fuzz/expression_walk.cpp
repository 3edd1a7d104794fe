// Template expressions over document text: the input is a mode word, a pattern, a replacement
// and a text, separated by NUL bytes. Deriving the mode, compiling the pattern and walking the
// matches with and without replacing must end, never crash, and never read outside the text.
//
// The walk compiles the pattern itself rather than through the expression: the expressions'
// pattern cache keeps every pattern until the program ends, which a template's few patterns
// never notice but millions of fuzzed ones would fill memory with.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bRegExp.h"
#include "bSeRe.h"
#include "vdtExpression.h"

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

    const bRegExp compiled(pattern);
    for (const bool replacing : {false, true}) {
        const vdtExpression expression(word, replacing, pattern, replacement, word);
        bString copy(text);
        bSeRe walk(copy);
        std::size_t matches = 0;
        bString match;
        while (walk.fFind(compiled)) {
            match = bString(walk.fSubString());
            if (replacing) {
                walk.fReplace(expression.aReplacement());
            }
            walk.fAdvance();
            // Every step moves on by at least one byte of the original text.
            if (++matches > text.length() + 1) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
