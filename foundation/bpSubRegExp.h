// bpSubRegExp: one alternative of a bRegExp, a single compiled expression.
#pragma once

#include <cstddef>

#include "RWCRegexp.h"
#include "RWCollectable.h"
#include "RWFactory.h"
#include "bString.h"

class bpSubRegExp : public RWCollectable {
    RW_DECLARE_PERSISTENT(bpSubRegExp)

  public:
    // The expression ".*".
    bpSubRegExp() = default;
    explicit bpSubRegExp(const bString& pattern) : expression_(pattern.view()) {}

    // A rejected alternative takes part in no search.
    bool fIsUsable() const { return expression_.status() == RWCRegexp::OK; }
    RWCRegexp::statusType aStatus() const { return expression_.status(); }

    // Leftmost-longest match at or after `start` that starts no later than `lastStart`;
    // RW_NPOS and length 0 when there is none.
    std::size_t fIndex(const bString& text, std::size_t* length, std::size_t start,
                       std::size_t lastStart = RW_NPOS) const {
        return expression_.index(text.view(), length, start, lastStart);
    }

    // Compared by identity, as the base does. The stored body is empty: an alternative is
    // never written with its pattern.

  private:
    RWCRegexp expression_;
};
