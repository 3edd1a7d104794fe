/*
 * Turns the parts written in one bracket into a mode and a match number, and compiles the pattern
 * when it is first needed. The constructors that take texts store them and then call fInit, which
 * decides the mode. fGetRegExp takes the compiled pattern from a cache shared by the whole program
 * and remembers the pointer in the object.
 */
#include "vdtExpression.h"

#include <algorithm>
#include <span>

#include "app/bpcAsciiCase.h"
#include "bTypedContainers.h"
#include "vdtMacroClassIds.h"

RW_DEFINE_PERSISTENT(vdtExpression, vdtMacroClassId::vdtExpression)

namespace {

// Compiled patterns by their text. Never destroyed: expressions anywhere in the program hold
// pointers into it until the end.
bHashbStringbRegExp& patternCache() {
    static bHashbStringbRegExp* cache = new bHashbStringbRegExp;
    return *cache;
}

// The match a mode word's number names: its leading decimal digits, at least the first.
bInt matchNumber(const bString& modeWord) {
    const bInt number(modeWord);
    return bInt(number.aValue() < 1 ? 1 : number.aValue());
}

}  // namespace

vdtExpression::vdtExpression(bool replacing, const bString& pattern, const bString& replacement,
                             const bString& modeWord)
    : pattern_(pattern), replacement_(replacement) {
    fInit(replacing, modeWord);
}

vdtExpression::vdtExpression(const bString& prefix, bool replacing, const bString& pattern,
                             const bString& replacement, const bString& modeWord)
    : prefixGiven_(true), prefix_(prefix), pattern_(pattern), replacement_(replacement) {
    // prefixGiven_ and prefix_ are already set here; fInit needs both to fill in the default
    // prefix.
    fInit(replacing, modeWord);
}

vdtExpression::vdtExpression(const vdtExpression& other)
    : RWCollectable(other),
      prefixGiven_(other.prefixGiven_),
      prefix_(other.prefix_),
      pattern_(other.pattern_),
      replacement_(other.replacement_),
      count_(other.count_),
      mode_(other.mode_) {}

vdtExpression& vdtExpression::operator=(const vdtExpression& other) {
    if (&other != this) {
        prefixGiven_ = other.prefixGiven_;
        prefix_ = other.prefix_;
        pattern_ = other.pattern_;
        // The pattern may have changed; without this reset, fGetRegExp would go on returning the
        // old one.
        compiled_ = nullptr;
        replacement_ = other.replacement_;
        count_ = other.count_;
        mode_ = other.mode_;
    }
    return *this;
}

void vdtExpression::fInit(bool replacing, const bString& modeWord) {
    struct Keyword {
        const char* word;
        Mode mode;
    };
    // "G" and the empty word are missing here, so without a replacement they fall through to the
    // match number and extract the first match.
    static constexpr Keyword extracting[] = {{"L", eExtractLast}};
    static constexpr Keyword rewriting[] = {{"L", eReplaceLast},
                                            {"G", eReplaceAll},
                                            {"", eReplaceAll},
                                            {"ITER", eIterate},
                                            {"REPLACE", eReplaceByMacro}};

    const std::span<const Keyword> keywords =
        replacing ? std::span<const Keyword>(rewriting) : std::span<const Keyword>(extracting);
    // Mode words are words of the language: ASCII case, whatever the locale.
    const auto keyword = std::ranges::find_if(keywords, [&](const Keyword& k) {
        return bpcAsciiEqualIgnoreCase(modeWord.view(), k.word);
    });
    if (keyword != keywords.end()) {
        mode_ = keyword->mode;
        count_ = bInt(0);
    } else {
        // Any other word is a number: "3" with a replacement gives eReplace and count 3, and "0"
        // gives count 1.
        mode_ = replacing ? eReplace : eExtract;
        count_ = matchNumber(modeWord);
    }
    // Without a given prefix the text stays empty, and aPrefixGiven() tells the two cases apart.
    if (prefixGiven_ && prefix_.isNull()) {
        prefix_ = defaultPrefix;
    }
}

const bRegExp& vdtExpression::fGetRegExp() const {
    if (compiled_ == nullptr) {
        bHashbStringbRegExp& cache = patternCache();
        if (cache.fLookup(pattern_)) {
            compiled_ = &cache.aValue();
        } else {
            auto* compiled = new bRegExp(pattern_);
            // The table receives the heap object itself, so the pointer kept in compiled_ is the
            // object that later lookups return.
            cache.fInsertReference(new bString(pattern_), compiled);
            compiled_ = compiled;
        }
    }
    return *compiled_;
}
