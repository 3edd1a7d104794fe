// bSeRe: a cursor that walks the matches of a bRegExp through a bString and, over a writable
// text, can replace each one. The calling pattern:
//     while (cursor.fFind(re)) { ... cursor.fSubString() or cursor.fReplace(...) ...;
//                                cursor.fAdvance(); }
// The walk never searches inside text it has inserted, and it steps over an empty match so
// that it always moves on.
#pragma once

#include <cstddef>

#include "bRegExp.h"
#include "bString.h"

class bSeRe {
  public:
    // A search-only cursor.
    explicit bSeRe(const bString& text) : text_(&text) {}
    // A search-and-replace cursor.
    explicit bSeRe(bString& text) : text_(&text), writable_(&text) {}
    // The cursor keeps the text by reference: one over a temporary would dangle at once.
    explicit bSeRe(const bString&&) = delete;
    explicit bSeRe(bString&&) = delete;

    // Searches from the cursor (from 0 before the first search); false when the start lies
    // beyond the text or nothing matches there or after.
    bool fFind(const bRegExp& re);
    // Replaces the current match when the cursor is writable and the last find succeeded.
    bSeRe& fReplace(const bString& replacement);
    // Moves past the current match (by one more byte after an empty match), or by one byte
    // when there is none.
    bSeRe& fAdvance();
    // The current match, to read; the null substring without one. A replacing walk changes
    // the text through fReplace.
    bConstSubString fSubString() const;
    void fReset();

    // -1 before the first search.
    long long aPosition() const { return position_; }
    std::size_t aLength() const { return length_; }
    std::size_t aMatchedLength() const { return matched_; }
    bool aFound() const { return found_; }

  private:
    const bString* text_;
    bString* writable_ = nullptr;
    long long position_ = -1;
    // The length of the current match, or of the replacement that took its place.
    std::size_t length_ = 0;
    // The length the last search matched.
    std::size_t matched_ = 0;
    bool found_ = false;
};
