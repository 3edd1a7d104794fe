// bRegExp: the regular expression of the whole system, a list of alternatives separated by
// "|" at the top level of the pattern. A search answers with the match that starts first and,
// of those starting there, the longest.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bString.h"
#include "bpSubRegExp.h"

class bRegExp : public RWCollectable {
    RW_DECLARE_PERSISTENT(bRegExp)

  public:
    // The value `index` gives for no match.
    static constexpr unsigned npos = ~0u;

    // No alternatives: never matches.
    bRegExp() = default;
    // Splits the pattern at top-level "|" and compiles each alternative.
    explicit bRegExp(const bString& pattern);
    // Wildcard form ("*" and "?"), anchored at both ends. With `semicolons` the text is a list
    // of such wildcards separated by ";".
    bRegExp(const bString& text, bool semicolons);
    bRegExp(const bRegExp& other);
    bRegExp& operator=(const bRegExp& other);
    ~bRegExp() override = default;

    // Position of the best match at or after `start`, its length through `length`; npos and
    // length 0 when there is none (also when the position does not fit an unsigned).
    unsigned index(const bString& text, unsigned* length, unsigned start = 0) const;
    // The same with byte counts of the string's own width; RW_NPOS when there is no match.
    std::size_t index(const bString& text, std::size_t* length, std::size_t start) const;

    // True when at least one alternative was compiled: an expression without one never
    // matches.
    bool fIsUsable() const;
    std::size_t aAlternativeCount() const { return alternatives_.size(); }

    // Turns a wildcard text into an expression that must match the whole text.
    static void fNormalize(const bString& text, bString& out);

    // The stored body is empty; an expression read back from a stream never matches.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    void fInitialize(const bString& pattern);
    void fInitializeWithSemis(const bString& text);
    void fAddAlternative(const bString& pattern);

    std::vector<std::unique_ptr<bpSubRegExp>> alternatives_;
};
