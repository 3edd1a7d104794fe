#include "vdtSearchReplace.h"

vdtSearchReplace::vdtSearchReplace(const vdtExpression& expression, const bString& text)
    : expression_(expression), text_(text), cursor_(text_) {}

bool vdtSearchReplace::fFind() {
    return cursor_.fFind(expression_.fGetRegExp());
}

void vdtSearchReplace::fGetMatch(bString& out) const {
    out = bString(cursor_.fSubString());
}

void vdtSearchReplace::fReplace(const bString& replacement) {
    cursor_.fReplace(replacement);
}

void vdtSearchReplace::fAdvance() {
    cursor_.fAdvance();
}

void vdtSearchReplace::fReset() {
    cursor_.fReset();
}

void vdtSearchReplace::fGetString(bString& out) const {
    out = text_;
}
