/*
 * Builds the replaced text beside the searched one: each replacement appends the gap since the
 * last one, and the remaining tail is joined on only when the text is read.
 */
#include "vdtSearchReplace.h"

#include <utility>

vdtSearchReplace::vdtSearchReplace(const vdtExpression& expression, const bString& text)
    : expression_(expression), text_(text), cursor_(std::as_const(text_)) {}

bool vdtSearchReplace::fFind() {
    return cursor_.fFind(expression_.fGetRegExp());
}

void vdtSearchReplace::fGetMatch(bString& out) const {
    out = bString(cursor_.fSubString());
}

std::size_t vdtSearchReplace::aMatchLength() const {
    return cursor_.fSubString().length();
}

void vdtSearchReplace::fReplace(const bString& replacement) {
    if (!cursor_.aFound()) {
        return;
    }
    const auto at = static_cast<std::size_t>(cursor_.aPosition());
    // With "abcabc" and "b" replaced by "X", result_ grows to "aX", then "aXcaX", leaving copied_
    // at 5.
    result_.append(text_.view().substr(copied_, at - copied_));
    result_.append(replacement.view());
    copied_ = at + cursor_.aLength();
}

void vdtSearchReplace::fAdvance() {
    cursor_.fAdvance();
}

void vdtSearchReplace::fReset() {
    // Must come before result_ and copied_ are cleared, since it reads both.
    fGetString(text_);
    result_ = bString();
    copied_ = 0;
    cursor_.fReset();
}

void vdtSearchReplace::fGetString(bString& out) const {
    if (copied_ == 0) {
        out = text_;
        return;
    }
    // Built apart because fReset passes text_ itself as `out`, and its tail is still needed.
    bString whole = result_;
    whole.append(text_.view().substr(copied_));
    out = whole;
}
