/*
 * Splits a pattern into alternatives, compiles each as its own sub-expression and searches by
 * asking them in turn for the best match. A plain pattern is split at bars; wildcard text is first
 * rewritten as an expression, and a semicolon list is cut up before each part is rewritten. Every
 * route ends in fAddAlternative, which appends to the one list that searching, copying and
 * fIsUsable read.
 */
#include "bRegExp.h"

#include <climits>

#include "RWpstream.h"
#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bRegExp, bClassId::bRegExp)

bRegExp::bRegExp(const bString& pattern) {
    fInitialize(pattern);
}

bRegExp::bRegExp(const bString& text, bool semicolons) {
    if (semicolons) {
        fInitializeWithSemis(text);
        return;
    }
    bString normal;
    fNormalize(text, normal);
    fInitialize(normal);
}

bRegExp::bRegExp(const bRegExp& other) : RWCollectable(other) {
    *this = other;
}

bRegExp& bRegExp::operator=(const bRegExp& other) {
    if (this == &other) {
        return *this;
    }
    // The copies are made aside and moved in at the end, so an exception while copying leaves this
    // expression as it was.
    std::vector<std::unique_ptr<bpSubRegExp>> copies;
    copies.reserve(other.alternatives_.size());
    for (const auto& alternative : other.alternatives_) {
        copies.push_back(std::make_unique<bpSubRegExp>(*alternative));
    }
    alternatives_ = std::move(copies);
    return *this;
}

void bRegExp::fAddAlternative(const bString& pattern) {
    alternatives_.push_back(std::make_unique<bpSubRegExp>(pattern));
}

// One pass over the pattern. A "|" outside a bracket set ends an alternative; "\|" is a bar
// inside one. Any "]" ends a set for this purpose, even one the expression itself would take
// as the set's first member.
void bRegExp::fInitialize(const bString& pattern) {
    alternatives_.clear();
    const std::string_view p = pattern.view();
    bString piece;
    bool inSet = false;
    // For example, a\|b|c gives the two alternatives a|b and c.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        // Both bytes of an escape are consumed here, so an escaped bracket does not open or close
        // a set. A backslash at the very end has no partner and is added as an ordinary byte.
        if (c == '\\' && i + 1 < p.size()) {
            const char escaped = p[++i];
            if (escaped == '|') {
                piece += '|';
            } else {
                // Other escapes keep their backslash, as they still have a meaning for the
                // sub-expression.
                piece += '\\';
                piece += escaped;
            }
            continue;
        }
        if (c == '[') {
            inSet = true;
        } else if (c == ']') {
            inSet = false;
        } else if (c == '|' && !inSet) {
            // Empty pieces are dropped: a||b gives two alternatives, and an empty pattern gives
            // none.
            if (!piece.isNull()) {
                fAddAlternative(piece);
                piece = "";
            }
            continue;
        }
        piece += c;
    }
    if (!piece.isNull()) {
        fAddAlternative(piece);
    }
}

void bRegExp::fInitializeWithSemis(const bString& text) {
    alternatives_.clear();
    const std::string_view p = text.view();
    bString piece;
    // Ends the current wildcard, skipping an empty one. The rewritten piece goes directly to
    // fAddAlternative, so a bar in it does not split it as it would in fInitialize.
    auto flush = [&] {
        if (!piece.isNull()) {
            bString normal;
            fNormalize(piece, normal);
            fAddAlternative(normal);
            piece = "";
        }
    };
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '\\' && i + 1 < p.size()) {
            const char escaped = p[++i];
            // An escaped semicolon loses its backslash and becomes text, while other escapes stay
            // whole for fNormalize: a\;b;c gives ^a;b$ and ^c$.
            if (escaped != ';') {
                piece += '\\';
            }
            piece += escaped;
        } else if (c == ';') {
            flush();
        } else {
            piece += c;
        }
    }
    flush();
}

// Rewrites byte by byte between the two anchors: *.tx? becomes ^.*\.tx.$ in the result. The result
// is assigned last, so text and out may be the same string.
void bRegExp::fNormalize(const bString& text, bString& out) {
    const std::string_view p = text.view();
    bString result("^");
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        switch (c) {
            case '*':
                result += ".*";
                break;
            case '?':
                result += '.';
                break;
            case '.':
            case '+':
            case '^':
            case '$':
            case '[':
            case ']':
                result += '\\';
                result += c;
                break;
            case '\\':
                // Two backslashes are one literal backslash of the text, escaped twice over;
                // a lone one is escaped and the byte after it stands on its own.
                if (i + 1 < p.size() && p[i + 1] == '\\') {
                    result += "\\\\\\\\";
                    ++i;
                } else {
                    result += "\\\\";
                }
                break;
            default:
                result += c;
                break;
        }
    }
    result += '$';
    out = result;
}

// One compiled alternative is enough, since the search passes over those that failed to compile.
bool bRegExp::fIsUsable() const {
    for (const auto& alternative : alternatives_) {
        if (alternative->fIsUsable()) {
            return true;
        }
    }
    return false;
}

std::size_t bRegExp::index(const bString& text, std::size_t* length, std::size_t start) const {
    std::size_t bestStart = RW_NPOS;
    std::size_t bestLength = 0;
    for (const auto& alternative : alternatives_) {
        if (!alternative->fIsUsable()) {
            continue;
        }
        // Once a match is known, later alternatives only matter when they start no later.
        std::size_t matchLength = 0;
        // While nothing has matched, bestStart is RW_NPOS and sets no bound.
        const std::size_t at = alternative->fIndex(text, &matchLength, start, bestStart);
        if (at == RW_NPOS) {
            continue;
        }
        // On an equal start the longer match wins: ab|abc on "xabc" first finds length 2 at
        // position 1, then replaces it with length 3. A full tie keeps the earlier alternative.
        if (bestStart == RW_NPOS || at < bestStart ||
            (at == bestStart && matchLength > bestLength)) {
            bestStart = at;
            bestLength = matchLength;
        }
    }
    if (length) {
        *length = bestStart == RW_NPOS ? 0 : bestLength;
    }
    return bestStart;
}

unsigned bRegExp::index(const bString& text, unsigned* length, unsigned start) const {
    std::size_t matchLength = 0;
    const std::size_t at = index(text, &matchLength, static_cast<std::size_t>(start));
    // A position or length equal to npos is refused too, because the caller could not tell that
    // position from no match.
    const bool fits = at != RW_NPOS && at < npos && matchLength < npos;
    if (length) {
        *length = fits ? static_cast<unsigned>(matchLength) : 0;
    }
    return fits ? static_cast<unsigned>(at) : npos;
}

void bRegExp::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
}

void bRegExp::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    // Reading into an expression already in use drops its patterns, as the stream carries none to
    // replace them.
    alternatives_.clear();
}
