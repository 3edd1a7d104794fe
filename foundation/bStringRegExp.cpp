// The operations of bString that take a bRegExp.
#include "bRegExp.h"
#include "bSeRe.h"
#include "bString.h"

std::size_t bString::index(const bRegExp& pattern, std::size_t start) const {
    return pattern.index(*this, static_cast<std::size_t*>(nullptr), start);
}

std::size_t bString::index(const bRegExp& pattern, std::size_t* length, std::size_t start) const {
    return pattern.index(*this, length, start);
}

bSubString bString::operator()(const bRegExp& pattern, std::size_t start) {
    std::size_t length = 0;
    const std::size_t at = pattern.index(*this, &length, start);
    return bSubString(*this, at, at == RW_NPOS ? 0 : length);
}

const bSubString bString::operator()(const bRegExp& pattern, std::size_t start) const {
    return const_cast<bString&>(*this)(pattern, start);
}

void bString::fReplaceAll(const bRegExp& pattern, const bString& replacement) {
    bSeRe cursor(*this);
    while (cursor.fFind(pattern)) {
        cursor.fReplace(replacement);
        cursor.fAdvance();
    }
}
