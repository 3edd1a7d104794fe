// vdtSearchReplace: walks the matches of one expression over its own copy of a text, replacing
// them when asked. Where a search resumes after a replacement or an empty match is bSeRe's
// rule: it never searches text it inserted, and it steps over an empty match.
//
// A match depends only on the text from where its search starts (the dialect looks at nothing
// before it; "^" anchors at the search start), and the walk never searches inserted text. So
// the walk searches the unchanged copy and builds the result beside it as it goes: replacing
// every match costs the length of the result, not the length times the number of matches.
#pragma once

#include "bSeRe.h"
#include "bString.h"
#include "vdtExpression.h"

class vdtSearchReplace {
  public:
    // Copies the text; the expression is borrowed and must outlive the cursor.
    vdtSearchReplace(const vdtExpression& expression, const bString& text);
    vdtSearchReplace(const vdtSearchReplace&) = delete;
    vdtSearchReplace& operator=(const vdtSearchReplace&) = delete;

    // Finds the next match from the cursor; false when there is none.
    bool fFind();
    // The text of the current match; empty without one.
    void fGetMatch(bString& out) const;
    // Its length in bytes; 0 without one.
    std::size_t aMatchLength() const;
    // Replaces the current match in the copy.
    void fReplace(const bString& replacement);
    // Moves past the current match.
    void fAdvance();
    // Back to before the first byte, for a second walk over the copy as it now stands.
    void fReset();
    // The copy with every replacement made so far.
    void fGetString(bString& out) const;

  private:
    const vdtExpression& expression_;
    // The text searched, unchanged by replacements.
    bString text_;
    bSeRe cursor_;
    // The result up to `copied_`, the first byte of text_ not yet in it.
    bString result_;
    std::size_t copied_ = 0;
};
