/*
 * Steps through matches by keeping a position, the length now in the text and the length
 * originally matched.
 */
#include "bSeRe.h"

bool bSeRe::fFind(const bRegExp& re) {
    found_ = false;
    const std::size_t start = position_ < 0 ? 0 : static_cast<std::size_t>(position_);
    // A start equal to the length is allowed, so an empty match at the end can be found.
    if (start > text_->length()) {
        return false;
    }
    std::size_t length = 0;
    const std::size_t at = re.index(*text_, &length, start);
    if (at == RW_NPOS) {
        return false;
    }
    position_ = static_cast<long long>(at);
    length_ = length;
    matched_ = length;
    found_ = true;
    return true;
}

bSeRe& bSeRe::fReplace(const bString& replacement) {
    if (writable_ != nullptr && found_) {
        writable_->replace(static_cast<std::size_t>(position_), length_, replacement.view());
        // matched_ keeps the old length, which fAdvance needs.
        length_ = replacement.length();
    }
    return *this;
}

bSeRe& bSeRe::fAdvance() {
    if (found_) {
        // An empty match at 3 replaced by "ab" moves on to 6, past the insertion and one original
        // byte; a non-empty match replaced by nothing stays at 3, where the following text now
        // begins.
        position_ += static_cast<long long>(matched_ != 0 ? length_ : length_ + 1);
    } else {
        ++position_;
    }
    length_ = 0;
    matched_ = 0;
    found_ = false;
    return *this;
}

bConstSubString bSeRe::fSubString() const {
    if (!found_) {
        return bConstSubString(bString::nullString(), RW_NPOS, 0);
    }
    return bConstSubString(*text_, static_cast<std::size_t>(position_), length_);
}

void bSeRe::fReset() {
    position_ = -1;
    length_ = 0;
    matched_ = 0;
    found_ = false;
}
