// The operations of bString that take a bRegExp.
#include <utility>

#include "bRegExp.h"
#include "bSeRe.h"
#include "bString.h"

std::size_t bString::index(const bRegExp& pattern, std::size_t start) const {
    // The typed null selects the overload that takes a length pointer; no length is wanted here.
    return pattern.index(*this, static_cast<std::size_t*>(nullptr), start);
}

std::size_t bString::index(const bRegExp& pattern, std::size_t* length, std::size_t start) const {
    return pattern.index(*this, length, start);
}

bSubString bString::operator()(const bRegExp& pattern, std::size_t start) {
    // The const view selects the read-only overload; a plain call would come back to this function
    // without end.
    const bConstSubString match = std::as_const(*this)(pattern, start);
    return bSubString(*this, match.start(), match.length());
}

bConstSubString bString::operator()(const bRegExp& pattern, std::size_t start) const {
    std::size_t length = 0;
    const std::size_t at = pattern.index(*this, &length, start);
    return bConstSubString(*this, at, at == RW_NPOS ? 0 : length);
}

void bString::fReplaceAll(const bRegExp& pattern, const bString& replacement) {
    bSeRe cursor(*this);
    // The cursor must step past each replacement before the next search: replacing a with aa in
    // "aba" gives "aabaa" and stops.
    while (cursor.fFind(pattern)) {
        cursor.fReplace(replacement);
        cursor.fAdvance();
    }
}
