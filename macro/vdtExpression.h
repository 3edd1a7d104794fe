// vdtExpression: one bracket after a macro's parameters, a regular expression that rewrites the
// macro's result: it extracts a match, replaces one or every match, or runs a user macro once
// per match. What was written (a replacement or not, the mode word) decides the mode; applying
// it is the processor's.
#pragma once

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bInt.h"
#include "bRegExp.h"
#include "bString.h"

class vdtExpression : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtExpression)

  public:
    enum Mode {
        eExtract = 0,         // the count-th match becomes the result
        eExtractLast = 1,     // the last match becomes the result
        eReplace = 2,         // the count-th match is replaced
        eReplaceLast = 3,     // the last match is replaced
        eReplaceAll = 4,      // every match is replaced (the minus form deletes them)
        eIterate = 5,         // one expansion of the named macro per match
        eReplaceByMacro = 6,  // every match is replaced by an expansion of the named macro
    };

    // The prefix given as an empty text stands for this character set.
    static constexpr char defaultPrefix[] = "ISO-8859-1";

    vdtExpression() = default;
    vdtExpression(bool replacing, const bString& pattern, const bString& replacement,
                  const bString& modeWord);
    vdtExpression(const bString& prefix, bool replacing, const bString& pattern,
                  const bString& replacement, const bString& modeWord);
    // A copy takes every text and the mode, not the compiled pattern: it fetches its own from
    // the pattern cache on first need.
    vdtExpression(const vdtExpression& other);
    vdtExpression& operator=(const vdtExpression& other);

    // Derives mode and count from whether a replacement was written and from the mode word
    // (compared without regard to letter case): without one, "L" extracts the last match and
    // any other word (or none) the match its number names; with one, "L" replaces the last,
    // "G" or none every match, "ITER" and "REPLACE" run the macro the replacement names, and
    // any other word replaces the match its number names. A number below 1 names the first
    // match; the count stays 0 in the modes that do not use it. An empty prefix becomes
    // defaultPrefix.
    void fInit(bool replacing, const bString& modeWord);

    // The compiled pattern, shared through the program-wide pattern cache: each distinct
    // pattern text is compiled once per run. A pattern with no usable alternative never
    // matches.
    const bRegExp& fGetRegExp() const;

    bool aPrefixGiven() const { return prefixGiven_; }
    const bString& aPrefix() const { return prefix_; }
    const bString& aPattern() const { return pattern_; }
    const bString& aReplacement() const { return replacement_; }
    const bInt& aCount() const { return count_; }
    Mode aMode() const { return mode_; }

  private:
    bool prefixGiven_ = false;
    bString prefix_;
    bString pattern_;
    // Borrowed from the pattern cache, which keeps every compiled pattern for the whole run.
    mutable const bRegExp* compiled_ = nullptr;
    bString replacement_;
    bInt count_;
    Mode mode_ = eExtract;
};
