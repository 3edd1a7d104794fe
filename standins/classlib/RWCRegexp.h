// The class library's single regular expression over bytes, whatever the locale.
//
// Dialect: ordinary bytes, "." (any byte but line feed), bracket sets with ranges and
// negation, the repetitions "*", "+" and "?" on the element before, "^" as the first and "$"
// as the last character as anchors, and backslash escapes. There are no groups and no
// alternation: parentheses, braces and "|" are ordinary bytes.
//
// A search answers with the leftmost match and, among matches that start there, the longest:
// with single-element repetitions only, that is the match that greedy repetitions giving back
// one byte at a time would find. The search runs the expression's automaton over the text
// once, so it costs at most text length times expression size and never backtracks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class RWCRegexp {
  public:
    enum statusType {
        OK,
        // Empty, a repetition with nothing (or only the start anchor) to repeat, a repetition
        // of a repetition, or an unclosed bracket set.
        ILLEGAL,
        // More than the compiled form's 256 cells.
        TOOLONG,
    };

    // The expression ".*".
    RWCRegexp();
    explicit RWCRegexp(std::string_view pattern);

    statusType status() const { return status_; }

    // Position of the leftmost-longest match at or after `start`, its length through `length`;
    // RW_NPOS and length 0 when there is none or the expression was rejected. A start beyond
    // the text finds nothing; a start at its end can find an empty match. "^" matches only at
    // `start`.
    std::size_t index(std::string_view text, std::size_t* length, std::size_t start = 0) const;

    // The same, considering only matches that start at or before `lastStart`: a caller that
    // already holds a match at lastStart need not look further along the text.
    std::size_t index(std::string_view text, std::size_t* length, std::size_t start,
                      std::size_t lastStart) const;

    // The size limit of the compiled form, in cells: one per element and per repetition,
    // 17 per bracket set, and one end cell.
    static constexpr int maxCells = 256;

  private:
    using ByteSet = std::array<std::uint64_t, 4>;

    // One position of the automaton: a byte set taken once, any number of times, or at most
    // once. "x+" is compiled as "x" followed by "x*".
    enum class Repeat : std::uint8_t { once, star, optional };
    struct Step {
        ByteSet bytes{};
        Repeat repeat = Repeat::once;
    };

    void compile(std::string_view pattern);

    std::vector<Step> steps_;
    // For every state, the last state reachable from it without reading a byte; states
    // between are all reachable too, since only a star or optional step can be skipped.
    std::vector<std::uint16_t> skipEnd_;
    // Bytes that can begin a match; a search jumps over every other byte while no match is
    // under way.
    std::array<bool, 256> firstBytes_{};
    int firstByteCount_ = 0;
    unsigned char onlyFirstByte_ = 0;
    bool anchoredAtStart_ = false;
    bool anchoredAtEnd_ = false;
    statusType status_ = ILLEGAL;
};
