// Random expressions of the part of the dialect that RE2 shares, checked against RE2's
// leftmost-longest search.
#include <gtest/gtest.h>
#include <re2/re2.h>

#include <random>
#include <string>

#include "bRegExp.h"

namespace {

// A random expression and the same expression in RE2's syntax.
struct Pattern {
    // In this dialect "(" is an ordinary byte, while RE2 needs "\(", so the two strings differ in
    // spelling but must match alike.
    std::string ours;
    std::string theirs;
};

// Each random draw is applied to both strings, which keeps them equivalent. The result has 1 to 5
// elements, each with an optional repetition, and sometimes an anchor at either end.
Pattern randomAlternative(std::mt19937& rng) {
    static const char* const elements[][2] = {
        {"a", "a"},         {"b", "b"},       {"c", "c"},           {".", "."},
        {"[ab]", "[ab]"},   {"[^a]", "[^a]"}, {"\\n", "\\n"},       {"[b-c]", "[b-c]"},
        {"\\x61", "\\x61"}, {"(", "\\("},     {"[^\\n]", "[^\\n]"}, {"\\.", "\\."},
    };
    // The empty entry appears twice, so two elements in five carry no repetition on average.
    static const char* const repeats[] = {"", "", "*", "+", "?"};
    Pattern p;
    if (rng() % 6 == 0) {
        p.ours += "^";
        p.theirs += "^";
    }
    const int count = 1 + static_cast<int>(rng() % 5);
    for (int i = 0; i < count; ++i) {
        const auto& e = elements[rng() % std::size(elements)];
        const char* r = repeats[rng() % std::size(repeats)];
        p.ours += std::string(e[0]) + r;
        // The group makes the repetition apply to the whole element, whatever its spelling in RE2.
        p.theirs += std::string("(?:") + e[1] + ")" + r;
    }
    if (rng() % 6 == 0) {
        p.ours += "$";
        p.theirs += "$";
    }
    return p;
}

std::string randomText(std::mt19937& rng) {
    // The line feed separates "." from "[^a]": only the second matches it.
    static const char bytes[] = {'a', 'b', 'c', '\n', '(', '.'};
    std::string text;
    const int length = static_cast<int>(rng() % 12);
    for (int i = 0; i < length; ++i) {
        text += bytes[rng() % std::size(bytes)];
    }
    return text;
}

}  // namespace

TEST(bRegExpOracle, AgreesWithLeftmostLongest) {
    // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
    // Adding or moving a draw changes all the rounds after it.
    std::mt19937 rng(20261214);
    RE2::Options options;
    // RE2 otherwise prefers the leftmost alternative that matches, so "a|ab" would find "a" where
    // bRegExp must find "ab".
    options.set_longest_match(true);
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_log_errors(false);
    for (int round = 0; round < 3000; ++round) {
        Pattern p = randomAlternative(rng);
        if (rng() % 3 == 0) {
            const Pattern q = randomAlternative(rng);
            p.ours += "|" + q.ours;
            p.theirs = "(?:" + p.theirs + ")|(?:" + q.theirs + ")";
        }
        const RE2 oracle(p.theirs, options);
        ASSERT_TRUE(oracle.ok()) << p.theirs;
        const bRegExp re{bString(p.ours)};
        const std::string text = randomText(rng);
        // The last start equals the text size, where an empty match is still possible.
        for (std::size_t start = 0; start <= text.size(); ++start) {
            // "^" means the search start: RE2 searches the rest of the text.
            const re2::StringPiece rest(text.data() + start, text.size() - start);
            re2::StringPiece match;
            const bool found = oracle.Match(rest, 0, rest.size(), RE2::UNANCHORED, &match, 1);
            std::size_t length = 0;
            const std::size_t at = re.index(bString(text), &length, start);
            if (!found) {
                EXPECT_EQ(at, RW_NPOS) << p.ours << " on \"" << text << "\" from " << start;
                continue;
            }
            // RE2 reports a place inside rest, bRegExp one in the whole text. For "cab" from 1, a
            // "b" found at offset 1 of "ab" must be reported as 2.
            EXPECT_EQ(at, start + static_cast<std::size_t>(match.data() - rest.data()))
                << p.ours << " on \"" << text << "\" from " << start;
            EXPECT_EQ(length, match.size()) << p.ours << " on \"" << text << "\" from " << start;
        }
    }
}
